// "Korvan-Tessal-Gear-Door-Lights-v1s": the landing-gear lamps (red above, green below) and the
// cabin door lamp. The lit glass is drawn bright over the unlit lamps.
#include "gauge.h"
#include "gear_door_lights_art.h"

using namespace gear_door_lights;

constexpr uint32_t LIT_GLASS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;

// With the gear up, 0 keeps the gear lamps dark and anything else lights the red one.
static MODULE_VAR gear_lamp_condition_var = var(0x14b);
// Engine 1's speed, raw and unscaled: the door lamp stays lit until the engine turns.
static MODULE_VAR engine_1_speed_var = var(0x88);

// Failure key 1 takes out the lit glass of both lamps; the unlit lamps stay as they are.
static FAILURE_RECORD lamp_failures[] = {{1, 3}, {0, 0}};

static double gear_lamp_cb(MODULE_VAR* var);
static double door_lamp_cb(MODULE_VAR* var);

// Drawing order: gear lamps unlit, door lamp unlit, door lamp lit, gear lamps lit (each the only
// child of the one before). Leaves first.
static ELEMENT_ICON gear_lamps_lit = {
    .header = element_header(ELEMENT_TYPE_ICON, GEAR_LAMPS_LIT, {0, 0}, LIT_GLASS, nullptr, lamp_failures),
    .source_var = var(0x14c),  // gear position: 0 up, 16383 down
    .update_cb = gear_lamp_cb,
    .reserved = {},
    .picture_count = 3};
static ELEMENT_HEADER* gear_lamps_lit_next[] = {&gear_lamps_lit.header, nullptr};

static ELEMENT_ICON door_lamp_lit = {
    .header = element_header(ELEMENT_TYPE_ICON, DOOR_LAMP_LIT, DOOR_LAMP_POSITION, LIT_GLASS, gear_lamps_lit_next,
                             lamp_failures),
    .source_var = var(0x88),
    .update_cb = door_lamp_cb,
    .reserved = {},
    .picture_count = 2};
static ELEMENT_HEADER* door_lamp_lit_next[] = {&door_lamp_lit.header, nullptr};

static ELEMENT_STATIC_IMAGE door_lamp = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, DOOR_LAMP, DOOR_LAMP_POSITION, IMAGE_USE_TRANSPARENCY,
                             door_lamp_lit_next)};
static ELEMENT_HEADER* door_lamp_next[] = {&door_lamp.header, nullptr};

static ELEMENT_STATIC_IMAGE gear_lamps = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, GEAR_LAMPS, {0, 0}, IMAGE_USE_TRANSPARENCY, door_lamp_next)};

// The click on the gear lamps is the simulator's own: the area carries its event and no function.
// The child's box is relative to its parent, so it covers x 60..160, y 40..240 of the gauge.
static MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_parent(30, 20, 100, 200, 0xa125),
    mouse_child(30, 20, 100, 200, CURSOR_HAND, MOUSE_LEFTSINGLE, nullptr, 0x10022),
    mouse_end_parent(),
    mouse_end_parent(),
    mouse_end(),
};

// Exact comparisons: the simulator parks the gear at exactly 0 and 16383, so anything else
// (16382.9 included) is gear in transit and shows red.
static double gear_lamp_cb(MODULE_VAR* var) {
    lookup_var(&gear_lamp_condition_var);
    double condition = gear_lamp_condition_var.var_value.n;
    double gear = var->var_value.n;
    if (condition == 0.0 && gear == 0.0) return GEAR_DARK;
    if (gear == 16383.0) return GEAR_GREEN;
    return GEAR_RED;
}

static double door_lamp_cb(MODULE_VAR*) {
    lookup_var(&engine_1_speed_var);
    return engine_1_speed_var.var_value.n >= 10.0 ? 1.0 : 0.0;
}

GAUGE_MODULE("Korvan-Tessal-Gear-Door-Lights-v1s", 40, gear_lamps, mouse_areas);
