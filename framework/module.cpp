// Compiled into every gauge module: the two exported records, the load entry and the
// standard gauge routines, working on the module's one gauge.
#include "gauge.h"

#define GAUGE_EXPORT __attribute__((visibility("default")))

static void module_nothing() {}

extern "C" {
GAUGE_EXPORT LINKAGE Linkage = {MODULE_ID, module_nothing, module_nothing, 0, 0, 0, {&gauge_header, nullptr}};
GAUGE_EXPORT IMPORT_TABLE ImportTable = {{IMPORT_ID_PANELS, nullptr}, {0, nullptr}};
}

HINSTANCE_ module_instance = nullptr;

// The ELF header of this object sits at its load address, which is the instance handle.
extern "C" const char __ehdr_start __attribute__((visibility("hidden")));

// Load entry: keeps the instance handle each time it runs.
__attribute__((constructor)) static void module_load_entry() {
    module_instance = const_cast<char*>(&__ehdr_start);
}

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
