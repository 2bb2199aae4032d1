// Panel-interface records and the panel-services table, as modules and host share them.
//
// Plain C layout: 32-bit fields stay 32-bit, addresses are native pointers (64-bit on Linux and
// on the 64-bit Windows test build, 32-bit in the classic platform's modules).
// Every element record ends with an ELEMENT_WORK area that only the host writes.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

typedef int32_t BOOL32;
typedef void* HINSTANCE_;  // module instance handle: the module's load address

struct GAUGEHDR;
struct ELEMENT_HEADER;

struct PIXPOINT {
    int32_t x;
    int32_t y;
};

// An 8-byte simulator value: an f64 for most tokens, a u32 in the first 32 bits for the others.
union VAR_VALUE {
    double n;
    uint32_t d;
    int32_t i;
    uint8_t bytes[8];
};

struct MODULE_VAR {
    uint32_t id;  // simulator token; 0 = none
    void* var_ptr;
    uint32_t var_type;
    VAR_VALUE var_value;
    VAR_VALUE var_old;
};

typedef double (*MODULE_VAR_CB)(MODULE_VAR* var);
typedef double (*STRING_CB)(double value);
typedef BOOL32 (*MOUSE_FUNCTION)(PIXPOINT* point, uint32_t mouse_flags);

struct NONLINEARITY {
    PIXPOINT pt;
    double value;
    double degrees;
};

struct FAILURE_RECORD {
    uint32_t key;
    uint32_t action;
};

enum : uint32_t {
    ELEMENT_TYPE_STATIC_IMAGE = 0,
    ELEMENT_TYPE_NEEDLE = 1,
    ELEMENT_TYPE_STRING = 2,
    ELEMENT_TYPE_SLIDER = 3,
    ELEMENT_TYPE_ICON = 4,
    ELEMENT_TYPE_MOVING_IMAGE = 5,
    ELEMENT_TYPE_SPRITE = 6,
};

enum : uint32_t {
    IMAGE_USE_TRANSPARENCY = 0x1,
    IMAGE_USE_ERASE = 0x2,
    IMAGE_USE_BRIGHT = 0x4,
    IMAGE_HIDDEN = 0x40000000,
};

// Host-owned tail of every element record.
struct ELEMENT_WORK {
    PIXPOINT image_size;  // size of the element's first loaded picture
    void* host;           // the host's drawing state for this element
};

struct ELEMENT_HEADER {
    uint32_t element_type;
    uint32_t resource_id;
    PIXPOINT position;
    PIXPOINT previous_position;
    PIXPOINT ofs;
    GAUGEHDR* gauge_header;
    ELEMENT_HEADER* previous_element;
    ELEMENT_HEADER** next_element;  // null-terminated list of children, or null
    FAILURE_RECORD* failure_systems;
    uint32_t image_flags;
    uint32_t aircraft_special_instrumentation;
    uint32_t reserved;
};

struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header;
    ELEMENT_WORK work;
};

struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    MODULE_VAR_CB update_cb;
    PIXPOINT reference;
    NONLINEARITY* nonlinearity;
    uint32_t nonlinearity_table_size;
    int32_t max_degrees_per_tick;
    ELEMENT_WORK work;
};

struct HIGHLIGHT_RANGE {
    uint32_t selection;  // 0 ends the list
    uint32_t first_char;
    uint32_t last_char;
};

struct ELEMENT_STRING {
    ELEMENT_HEADER header;
    MODULE_VAR source_var[3];
    STRING_CB update_cb;
    char* string;  // text buffer, provided by the host at install
    PIXPOINT box;  // width, height
    uint32_t fg_color;  // 0x00BBGGRR
    uint32_t bg_color;
    uint32_t hilite_color;
    char font_name[32];
    uint32_t font_weight;
    uint32_t font_charset;
    uint32_t draw_text_flags;
    uint32_t char_count;
    HIGHLIGHT_RANGE* highlight_list;
    ELEMENT_WORK work;
};

struct ELEMENT_SLIDER {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    MODULE_VAR_CB update_x_cb;
    double scale_x;
    uint32_t reserved;
    MODULE_VAR source_var_y;
    MODULE_VAR_CB update_y_cb;
    double scale_y;
    ELEMENT_WORK work;
};

struct ELEMENT_ICON {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    MODULE_VAR_CB update_cb;
    uint8_t reserved[20];
    uint32_t picture_count;
    ELEMENT_WORK work;
};

