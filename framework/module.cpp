// Compiled into every gauge module: the two exported records and the standard gauge routines,
// working on the module's one gauge.
#include "gauge.h"

#define GAUGE_EXPORT __attribute__((visibility("default")))

static void module_nothing() {}

extern "C" {
GAUGE_EXPORT LINKAGE Linkage = {MODULE_ID, module_nothing, module_nothing, 0, 0, 0, {&gauge_header, nullptr}};
GAUGE_EXPORT IMPORT_TABLE ImportTable = {{IMPORT_ID_PANELS, nullptr}, {0, nullptr}};
}

// Set by the load entry, which each platform's back end supplies (load_entry_*.cpp).
HINSTANCE_ module_instance = nullptr;

ELEMENT_HEADER* gauge_root() { return gauge_header.elements_list[0]; }

void standard_query() { element_list_query(gauge_root()); }

void standard_install(HINSTANCE_ instance) {
    element_list_install(gauge_root(), instance);
    if (gauge_mouse_areas) {
        // The root picture's size is what install has just loaded into the host's working area.
        mouse_list_install(gauge_mouse_areas, &gauge_header, &element_work(gauge_root())->image_size);
        mouse_list_register(gauge_mouse_areas, &gauge_header);
    }
}

void standard_initialize() { element_list_initialize(gauge_root()); }
void standard_update() { element_list_update(gauge_root()); }
void standard_generate(uint32_t phase) { element_list_generate(gauge_root(), phase); }
void standard_draw() { element_list_plot(gauge_root()); }

void standard_kill() {
    if (gauge_mouse_areas) mouse_list_unregister(gauge_mouse_areas, &gauge_header);
    element_list_kill(gauge_root());
}
