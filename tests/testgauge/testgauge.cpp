// "Test-Gauge": a small gauge with every element kind and every kind of mouse area, built only
// for the host's tests. Its tokens lie in the 0x7000 range, which no instrument uses.
#include "gauge.h"
#include "testgauge_art.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

using namespace testgauge;

// -- Calibration: one rising and one falling table, on the same dial -------------------------
static NONLINEARITY rising_table[] = {
    {{140, 75}, 0.0, 0},    // right
    {{100, 115}, 10.0, 0},  // down
    {{60, 75}, 30.0, 0},    // left
};
// Values fall from 50 to -10 while the points still run clockwise, so a lookup cannot assume
// ascending values: 35 lies between the first two entries. All points sit 40 pixels from (100,
// 75), where the needles are placed.
static NONLINEARITY falling_table[] = {
    {{100, 35}, 50.0, 0},   // up
    {{140, 75}, 20.0, 0},   // right
    {{100, 115}, -10.0, 0}, // down
};

// -- Module state ----------------------------------------------------------------------------
static int32_t drag_x = 0;   // lever position last dragged to
// Lives as long as the module and is never reset here, so each step event carries a running total.
static int32_t steps = 0;    // repeat-knob steps
static bool hidden_frame = false;

// -- Callbacks -------------------------------------------------------------------------------
static double label_text_cb(double value);
// Ignores its variable; the lever's x comes from the position that lever_drag stored last, or 0
// before any drag.
static double drag_slider_cb(MODULE_VAR*) { return double(drag_x); }
// Passes the value on without rounding or bounding it, so numbers outside the lamp's three
// pictures reach the element unchanged.
static double icon_cb(MODULE_VAR* v) { return v->var_value.n; }
static double clamp_cb(MODULE_VAR* v) {
    // Writes its clamp back into the variable, as some instruments do.
    if (v->var_value.n > 100.0) v->var_value.n = 100.0;
    // After a value of 130 both the variable and the result are 100. There is no lower bound, and
    // a NaN fails the comparison and passes through.
    return v->var_value.n;
}

// -- Elements, leaves first ------------------------------------------------------------------
static ELEMENT_STATIC_IMAGE frame_child = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FRAME_CHILD, {20, 130}, IMAGE_USE_TRANSPARENCY)};
// The child is reached only through the frame's list, not through the face's.
static ELEMENT_HEADER* frame_children[] = {&frame_child.header, nullptr};
static ELEMENT_STATIC_IMAGE frame = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FRAME, {10, 125}, IMAGE_USE_TRANSPARENCY, frame_children)};

// The x source is empty and its scale is 0, so only 0x7010 and 0x7011 feed the sprite. The second
// is scaled by -1, turning 30 into -30.
static ELEMENT_SPRITE sprite = {
    .header = element_header(ELEMENT_TYPE_SPRITE, SPRITE_TEXTURE, {150, 10}, IMAGE_USE_TRANSPARENCY, nullptr,
                             nullptr, {180, 40}),
    .source_var_x = var(),
    .update_x_cb = nullptr,
    .scale_x = 0.0,
    .source_var_y = var(0x7010),
    .update_y_cb = nullptr,
    .scale_y = 1.0,
    .source_var_0 = var(0x7011),
    .update_0_cb = nullptr,
    .scale_0 = -1.0,
    .texture_scale_x = 1.0f,
    .texture_scale_y = 1.0f,
    .host_values = {76, 76}};

// The picture is 160 wide and its window 60, which leaves 100 pixels of travel for values 0 to
// 100. Both are 30 high, and the y range is empty to match.
static ELEMENT_MOVING_IMAGE strip = {
    .header = element_header(ELEMENT_TYPE_MOVING_IMAGE, STRIP, {10, 90}, IMAGE_USE_TRANSPARENCY),
    .source_var_x = var(0x7008),
    .update_x_cb = nullptr,
    .min_x = 0.0,
    .max_x = 100.0,
    .reserved = 0,
    .source_var_y = var(0x7009),
    .update_y_cb = nullptr,
    .min_y = 0.0,
    .max_y = 0.0};

static ELEMENT_ICON lamp = {
    .header = element_header(ELEMENT_TYPE_ICON, LAMP, {170, 120}, IMAGE_USE_TRANSPARENCY),
    .source_var = var(0x7007),
    .update_cb = icon_cb,
    .reserved = {},
    .picture_count = 3};

// The two axes have separate sources: x follows the mouse through drag_slider_cb, y follows 0x7006
// times -2, so 5 gives -10.
static ELEMENT_SLIDER lever = {
    .header = element_header(ELEMENT_TYPE_SLIDER, LEVER, {0, 100}, IMAGE_USE_TRANSPARENCY),
    .source_var_x = var(),
    .update_x_cb = drag_slider_cb,
    .scale_x = 1.0,
    .reserved = 0,
    .source_var_y = var(0x7006),
    .update_y_cb = nullptr,
    .scale_y = -2.0};

