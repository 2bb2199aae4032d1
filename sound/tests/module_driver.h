// Loads a gauge module as the host does (dlopen, ImportTable, Linkage, install) with a panel-services
// table of its own that keeps the mouse areas and the events, and clicks the module's areas.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "panel.h"

// Only one driver can be live at a time: the service callbacks are static functions without a
// context argument, so they reach their driver through the single pointer in current().
class ModuleDriver {
public:
    struct Event {
        uint32_t id;
        uint32_t value;
    };

    explicit ModuleDriver(const std::string& path) {
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw std::runtime_error(std::string("cannot load ") + path + ": " + dlerror());
        auto* link_map = static_cast<struct link_map*>(nullptr);
        dlinfo(handle_, RTLD_DI_LINKMAP, &link_map);
        // The load address from the dynamic linker serves as the instance handle that is given to
        // the gauge and that tests compare against.
        instance_ = reinterpret_cast<void*>(link_map->l_addr);
        auto* linkage = static_cast<LINKAGE*>(dlsym(handle_, "Linkage"));
        auto* imports = static_cast<IMPORT_TABLE*>(dlsym(handle_, "ImportTable"));
        if (!linkage || !imports) throw std::runtime_error(path + " lacks Linkage or ImportTable");
        // Both the driver pointer and the services table are in place before module_init, the
        // first module routine called here, so a service used from there on finds its driver.
        current() = this;
        imports->panels.pointer = &services_;
        gauge_ = linkage->gauge_header_list[0];
        linkage->module_init();
        gauge_->query_routine();
        gauge_->install_routine(instance_);
        gauge_->initialize_routine();
    }
    // The gauge is stopped while current() still points here, so its last service calls reach a
    // live driver. The library is closed last because gauge_ points into it.
    ~ModuleDriver() {
        gauge_->kill_routine();
        current() = nullptr;
        dlclose(handle_);
    }
    ModuleDriver(const ModuleDriver&) = delete;
    ModuleDriver& operator=(const ModuleDriver&) = delete;

    void* instance() const { return instance_; }
    void set_integer(uint32_t token, int32_t value) { integers_[token] = value; }
    // Clicks the first child area that has a function, at its top left corner.
    bool click() {
        // The list has no length, so the walk relies on its MOUSE_RECT_EOL entry. Before an
        // install, the null pointer ends it and click throws.
        for (MOUSERECT* m = mouse_areas_; m && m->rect_type != MOUSE_RECT_EOL; ++m)
            if (m->rect_type == MOUSE_RECT_CHILD && m->mouse_function) {
                PIXPOINT p{m->x, m->y};
                return m->mouse_function(&p, MOUSE_LEFTSINGLE);
            }
        throw std::runtime_error("the module has no area to click");
    }
    // The value of the latest event `id`.
    int32_t last(uint32_t id) const {
        // Searching from the back gives the newest event. The cast restores the sign: 0xFFFFFFFB
        // comes back as -5.
        for (auto e = events_.rbegin(); e != events_.rend(); ++e)
            if (e->id == id) return int32_t(e->value);
        throw std::runtime_error("no event " + std::to_string(id));
    }

private:
    static ModuleDriver*& current() {
        static ModuleDriver* driver = nullptr;
        return driver;
    }
    static void nothing(ELEMENT_HEADER*) {}
    static void nothing_install(ELEMENT_HEADER*, HINSTANCE_) {}
    static void nothing_generate(ELEMENT_HEADER*, uint32_t) {}
    // Keeps the module's own list, not a copy, so it is usable only while the module is loaded. A
    // later install replaces it.
    static void mouse_install(MOUSERECT* first, GAUGEHDR*, PIXPOINT*) { current()->mouse_areas_ = first; }
    static void mouse_nothing(MOUSERECT*, GAUGEHDR*) {}
    static void window_toggle(uint32_t) {}
    static void key_event(uint32_t id, uint32_t value) { current()->events_.push_back({id, value}); }
    static void var_nothing(MODULE_VAR*) {}
    static void lookup(MODULE_VAR* v) {
        auto& integers = current()->integers_;
        // An id never given to set_integer reads as zero instead of keeping an earlier value.
        v->var_value.n = 0;
        if (auto it = integers.find(v->id); it != integers.end()) v->var_value.i = it->second;
    }

    PANEL_SERVICES services_{nothing,       nothing_install, nothing,      nothing,       nothing_generate,
                             nothing,       nothing,         mouse_install, mouse_nothing, mouse_nothing,
                             window_toggle, key_event,       var_nothing,   lookup};
    void* handle_ = nullptr;
    void* instance_ = nullptr;
    GAUGEHDR* gauge_ = nullptr;
    MOUSERECT* mouse_areas_ = nullptr;
    std::map<uint32_t, int32_t> integers_;
    std::vector<Event> events_;
};
