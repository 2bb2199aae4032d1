// What a gauge module's own source includes: the panel records, the services it may call,
// builders that keep element tables readable, and the GAUGE_MODULE definition.
//
// A module's source holds only its data and callbacks; framework/module.cpp, compiled into
// every module, supplies Linkage, ImportTable, the load entry and the standard gauge routines.
#pragma once

#include "panel.h"

extern "C" {
extern LINKAGE Linkage;
extern IMPORT_TABLE ImportTable;
}

// Kept by the load entry: the module's own load address.
extern HINSTANCE_ module_instance;

// Defined by the module through GAUGE_MODULE.
extern GAUGEHDR gauge_header;
extern MOUSERECT* const gauge_mouse_areas;  // null for gauges without mouse areas

// ---------------------------------------------------------------------------------------------
// Panel services. Each call reads the table pointer at the moment of the call.

inline PANEL_SERVICES* panel_services() {
    return static_cast<PANEL_SERVICES*>(ImportTable.panels.pointer);
}
inline void element_list_query(ELEMENT_HEADER* e) { panel_services()->element_list_query(e); }
inline void element_list_install(ELEMENT_HEADER* e, HINSTANCE_ h) { panel_services()->element_list_install(e, h); }
inline void element_list_initialize(ELEMENT_HEADER* e) { panel_services()->element_list_initialize(e); }
inline void element_list_update(ELEMENT_HEADER* e) { panel_services()->element_list_update(e); }
inline void element_list_generate(ELEMENT_HEADER* e, uint32_t phase) { panel_services()->element_list_generate(e, phase); }
inline void element_list_plot(ELEMENT_HEADER* e) { panel_services()->element_list_plot(e); }
inline void element_list_kill(ELEMENT_HEADER* e) { panel_services()->element_list_kill(e); }
inline void mouse_list_install(MOUSERECT* m, GAUGEHDR* g, PIXPOINT* size) { panel_services()->mouse_list_install(m, g, size); }
inline void mouse_list_register(MOUSERECT* m, GAUGEHDR* g) { panel_services()->mouse_list_register(m, g); }
inline void mouse_list_unregister(MOUSERECT* m, GAUGEHDR* g) { panel_services()->mouse_list_unregister(m, g); }
inline void panel_window_toggle(uint32_t window) { panel_services()->panel_window_toggle(window); }
inline void trigger_key_event(uint32_t event_id, uint32_t value) { panel_services()->trigger_key_event(event_id, value); }
inline void initialize_var(MODULE_VAR* v) { panel_services()->initialize_var(v); }
inline void lookup_var(MODULE_VAR* v) { panel_services()->lookup_var(v); }

// ---------------------------------------------------------------------------------------------
// The standard gauge routines. A gauge that does more in one of them writes its own routine,
// calls the standard one inside it, and names it in GAUGE_MODULE.

ELEMENT_HEADER* gauge_root();
void standard_query();
void standard_install(HINSTANCE_ instance);
void standard_initialize();
void standard_update();
void standard_generate(uint32_t phase);
void standard_draw();
void standard_kill();

struct GaugeRoutines {
    GAUGE_ROUTINE query = standard_query;
    GAUGE_INSTALL_ROUTINE install = standard_install;
    GAUGE_ROUTINE initialize = standard_initialize;
    GAUGE_ROUTINE update = standard_update;
    GAUGE_GENERATE_ROUTINE generate = standard_generate;
    GAUGE_ROUTINE draw = standard_draw;
    GAUGE_ROUTINE kill = standard_kill;
};

constexpr GAUGEHDR make_gauge_header(const char* name, uint32_t size_mm, ELEMENT_HEADER** elements,
                                     GaugeRoutines r) {
    return GAUGEHDR{GAUGE_HEADER_VERSION, name, elements, r.query, r.install, r.initialize, r.update,
                    r.generate, r.draw, r.kill, nullptr, size_mm, {}};
}

// GAUGE_MODULE("Gauge-Name", width_mm, root_element, mouse_areas_or_nullptr [, .update = my_update])
#define GAUGE_MODULE(NAME, SIZE_MM, ROOT, MOUSE_AREAS, ...)                                        \
    static ELEMENT_HEADER* gauge_elements_list_[] = {&(ROOT).header, nullptr};                     \
    MOUSERECT* const gauge_mouse_areas = (MOUSE_AREAS);                                            \
    GAUGEHDR gauge_header = make_gauge_header(NAME, SIZE_MM, gauge_elements_list_,                 \
                                              GaugeRoutines{__VA_ARGS__})

// ---------------------------------------------------------------------------------------------
// Builders for element tables.

constexpr MODULE_VAR var(uint32_t token = 0) { return MODULE_VAR{token, nullptr, 0, {0.0}, {0.0}}; }

constexpr ELEMENT_HEADER element_header(uint32_t type, uint32_t resource_id, PIXPOINT position,
                                        uint32_t flags, ELEMENT_HEADER** children = nullptr,
                                        FAILURE_RECORD* failures = nullptr, PIXPOINT ofs = {0, 0},
                                        uint32_t special = 0) {
    return ELEMENT_HEADER{type,    resource_id, position, {0, 0}, ofs,   &gauge_header, nullptr,
                          children, failures,   flags,    special, 0};
}

// Sets or clears IMAGE_HIDDEN on one element: read, or/and of that one bit, write back.
inline void show_element(ELEMENT_HEADER& header, bool shown) {
    if (shown)
        header.image_flags &= ~uint32_t(IMAGE_HIDDEN);
    else
        header.image_flags |= IMAGE_HIDDEN;
}
template <class E>
inline void show_element(E& element, bool shown) {
    show_element(element.header, shown);
}

// Mouse-area rows.
constexpr MOUSERECT mouse_parent(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t help_id = 0) {
    return MOUSERECT{MOUSE_RECT_PARENT, x, y, w, h, CURSOR_NONE, help_id, 0, 0, nullptr, 0};
}
constexpr MOUSERECT mouse_child(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor,
                                uint32_t flags, MOUSE_FUNCTION fn, uint32_t event_id = 0) {
    return MOUSERECT{MOUSE_RECT_CHILD, x, y, w, h, cursor, 0, flags, event_id, fn, 0};
}
constexpr MOUSERECT mouse_end_parent() { return MOUSERECT{MOUSE_RECT_END_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, 0}; }
constexpr MOUSERECT mouse_end() { return MOUSERECT{MOUSE_RECT_EOL, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, 0}; }
