/*
 * Loads gauge modules, runs their callbacks and mouse functions, and answers the service calls
 * they make in return. A load checks the module's records, puts the service table's address in its
 * import table, calls module_init and then installs the gauge, which frames and mouse actions work
 * on until kill and unload. Services reach the host through the_host. Those given a root element
 * find their gauge by it, while the mouse, window and key services take current_, so module
 * callbacks must run under CurrentGauge.
 */
#include "host.h"

#include <cstring>
#include <set>

#include "element_list.h"
#include "module_library.h"
#include "platform.h"

namespace host {

namespace {

Host* the_host = nullptr;

// Runs module code with `g` as the current gauge, so that services know who calls them.
struct CurrentGauge {
    Gauge*& slot;
    Gauge* saved;
    // Keeping the former value lets calls nest: a listener called from one gauge's service may
    // click another gauge, and the first is current again afterwards. The destructor restores it
    // when an exception leaves the scope too.
    CurrentGauge(Gauge*& s, Gauge* g) : slot(s), saved(s) { slot = g; }
    ~CurrentGauge() { slot = saved; }
};

}  // namespace

// [SECTION] Panel services

struct Host::Services {
    static Host& host() { return *the_host; }

    // Does nothing, but a module may call through this slot of the table, so it needs a function.
    static void element_list_query(ELEMENT_HEADER*) {}

    static void element_list_install(ELEMENT_HEADER* root, HINSTANCE_ instance) {
        Host& h = host();
        // An unknown root is reported here, while update, plot and kill pass over one silently.
        Gauge* g = h.gauge_of_root(root);
        if (!g) return h.problem("element_list_install: unknown root element");
        install_elements(*g, instance, [&](const std::string& m) { h.problem(g->name + ": " + m); });
    }
    static void element_list_initialize(ELEMENT_HEADER*) {}
    static void element_list_update(ELEMENT_HEADER* root) {
        Host& h = host();
        if (Gauge* g = h.gauge_of_root(root)) update_elements(*g, h.tokens_, h.failed_keys_);
    }
    static void element_list_generate(ELEMENT_HEADER*, uint32_t) {}
    static void element_list_plot(ELEMENT_HEADER* root) {
        if (Gauge* g = host().gauge_of_root(root)) plot_elements(*g);
    }
    static void element_list_kill(ELEMENT_HEADER* root) {
        if (Gauge* g = host().gauge_of_root(root)) kill_elements(*g);
    }

    // Takes the gauge from current_, not from the header argument, so a call outside module code
    // is ignored. The areas keep pointing at the module's own rectangles, and a null size counts
    // as 0 x 0. An error is reported, yet whatever areas were built stay in use.
    static void mouse_list_install(MOUSERECT* first, GAUGEHDR*, PIXPOINT* size) {
        Host& h = host();
        Gauge* g = h.current_;
        if (!g) return;
        PIXPOINT root_size = size ? *size : PIXPOINT{0, 0};
        std::string error;
        g->mouse_list = first;
        g->areas = build_mouse_areas(first, root_size, error);
        if (!error.empty()) h.problem(g->name + ": " + error);
    }
    static void mouse_list_register(MOUSERECT*, GAUGEHDR*) {
        if (Gauge* g = host().current_) g->mouse_registered = true;
    }
    // Leaves the areas in place: hit() finds nothing while the flag is off, and registering again
    // brings them back without a new install.
    static void mouse_list_unregister(MOUSERECT*, GAUGEHDR*) {
        if (Gauge* g = host().current_) g->mouse_registered = false;
    }
    static void panel_window_toggle(uint32_t window) {
        Host& h = host();
        if (h.current_ && h.on_window) h.on_window(*h.current_, window);
    }
    static void trigger_key_event(uint32_t id, uint32_t value) {
        Host& h = host();
        // The sender's name is empty when no module code is running.
        h.send(SimEvent{h.current_ ? h.current_->name : std::string(), id, value, EventSource::module});
    }
    static void initialize_var(MODULE_VAR* var) { lookup_var(var); }
    // The previous-value field is the module's own: a module keeps its last-seen value there to
    // notice a change (the quadrant's lights swap). Only the element refresh writes it for the
    // variables inside elements.
    static void lookup_var(MODULE_VAR* var) {
        if (!var) return;
        var->var_value = host().tokens_.get(var->id);
        // 1 marks an integer token, 0 a token of another kind.
        var->var_type = token_kind(var->id) == TokenKind::integer ? 1 : 0;
    }