struct ELEMENT_MOVING_IMAGE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    MODULE_VAR_CB update_x_cb;
    double min_x;
    double max_x;
    uint32_t reserved;
    MODULE_VAR source_var_y;
    MODULE_VAR_CB update_y_cb;
    double min_y;
    double max_y;
    ELEMENT_WORK work;
};

struct ELEMENT_SPRITE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    MODULE_VAR_CB update_x_cb;
    double scale_x;
    MODULE_VAR source_var_y;
    MODULE_VAR_CB update_y_cb;
    double scale_y;
    MODULE_VAR source_var_0;  // rotation
    MODULE_VAR_CB update_0_cb;
    double scale_0;
    float texture_scale_x;
    float texture_scale_y;
    int32_t host_values[2];
    ELEMENT_WORK work;
};

enum : uint32_t {
    MOUSE_RECT_EOL = 0,
    MOUSE_RECT_PARENT = 1,
    MOUSE_RECT_CHILD = 2,
    MOUSE_RECT_END_PARENT = 3,
};

enum : int32_t {
    CURSOR_NONE = -1,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_LEFTARROW = 3,
    CURSOR_RIGHTARROW = 4,
    CURSOR_HAND = 5,
};

enum : uint32_t {
    MOUSE_LEFTSINGLE = 0x20000000,
    MOUSE_DOWN_REPEAT = 0x00200000,
    MOUSE_LEFTDRAG = 0x00800000,
};

struct MOUSERECT {
    uint32_t rect_type;
    int32_t x, y, width, height;
    int32_t cursor;
    uint32_t help_id;
    uint32_t mouse_flags;
    uint32_t event_id;
    MOUSE_FUNCTION mouse_function;
    uint32_t api_data;
};

// The panel-services table the host hands to every module.
struct PANEL_SERVICES {
    void (*element_list_query)(ELEMENT_HEADER* root);
    void (*element_list_install)(ELEMENT_HEADER* root, HINSTANCE_ instance);
    void (*element_list_initialize)(ELEMENT_HEADER* root);
    void (*element_list_update)(ELEMENT_HEADER* root);
    void (*element_list_generate)(ELEMENT_HEADER* root, uint32_t phase);
    void (*element_list_plot)(ELEMENT_HEADER* root);
    void (*element_list_kill)(ELEMENT_HEADER* root);
    void (*mouse_list_install)(MOUSERECT* first, GAUGEHDR* gauge, PIXPOINT* size);
    void (*mouse_list_register)(MOUSERECT* first, GAUGEHDR* gauge);
    void (*mouse_list_unregister)(MOUSERECT* first, GAUGEHDR* gauge);
    void (*panel_window_toggle)(uint32_t window);
    void (*trigger_key_event)(uint32_t event_id, uint32_t value);
    void (*initialize_var)(MODULE_VAR* var);
    void (*lookup_var)(MODULE_VAR* var);
};

typedef void (*GAUGE_ROUTINE)(void);
typedef void (*GAUGE_INSTALL_ROUTINE)(HINSTANCE_ instance);
typedef void (*GAUGE_GENERATE_ROUTINE)(uint32_t phase);

enum : uint32_t { GAUGE_HEADER_VERSION = 610 };

struct GAUGEHDR {
    uint32_t gauge_header_version;
    const char* gauge_name;
    ELEMENT_HEADER** elements_list;
    GAUGE_ROUTINE query_routine;
    GAUGE_INSTALL_ROUTINE install_routine;
    GAUGE_ROUTINE initialize_routine;
    GAUGE_ROUTINE update_routine;
    GAUGE_GENERATE_ROUTINE generate_routine;
    GAUGE_ROUTINE draw_routine;
    GAUGE_ROUTINE kill_routine;
    void* reserved;
    uint32_t size_x_mm;
    uint32_t host_words[10];
};

enum : uint32_t { MODULE_ID = 0x13, IMPORT_ID_PANELS = 0x0F };

struct LINKAGE {
    uint32_t module_id;
    GAUGE_ROUTINE module_init;
    GAUGE_ROUTINE module_deinit;
    uint32_t flags;
    uint32_t module_priority;
    uint32_t module_version;
    GAUGEHDR* gauge_header_list[2];  // the one gauge, then null
};

struct IMPORT_ENTRY {
    uint32_t id;
    void* pointer;
};

struct IMPORT_TABLE {
    IMPORT_ENTRY panels;      // id 0x0F: the PANEL_SERVICES table, filled by the host
    IMPORT_ENTRY terminator;  // id 0
};

}  // extern "C"

