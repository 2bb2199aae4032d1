// "Korvan-Tessal-Quadrant-2k-v1s": the pedestal throttle quadrant. Elevator trim wheel and
// indicator, propeller, throttle and mixture levers, the mixture placard and the carburettor-air
// levers. The pictures follow the simulator's lever positions; dragging a lever sends a new
// position taken from the mouse's height, and the trim wheel steps the trim. The update swaps the
// whole day and night sets when the panel lights change.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gauge.h"
#include "lighting.h"
#include "quadrant_art.h"

using namespace quadrant;

namespace {

constexpr uint32_t CARB_AIR_LEVERS = 0x8d;  // raised at exactly 1.0
constexpr uint32_t ELEVATOR_TRIM = 0x13e;   // -16383 to 16383

// Events, each carrying its value.
constexpr uint32_t THROTTLE_1_SET = 0x1011c, THROTTLE_2_SET = 0x1011d;
constexpr uint32_t PROPELLER_1_SET = 0x10183, PROPELLER_2_SET = 0x10184;
constexpr uint32_t MIXTURE_1_SET = 0x1017f, MIXTURE_2_SET = 0x10180;
constexpr uint32_t PLACARD_UPPER = 0x101ed, PLACARD_LOWER = 0x101ee;
constexpr uint32_t ELEVATOR_TRIM_SET = 0x100aa;
constexpr int32_t TRIM_STEP = 512;

constexpr uint32_t DAY = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT = DAY | IMAGE_USE_BRIGHT;

MODULE_VAR elevator_trim_var = var(ELEVATOR_TRIM);

double carb_air_icon_cb(MODULE_VAR* var) { return var->var_value.n == 1.0 ? 1.0 : 0.0; }

// -- Element builders -------------------------------------------------------------------------

template <auto& NEXT>
ELEMENT_HEADER* followed_by[] = {&NEXT.header, nullptr};

constexpr ELEMENT_ICON carb_air(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_ICON, picture, CARB_AIR_AT, flags, next),
            .source_var = var(CARB_AIR_LEVERS),
            .update_cb = carb_air_icon_cb,
            .reserved = {},
            .picture_count = 2};
}

// A strip moving up and down behind its window with the trim, from `top` (strip's top edge at
// the window's) to `bottom` (bottom edges meet).
constexpr ELEMENT_MOVING_IMAGE trim_strip(unsigned picture, PIXPOINT at, double top, double bottom, uint32_t flags,
                                          ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_MOVING_IMAGE, picture, at, flags, next),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .min_x = 0.0,
            .max_x = 0.0,
            .reserved = 0,
            .source_var_y = var(ELEVATOR_TRIM),
            .update_y_cb = nullptr,
            .min_y = top,
            .max_y = bottom};
}
constexpr ELEMENT_MOVING_IMAGE trim_wheel(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return trim_strip(picture, TRIM_WHEEL_AT, -TRIM_LIMIT, TRIM_LIMIT, flags, next);
}
constexpr ELEMENT_MOVING_IMAGE trim_indicator(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return trim_strip(picture, TRIM_INDICATOR_AT, TRIM_LIMIT, -TRIM_LIMIT, flags, next);  // the other way
}

constexpr ELEMENT_SLIDER lever(int row, bool night, ELEMENT_HEADER** next) {
    const Lever& l = LEVERS[row];
    return {.header = element_header(ELEMENT_TYPE_SLIDER, night ? l.night : l.day, l.at, night ? NIGHT : DAY, next),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .scale_x = 0.0,
            .reserved = 0,
            .source_var_y = var(l.token),
            .update_y_cb = nullptr,
            .scale_y = LEVER_PIXELS_PER_UNIT};
}
enum { MIXTURE_2, MIXTURE_1, PROPELLER_1, PROPELLER_2, THROTTLE_2, THROTTLE_1 };  // rows of LEVERS

// -- Elements, from the last drawn up to the background -----------------------------------------
// Background; the day set; the night picture of the whole quadrant; the night set.