// The text buffer starts null and must exist before label_text_cb runs, because that callback
// prints straight into it.
static ELEMENT_STRING label = {
    .header = element_header(ELEMENT_TYPE_STRING, uint32_t(-1), {5, 5}, 0),
    .source_var = {var(0x7004), var(), var()},
    .update_cb = label_text_cb,
    .string = nullptr,
    .box = {50, 16},
    .fg_color = 0x0000FFFF,
    .bg_color = 0x00000000,
    .hilite_color = 0x000000FF,
    .font_name = {'C', 'o', 'u', 'r', 'i', 'e', 'r', ' ', 'N', 'e', 'w'},
    .font_weight = 400,
    .font_charset = 1,
    .draw_text_flags = 0x25,
    .char_count = 5,
    .highlight_list = nullptr};

// The only needle here with a turning limit: at 6 degrees a tick, a 90 degree jump needs at least
// 15 ticks. Its callback also changes 0x7003 itself when the value is above 100.
static ELEMENT_NEEDLE limited_needle = {
    .header = element_header(ELEMENT_TYPE_NEEDLE, NEEDLE, {100, 75}, IMAGE_USE_TRANSPARENCY, nullptr, nullptr,
                             {NEEDLE_PIVOT_X, NEEDLE_PIVOT_Y}),
    .source_var = var(0x7003),
    .update_cb = clamp_cb,
    .reference = {0, 0},
    .nonlinearity = nullptr,
    .nonlinearity_table_size = 0,
    .max_degrees_per_tick = 6};

// The table size is written by hand and must match the number of entries in falling_table.
static ELEMENT_NEEDLE falling_needle = {
    .header = element_header(ELEMENT_TYPE_NEEDLE, NEEDLE, {100, 75}, IMAGE_USE_TRANSPARENCY, nullptr, nullptr,
                             {NEEDLE_PIVOT_X, NEEDLE_PIVOT_Y}),
    .source_var = var(0x7002),
    .update_cb = nullptr,
    .reference = {0, 0},
    .nonlinearity = falling_table,
    .nonlinearity_table_size = 3,
    .max_degrees_per_tick = 0};

static ELEMENT_NEEDLE rising_needle = {
    .header = element_header(ELEMENT_TYPE_NEEDLE, NEEDLE, {100, 75}, IMAGE_USE_TRANSPARENCY, nullptr, nullptr,
                             {NEEDLE_PIVOT_X, NEEDLE_PIVOT_Y}),
    .source_var = var(0x7001),
    .update_cb = nullptr,
    .reference = {0, 0},
    .nonlinearity = rising_table,
    .nonlinearity_table_size = 3,
    .max_degrees_per_tick = 0};

// Everything drawn hangs from this list, directly or through the frame, and the null entry ends
// it.
static ELEMENT_HEADER* face_children[] = {
    &rising_needle.header, &falling_needle.header, &limited_needle.header, &label.header, &lever.header,
    &lamp.header,          &strip.header,          &sprite.header,         &frame.header, nullptr};
static ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, 0, face_children)};

// Declared early because label's initializer names it, and defined here because the body needs
// label. The clamp comes before the cast, since converting an out-of-range double to int is
// undefined.
static double label_text_cb(double value) {
    // The whole part, held inside what an int holds; a value that is not a number reads 0.
    const double whole = std::isnan(value) ? 0.0 : std::clamp(value, double(INT_MIN), double(INT_MAX));
    // The limit counts the terminating zero, so the buffer needs char_count + 1 bytes, here 6.
    // Longer text is cut: 123456 shows as "12345". The cast drops the fraction, so -3.7 shows as
    // "-3".
    std::snprintf(label.string, label.char_count + 1, "%d", int(whole));
    return value;
}

// -- Mouse -----------------------------------------------------------------------------------
static BOOL32 frame_toggle_click(PIXPOINT*, uint32_t) {
    hidden_frame = !hidden_frame;
    // The flag is flipped first and then negated, so the first click passes false and the second
    // true.
    show_element(frame, !hidden_frame);
    return true;
}
static BOOL32 step_up_click(PIXPOINT*, uint32_t) {
    // Counting comes before the event, so the first step sends 1, not 0.
    ++steps;
    trigger_key_event(0x7100, uint32_t(steps));
    return false;
}
static BOOL32 lever_drag(PIXPOINT* p, uint32_t) {
    // Only x is kept. The drag area and the lever both begin at x 0, so no offset is subtracted.
    drag_x = p->x;
    return false;
}
static BOOL32 window_click(PIXPOINT*, uint32_t) {
    panel_window_toggle(10);
    return false;
}

// Child areas use coordinates relative to their parent, and order matters where they overlap: (35,
// 5) in the second parent lies in both the step area and the window area, so the wide area must
// stay last. The lever's area follows the end of that parent and is placed on the gauge itself.
static MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0, 1),
    mouse_child(10, 30, 30, 20, CURSOR_HAND, MOUSE_LEFTSINGLE, nullptr, 0x10189),
    mouse_parent(50, 40, 100, 40, 2),
    mouse_child(0, 0, 20, 20, CURSOR_HAND, MOUSE_LEFTSINGLE, frame_toggle_click),
    mouse_child(30, 0, 20, 20, CURSOR_UPARROW, MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT, step_up_click),
    mouse_child(0, 0, 100, 40, CURSOR_HAND, MOUSE_LEFTSINGLE, window_click),  // under the two above
    mouse_end_parent(),
    mouse_child(0, 100, 200, 50, CURSOR_LEFTARROW, MOUSE_LEFTDRAG, lever_drag),
    mouse_end(),
};

GAUGE_MODULE("Test-Gauge", 50, face, mouse_areas);