    // The entries go by position. Several of these functions share a signature, so two of them
    // swapped would still compile and serve the wrong call.
    static PANEL_SERVICES table() {
        return PANEL_SERVICES{element_list_query, element_list_install, element_list_initialize,
                              element_list_update, element_list_generate, element_list_plot,
                              element_list_kill, mouse_list_install, mouse_list_register,
                              mouse_list_unregister, panel_window_toggle, trigger_key_event,
                              initialize_var, lookup_var};
    }
};

// Shared by the loaded modules, which keep its address in their import tables, so it has to
// outlive them.
static PANEL_SERVICES services_table = Host::Services::table();

// [SECTION] Lifecycle

Host::Host(std::filesystem::path modules_dir) : modules_dir_(std::move(modules_dir)) {
    // Throwing here comes before the_host is touched, and the destructor does not run for a failed
    // construction, so the first host stays in charge.
    if (the_host) throw HostError("only one host may drive modules at a time");
    the_host = this;
}

Host::~Host() {
    // Kill routines may still call services, which go through the_host, so the gauges end before
    // it is cleared.
    unload_all();
    the_host = nullptr;
}

void Host::unload_all() {
    while (!gauges_.empty()) {
        // An unload that throws before its erase leaves the size unchanged. The entry is then
        // dropped below, or the loop would try the same gauge forever.
        const size_t before = gauges_.size();
        try {
            unload(*gauges_.back());
        } catch (const HostError&) {
        }
        if (gauges_.size() == before) gauges_.pop_back();  // let go of it all the same
    }
}

std::filesystem::path module_path(const std::filesystem::path& dir, const std::string& gauge_name) {
    // Separators and colons could lead to another folder or drive, the leading dot covers "..",
    // and a NUL would cut the path short as a C string.
    if (gauge_name.empty() || gauge_name.find_first_of("/\\:") != std::string::npos || gauge_name.front() == '.' ||
        gauge_name.find('\0') != std::string::npos)
        throw HostError("'" + gauge_name + "' is not a gauge name");
    return dir / (gauge_name + module_file_suffix);
}

// Gauges are held by unique_ptr, so the pointer survives later loads, but not the unload of its
// gauge.
Gauge* Host::find(const std::string& gauge_name) {
    for (auto& g : gauges_)
        if (g->name == gauge_name) return g.get();
    return nullptr;
}

Gauge& Host::load(const std::string& gauge_name) {
    if (find(gauge_name)) throw HostError("gauge '" + gauge_name + "' is already loaded");
    auto path = module_path(modules_dir_, gauge_name);
    if (!std::filesystem::exists(path))
        throw HostError("no module for gauge '" + gauge_name + "': " + path.string() + " does not exist");
    ModuleLibrary lib = open_module_library(path);
    // Serves the checks made before the gauge is listed; from then on closing the library is up to
    // unload.
    auto fail = [&](const std::string& why) {
        close_module_library(lib.handle);
        throw HostError(path.string() + ": not a gauge module: " + why);
    };
    LINKAGE* linkage = lib.linkage;
    IMPORT_TABLE* imports = lib.imports;
    if (linkage->module_id != MODULE_ID) fail("module id " + std::to_string(linkage->module_id) + ", not 19");
    // Just the first gauge of the list is used: one module file gives one gauge.
    GAUGEHDR* header = linkage->gauge_header_list[0];
    if (!header) fail("its gauge list is empty");
    if (header->gauge_header_version != GAUGE_HEADER_VERSION)
        fail("gauge header version " + std::to_string(header->gauge_header_version) + ", not 610");
    // The name asked for becomes the key for find() and the sender of events, so the module must
    // agree with it.
    if (!header->gauge_name || gauge_name != header->gauge_name)
        fail("it holds gauge '" + std::string(header->gauge_name ? header->gauge_name : "") + "'");
    if (!header->elements_list || !header->elements_list[0]) fail("its gauge has no root element");
    if (imports->panels.id != IMPORT_ID_PANELS) fail("its import table does not ask for the panel services");

    auto g = std::make_unique<Gauge>();
    g->name = gauge_name;
    g->file = path;
    g->library = lib.handle;
    g->instance = lib.instance;
    g->linkage = linkage;
    g->imports = imports;
    g->header = header;
    // Must precede module_init, which may already call services. The gauge is listed before that
    // call too, so that it can be found by its root.
    imports->panels.pointer = &services_table;
    gauges_.push_back(std::move(g));
    Gauge& gauge = *gauges_.back();
    {
        CurrentGauge cg(current_, &gauge);
        if (linkage->module_init) linkage->module_init();
    }
    install(gauge);
    return gauge;
}

void Host::install(Gauge& g) {
    if (g.installed) throw HostError("gauge '" + g.name + "' is already installed");
    CurrentGauge cg(current_, &g);
    GAUGEHDR* h = g.header;
    if (h->query_routine) h->query_routine();
    if (h->install_routine) h->install_routine(g.instance);
    // Set before initialize_routine: should that throw, unload still runs the kill routine for
    // what install_routine set up.
    g.installed = true;
    if (h->initialize_routine) h->initialize_routine();
}

void Host::kill(Gauge& g) {
    if (!g.installed) throw HostError("gauge '" + g.name + "' is not installed");
    CurrentGauge cg(current_, &g);
    if (g.header->kill_routine) g.header->kill_routine();
    g.installed = false;
    // Cleared even if the module did not unregister, so that a killed gauge takes no mouse
    // actions.
    g.mouse_registered = false;
    if (g.linkage->module_deinit) g.linkage->module_deinit();
}

void Host::unload(Gauge& g) {
    if (g.installed) kill(g);
    // Playing buffers point into the module's resources: let them go before the module does.
    platform_sound_forget_module(g.instance);
    // So do pictures not yet read: any still held elsewhere are read from the module's bytes now.
    g.kept_pictures.clear();
    // Comes after the clear, so that pictures held by nobody else have expired and are not read
    // for nothing.
    keep_pictures_past_unload(g.instance);
    close_module_library(g.library);
    for (auto it = gauges_.begin(); it != gauges_.end(); ++it)
        if (it->get() == &g) {
            // This destroys the gauge, so `g` and any pointer to it are dead from here on.
            gauges_.erase(it);
            break;
        }
}

void Host::frame() {
    if (source_) {
        source_->advance(frame_seconds);
        source_->write(tokens_);
    }
    // Routines called in this loop must not load or unload gauges, as that would change the vector
    // being walked.
    for (auto& g : gauges_) {
        if (!g->installed) continue;
        CurrentGauge cg(current_, g.get());
        GAUGEHDR* h = g->header;
        if (h->update_routine) h->update_routine();
        if (h->generate_routine) h->generate_routine(0);
        if (h->draw_routine) h->draw_routine();
        ++g->frames;
    }
    // Runs once a frame however many gauges are installed, so 18 frames advance the audio by one
    // second.
    platform_audio_advance(frame_seconds);
}

// [SECTION] Data source

void Host::attach(DataSource* source) {
    source_ = source;
    if (!source_) return;
    for (uint32_t id : tokens_.held_tokens()) source_->hold(id, tokens_.number(id));
    source_->write(tokens_);
}

void Host::send(const SimEvent& event) {
    events_.publish(event);
    if (source_) source_->receive(event);
}

std::optional<std::string> Host::hold(uint32_t token, double value) {
    // A refused value leaves the token unheld and the source untold.
    if (auto error = tokens_.set(token, value)) return error;
    tokens_.hold(token);
    // Hands on the number read back from the store, so the source gets what the store really
    // keeps.
    if (source_) source_->hold(token, tokens_.number(token));
    return std::nullopt;
}

void Host::release(uint32_t token) {
    // The store lets go before the source writes, so a fresh value need not wait for the next
    // frame.
    tokens_.release(token);
    if (source_) source_->write(tokens_);
}

Gauge* Host::gauge_of_root(ELEMENT_HEADER* root) {
    if (current_ && current_->root() == root) return current_;
    for (auto& g : gauges_)
        if (g->root() == root) return g.get();
    return nullptr;
}

void Host::problem(const std::string& message) {
    if (on_problem) on_problem(message);
}

// [SECTION] Mouse

void Host::set_failure(uint32_t key, bool failed) {
    if (failed)
        failed_keys_.insert(key);
    else
        failed_keys_.erase(key);
}

// The first child holding the point wins, while the last parent with a nonzero help id wins: ids
// 5, 0, 9 give 9, and 5, 0 give 5. The walk therefore goes on after a child is found. The result
// points into g.areas and lasts until those are rebuilt.
MouseHit Host::hit(const Gauge& g, int x, int y) const {
    MouseHit result;
    if (!g.mouse_registered) return result;
    for (const MouseArea& a : g.areas) {
        if (!a.contains(x, y)) continue;
        if (a.rect->rect_type == MOUSE_RECT_PARENT) {
            result.help_id = a.rect->help_id ? a.rect->help_id : result.help_id;
        } else if (!result.area) {
            result.area = &a;
            result.cursor = a.rect->cursor;
        }
    }
    return result;
}

void Host::call_mouse_function(Gauge& g, const MouseArea& area, int x, int y, uint32_t flags) {
    MOUSE_FUNCTION fn = area.rect->mouse_function;
    if (!fn) return;
    PIXPOINT point{x, y};
    BOOL32 result;
    {
        // The scope closes before on_mouse, so the listener does not run as this gauge.
        CurrentGauge cg(current_, &g);
        result = fn(&point, flags);
    }
    if (on_mouse) on_mouse(g, area, result != 0);
}

bool Host::click(Gauge& g, int x, int y) {
    MouseHit h = hit(g, x, y);
    if (!h.area) return false;
    const MOUSERECT& r = *h.area->rect;
    // An area with no flags at all still takes a click if it has an event. One flagged for
    // dragging alone refuses it, event or not.
    if (!(r.mouse_flags & MOUSE_LEFTSINGLE) && !(r.mouse_flags == 0 && r.event_id)) return false;
    if (r.event_id) send(SimEvent{g.name, r.event_id, 0, EventSource::area});
    call_mouse_function(g, *h.area, x, y, MOUSE_LEFTSINGLE);
    return true;
}

bool Host::hold(Gauge& g, int x, int y, int times) {
    MouseHit h = hit(g, x, y);
    if (!h.area) return false;
    int n = (h.area->rect->mouse_flags & MOUSE_DOWN_REPEAT) ? times : 1;
    bool took = false;
    // click() stands left of the ||, or the first success would skip the remaining repeats. With
    // times 5, a repeating area gets five clicks and another gets one. Each looks the area up
    // anew, so a module that unregisters its mouse midway ends the effect.
    for (int i = 0; i < n; ++i) took = click(g, x, y) || took;
    return took;
}

bool Host::drag(Gauge& g, int x0, int y0, int x1, int y1) {
    MouseHit h = hit(g, x0, y0);
    if (!h.area || !(h.area->rect->mouse_flags & MOUSE_LEFTDRAG)) return false;
    // The start point picks the area and the end point is passed on, even outside it. One call
    // covers the whole drag, and no event is sent.
    call_mouse_function(g, *h.area, x1, y1, MOUSE_LEFTDRAG);
    return true;
}

}  // namespace host