ELEMENT_SLIDER night_throttle_1 = lever(THROTTLE_1, true, nullptr);
ELEMENT_SLIDER night_throttle_2 = lever(THROTTLE_2, true, followed_by<night_throttle_1>);
ELEMENT_SLIDER night_propeller_2 = lever(PROPELLER_2, true, followed_by<night_throttle_2>);
ELEMENT_SLIDER night_propeller_1 = lever(PROPELLER_1, true, followed_by<night_propeller_2>);
ELEMENT_SLIDER night_mixture_1 = lever(MIXTURE_1, true, followed_by<night_propeller_1>);
ELEMENT_SLIDER night_mixture_2 = lever(MIXTURE_2, true, followed_by<night_mixture_1>);
ELEMENT_MOVING_IMAGE night_trim_indicator = trim_indicator(NIGHT_TRIM_INDICATOR, NIGHT, followed_by<night_mixture_2>);
ELEMENT_MOVING_IMAGE night_trim_wheel = trim_wheel(NIGHT_TRIM_WHEEL, NIGHT, followed_by<night_trim_indicator>);
ELEMENT_ICON night_carb_air = carb_air(NIGHT_CARB_AIR, NIGHT, followed_by<night_trim_wheel>);
ELEMENT_ICON night_background = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_BACKGROUND, {0, 0}, NIGHT, followed_by<night_carb_air>),
    .source_var = var(),  // no variable: picture 0 whenever the night set is shown
    .update_cb = nullptr,
    .reserved = {},
    .picture_count = 1};
ELEMENT_SLIDER day_throttle_1 = lever(THROTTLE_1, false, followed_by<night_background>);
ELEMENT_SLIDER day_throttle_2 = lever(THROTTLE_2, false, followed_by<day_throttle_1>);
ELEMENT_SLIDER day_propeller_2 = lever(PROPELLER_2, false, followed_by<day_throttle_2>);
ELEMENT_SLIDER day_propeller_1 = lever(PROPELLER_1, false, followed_by<day_propeller_2>);
ELEMENT_SLIDER day_mixture_1 = lever(MIXTURE_1, false, followed_by<day_propeller_1>);
ELEMENT_SLIDER day_mixture_2 = lever(MIXTURE_2, false, followed_by<day_mixture_1>);
ELEMENT_MOVING_IMAGE day_trim_indicator = trim_indicator(TRIM_INDICATOR, DAY, followed_by<day_mixture_2>);
ELEMENT_MOVING_IMAGE day_trim_wheel = trim_wheel(TRIM_WHEEL, DAY, followed_by<day_trim_indicator>);
ELEMENT_ICON day_carb_air = carb_air(CARB_AIR, DAY, followed_by<day_trim_wheel>);
ELEMENT_STATIC_IMAGE background = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, BACKGROUND, {0, 0}, IMAGE_USE_TRANSPARENCY,
                             followed_by<day_carb_air>)};

ELEMENT_HEADER* const day_set[] = {
    &day_carb_air.header,   &day_trim_wheel.header,  &day_trim_indicator.header,
    &day_mixture_2.header,  &day_mixture_1.header,   &day_propeller_1.header,
    &day_propeller_2.header, &day_throttle_2.header, &day_throttle_1.header,
};
ELEMENT_HEADER* const night_set[] = {
    &night_background.header, &night_carb_air.header,   &night_trim_wheel.header,
    &night_trim_indicator.header, &night_mixture_2.header, &night_mixture_1.header,
    &night_propeller_1.header, &night_propeller_2.header, &night_throttle_2.header,
    &night_throttle_1.header,
};

// -- Gauge routines ---------------------------------------------------------------------------

void quadrant_initialize() {
    day_carb_air.source_var.var_value.n = 1.0;
    // No lights value is 2.0 in use, so the first update finds a change and sets one set.
    panel_lights_var.var_old.n = 2.0;
    standard_initialize();
}

// Any non-zero lights value shows the night set; the hidden bits change only when the value does.
void quadrant_lights_update() {
    lookup_var(&panel_lights_var);
    const double lights = panel_lights_var.var_value.n;
    if (lights != panel_lights_var.var_old.n) {
        panel_lights_var.var_old.n = lights;
        const bool lit = lights != 0.0;
        for (ELEMENT_HEADER* e : day_set) show_element(*e, !lit);
        for (ELEMENT_HEADER* e : night_set) show_element(*e, lit);
    }
    element_list_update(gauge_root());
}

// -- Mouse ------------------------------------------------------------------------------------

// The lever value for a mouse height: full at the top edge, 0 three quarters of the way down,
// the stop below. Only the height counts, not where in the area the drag began.
int32_t lever_value_from_mouse(int32_t y) {
    // The background's height as install handed it to the mouse list; its drawn height if the
    // host loaded none, so that nothing divides by zero.
    int32_t h = element_work(&background.header)->image_size.y;
    if (h <= 0) h = HEIGHT;
    const double three_quarters = 0.75 * h;
    const int64_t k = int64_t(three_quarters);
    // In 64 bits: a pointer dragged far above or below the gauge must not wrap the product round.
    const int64_t n = (k - int64_t(y)) * LEVER_FULL;
    const double v = std::trunc(double(n) / three_quarters);
    if (v > LEVER_FULL) return LEVER_FULL;
    if (v < LEVER_STOP) return LEVER_STOP;
    return int32_t(v);
}

