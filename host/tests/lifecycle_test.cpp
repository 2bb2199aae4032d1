// The standard gauge routines, driven through Linkage with a services table that records
// every call, as a host would see them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel.h"

namespace {

// The recording lambdas capture nothing, so what they see is kept in these variables. Between
// gauges just this list is cleared; the others keep their last values until overwritten.
std::vector<std::string> calls;
// Starts at a size the fake install does not produce, so a mouse list that was never installed
// cannot pass for one that was.
PIXPOINT size_seen{-1, -1};
ELEMENT_HEADER* root_seen = nullptr;
void* handle_seen = nullptr;
uint32_t phase_seen = 0;

PANEL_SERVICES recorder() {
    PANEL_SERVICES s{};
    s.element_list_query = [](ELEMENT_HEADER*) { calls.push_back("query"); };
    s.element_list_install = [](ELEMENT_HEADER* root, HINSTANCE_ h) {
        calls.push_back("install");
        root_seen = root;
        handle_seen = h;
        // Written during install so that the test can tell whether the mouse list is given the
        // size from before or after loading.
        element_work(root)->image_size = PIXPOINT{123, 45};  // what the host's install loads
    };
    s.element_list_initialize = [](ELEMENT_HEADER*) { calls.push_back("initialize"); };
    s.element_list_update = [](ELEMENT_HEADER*) { calls.push_back("update"); };
    s.element_list_generate = [](ELEMENT_HEADER*, uint32_t phase) {
        calls.push_back("generate");
        phase_seen = phase;
    };
    s.element_list_plot = [](ELEMENT_HEADER*) { calls.push_back("plot"); };
    s.element_list_kill = [](ELEMENT_HEADER*) { calls.push_back("kill"); };
    s.mouse_list_install = [](MOUSERECT*, GAUGEHDR*, PIXPOINT* size) {
        calls.push_back("mouse_install");
        // Copied at the time of the call, so it shows what the size was at that moment.
        size_seen = *size;
    };
    s.mouse_list_register = [](MOUSERECT*, GAUGEHDR*) { calls.push_back("mouse_register"); };
    s.mouse_list_unregister = [](MOUSERECT*, GAUGEHDR*) { calls.push_back("mouse_unregister"); };
    return s;
}

struct Case {
    const char* gauge;
    std::vector<std::string> expected;
};

TEST(StandardRoutines, RunInTheirOrderAndTouchTheMouseListOnlyWithAreas) {
    PANEL_SERVICES services = recorder();
    // The same seven routine calls leave ten records for the gauge with mouse areas and seven for
    // the plain one. Unregistering the mouse list must come before the elements are killed.
    const Case cases[] = {
        {"Test-Gauge",
         {"query", "install", "mouse_install", "mouse_register", "initialize", "update", "generate", "plot",
          "mouse_unregister", "kill"}},
        {"Test-Gauge-Plain", {"query", "install", "initialize", "update", "generate", "plot", "kill"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        std::string path = std::string(GAUGE_MODULE_DIR) + "/" + c.gauge + ".so";
        // Both modules export the same symbol names; RTLD_LOCAL keeps them apart. RTLD_NOW makes
        // an unresolved symbol fail here and not in the middle of a routine.
        void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        auto* linkage = static_cast<LINKAGE*>(dlsym(lib, "Linkage"));
        auto* imports = static_cast<IMPORT_TABLE*>(dlsym(lib, "ImportTable"));
        ASSERT_TRUE(linkage && imports);
        EXPECT_EQ(imports->panels.id, uint32_t(IMPORT_ID_PANELS));
        EXPECT_EQ(imports->panels.pointer, nullptr);  // the host fills it
        // The routines reach the recorder through this pointer, so it must be set before the first
        // of them runs.
        imports->panels.pointer = &services;
        GAUGEHDR* g = linkage->gauge_header_list[0];
        ASSERT_NE(g, nullptr);
        // The list ends with a null pointer, so each test module holds exactly one gauge.
        EXPECT_EQ(linkage->gauge_header_list[1], nullptr);
        EXPECT_STREQ(g->gauge_name, c.gauge);

        Dl_info info{};
        // Finds the load address of the module that holds Linkage. It serves as the instance
        // handle, which install must pass on unchanged.
        ASSERT_TRUE(dladdr(linkage, &info));
        g->query_routine();
        g->install_routine(info.dli_fbase);
        g->initialize_routine();
        g->update_routine();
        g->generate_routine(0xDEADBEEF);
        g->draw_routine();
        g->kill_routine();

        EXPECT_EQ(calls, c.expected) << c.gauge;
        EXPECT_EQ(root_seen, g->elements_list[0]);
        EXPECT_EQ(handle_seen, info.dli_fbase);
        EXPECT_EQ(phase_seen, 0xDEADBEEFu);  // passed through unchanged
        // More than seven records marks the gauge with mouse areas; for the plain one size_seen
        // would be left from the case before.
        if (c.expected.size() > 7) {
            // The size handed to the mouse list is the one install has just loaded.
            EXPECT_EQ(size_seen.x, 123);
            EXPECT_EQ(size_seen.y, 45);
        }
        // The gauge header and its elements live in the library, so it is closed after the last
        // check; root_seen must not be followed after this.
        dlclose(lib);
    }
}

}  // namespace