// The host and the modules agree on these offsets; pin them, for 64-bit builds and for the 32-bit
// Windows modules (where a double field is aligned to 8 bytes, as the platform's compilers do).
constexpr size_t by_width(size_t wide, size_t narrow) { return sizeof(void*) == 8 ? wide : narrow; }
static_assert(sizeof(PIXPOINT) == by_width(8, 8));
static_assert(sizeof(VAR_VALUE) == by_width(8, 8));
static_assert(sizeof(MODULE_VAR) == by_width(40, 32) && offsetof(MODULE_VAR, var_value) == by_width(24, 16));
static_assert(sizeof(NONLINEARITY) == by_width(24, 24) && offsetof(NONLINEARITY, degrees) == by_width(16, 16));
static_assert(sizeof(ELEMENT_HEADER) == by_width(80, 60));
static_assert(offsetof(ELEMENT_HEADER, gauge_header) == by_width(32, 32) && offsetof(ELEMENT_HEADER, image_flags) == by_width(64, 48));
static_assert(sizeof(ELEMENT_STATIC_IMAGE) == by_width(96, 72));
static_assert(offsetof(ELEMENT_NEEDLE, update_cb) == by_width(120, 96) && offsetof(ELEMENT_NEEDLE, nonlinearity) == by_width(136, 108));
static_assert(offsetof(ELEMENT_NEEDLE, max_degrees_per_tick) == by_width(148, 116) && sizeof(ELEMENT_NEEDLE) == by_width(168, 136));
static_assert(offsetof(ELEMENT_STRING, update_cb) == by_width(200, 160) && offsetof(ELEMENT_STRING, font_name) == by_width(236, 188));
static_assert(offsetof(ELEMENT_STRING, highlight_list) == by_width(288, 236) && sizeof(ELEMENT_STRING) == by_width(312, 256));
static_assert(offsetof(ELEMENT_SLIDER, reserved) == by_width(136, 112) && offsetof(ELEMENT_SLIDER, scale_y) == by_width(192, 160));
static_assert(sizeof(ELEMENT_SLIDER) == by_width(216, 184));
static_assert(offsetof(ELEMENT_ICON, reserved) == by_width(128, 100) && offsetof(ELEMENT_ICON, picture_count) == by_width(148, 120));
static_assert(sizeof(ELEMENT_ICON) == by_width(168, 136));
static_assert(offsetof(ELEMENT_MOVING_IMAGE, reserved) == by_width(144, 120) && offsetof(ELEMENT_MOVING_IMAGE, max_y) == by_width(208, 176));
static_assert(sizeof(ELEMENT_MOVING_IMAGE) == by_width(232, 200));
static_assert(offsetof(ELEMENT_SPRITE, texture_scale_x) == by_width(248, 208) && offsetof(ELEMENT_SPRITE, host_values) == by_width(256, 216));
static_assert(sizeof(ELEMENT_SPRITE) == by_width(280, 240));
static_assert(sizeof(MOUSERECT) == by_width(56, 44) && offsetof(MOUSERECT, mouse_function) == by_width(40, 36));
static_assert(sizeof(GAUGEHDR) == by_width(136, 88) && offsetof(GAUGEHDR, size_x_mm) == by_width(88, 44));
static_assert(sizeof(LINKAGE) == by_width(56, 32) && offsetof(LINKAGE, gauge_header_list) == by_width(40, 24));
static_assert(sizeof(IMPORT_TABLE) == by_width(32, 16));

// The host's working area of an element, whatever its kind.
inline ELEMENT_WORK* element_work(ELEMENT_HEADER* e) {
    switch (e->element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE: return &reinterpret_cast<ELEMENT_STATIC_IMAGE*>(e)->work;
    case ELEMENT_TYPE_NEEDLE: return &reinterpret_cast<ELEMENT_NEEDLE*>(e)->work;
    case ELEMENT_TYPE_STRING: return &reinterpret_cast<ELEMENT_STRING*>(e)->work;
    case ELEMENT_TYPE_SLIDER: return &reinterpret_cast<ELEMENT_SLIDER*>(e)->work;
    case ELEMENT_TYPE_ICON: return &reinterpret_cast<ELEMENT_ICON*>(e)->work;
    case ELEMENT_TYPE_MOVING_IMAGE: return &reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e)->work;
    case ELEMENT_TYPE_SPRITE: return &reinterpret_cast<ELEMENT_SPRITE*>(e)->work;
    default: return nullptr;
    }
}