// Sends one lever value to each event, engine 1's first.
BOOL32 drag_levers(const PIXPOINT* point, std::initializer_list<uint32_t> events) {
    const int32_t value = lever_value_from_mouse(point->y);
    for (uint32_t event : events) trigger_key_event(event, uint32_t(value));
    return 0;
}
BOOL32 throttle_1_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {THROTTLE_1_SET}); }
BOOL32 throttle_2_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {THROTTLE_2_SET}); }
BOOL32 throttles_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {THROTTLE_1_SET, THROTTLE_2_SET}); }
BOOL32 propeller_1_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {PROPELLER_1_SET}); }
BOOL32 propeller_2_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {PROPELLER_2_SET}); }
BOOL32 propellers_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {PROPELLER_1_SET, PROPELLER_2_SET}); }
BOOL32 mixture_1_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {MIXTURE_1_SET}); }
BOOL32 mixture_2_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {MIXTURE_2_SET}); }
BOOL32 mixtures_drag(PIXPOINT* p, uint32_t) { return drag_levers(p, {MIXTURE_1_SET, MIXTURE_2_SET}); }

BOOL32 placard_upper_click(PIXPOINT*, uint32_t) {
    trigger_key_event(PLACARD_UPPER, 0);
    return 0;
}
BOOL32 placard_lower_click(PIXPOINT*, uint32_t) {
    trigger_key_event(PLACARD_LOWER, 0);
    return 0;
}

// One step of the trim from where the simulator has it, never past either end of its range. A
// trim outside the range, or no number at all, steps from the nearer end or from neutral.
BOOL32 step_trim(int32_t step) {
    lookup_var(&elevator_trim_var);
    const double trim = elevator_trim_var.var_value.n;
    const double t = std::isnan(trim) ? 0.0 : std::clamp(std::trunc(trim), double(-TRIM_LIMIT), double(TRIM_LIMIT));
    const int32_t stepped = std::clamp(int32_t(t) + step, -TRIM_LIMIT, TRIM_LIMIT);
    trigger_key_event(ELEVATOR_TRIM_SET, uint32_t(stepped));
    return 0;
}
BOOL32 trim_down_click(PIXPOINT*, uint32_t) { return step_trim(-TRIM_STEP); }
BOOL32 trim_up_click(PIXPOINT*, uint32_t) { return step_trim(TRIM_STEP); }
BOOL32 trim_neutral_click(PIXPOINT*, uint32_t) {
    trigger_key_event(ELEVATOR_TRIM_SET, 0);
    return 0;
}

constexpr uint32_t DRAG = MOUSE_LEFTDRAG;
constexpr uint32_t CLICK = MOUSE_LEFTSINGLE;
constexpr uint32_t STEP = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;  // runs on while held

// Each engine-1 area lies left of its engine-2 area; the area for both levers lies in the gap.
MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_child(226, -75, 45, 300, CURSOR_HAND,      DRAG,  throttle_1_drag),
    mouse_child(300, -75, 45, 300, CURSOR_HAND,      DRAG,  throttle_2_drag),
    mouse_child(273, -75, 25, 300, CURSOR_HAND,      DRAG,  throttles_drag),
    mouse_child( 35, -20, 40, 300, CURSOR_HAND,      DRAG,  propeller_1_drag),
    mouse_child( 99, -50, 45, 300, CURSOR_HAND,      DRAG,  propeller_2_drag),
    mouse_child( 77, -50, 20, 300, CURSOR_HAND,      DRAG,  propellers_drag),
    mouse_child(414, -50, 45, 300, CURSOR_HAND,      DRAG,  mixture_1_drag),
    mouse_child(487, -20, 45, 300, CURSOR_HAND,      DRAG,  mixture_2_drag),
    mouse_child(460, -20, 20, 300, CURSOR_HAND,      DRAG,  mixtures_drag),
    mouse_child(PLACARD_BOX_X, PLACARD_UPPER_Y, PLACARD_BOX_SIZE, PLACARD_BOX_SIZE, CURSOR_HAND, CLICK, placard_upper_click),
    mouse_child(PLACARD_BOX_X, PLACARD_LOWER_Y, PLACARD_BOX_SIZE, PLACARD_BOX_SIZE, CURSOR_HAND, CLICK, placard_lower_click),
    mouse_child(  0,   0, 34,  40, CURSOR_DOWNARROW, STEP,  trim_down_click),
    mouse_child(  0,  60, 34,  50, CURSOR_HAND,      CLICK, trim_neutral_click),
    mouse_child(  0, 115, 34,  40, CURSOR_UPARROW,   STEP,  trim_up_click),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGE_MODULE("Korvan-Tessal-Quadrant-2k-v1s", 100, background, mouse_areas, .initialize = quadrant_initialize,
             .update = quadrant_lights_update);
