// "ASTRANE.PILOT.AP.SWITCH": the autopilot main switch. A lever that shows the simulator's
// autopilot-engaged state and asks for the other state when pushed the other way; the simulator
// alone changes the state, so the picture follows only the token.
#include "gauge.h"
#include "main_switch_art.h"

using namespace ap_main_switch;

namespace {

constexpr uint32_t AUTOPILOT_ENGAGED = 0x67;  // 0 off, 1 on
constexpr uint32_t AUTOPILOT_MASTER = 0x1002c;  // value: the wanted state
constexpr uint32_t HELP_AUTOPILOT_ENGAGE = 0xa121;

// The token's value picks the picture: 0 lever down, 1 lever up.
ELEMENT_ICON lever = {
    .header = element_header(ELEMENT_TYPE_ICON, LEVER_DOWN, {0, 0}, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE),
    .source_var = var(AUTOPILOT_ENGAGED),
    .update_cb = nullptr,
    .reserved = {},
    .picture_count = 2};

// Tests the value the last update stored in the lever's own variable, so that a click acts on
// the state shown; exact, so that a state between the two asks for nothing.
BOOL32 main_switch_up(PIXPOINT*, uint32_t) {
    if (lever.source_var.var_value.n == 0.0) trigger_key_event(AUTOPILOT_MASTER, 1);
    return false;
}

BOOL32 main_switch_down(PIXPOINT*, uint32_t) {
    if (lever.source_var.var_value.n == 1.0) trigger_key_event(AUTOPILOT_MASTER, 0);
    return false;
}

// clang-format off
MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
      mouse_parent(0, 0, WIDTH, HEIGHT, HELP_AUTOPILOT_ENGAGE),
        mouse_child(5,  1, 27, 24, CURSOR_UPARROW,   MOUSE_LEFTSINGLE, main_switch_up),
        mouse_child(5, 46, 27, 24, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, main_switch_down),
      mouse_end_parent(),
    mouse_end_parent(),
    mouse_end(),
};
// clang-format on

}  // namespace

GAUGE_MODULE("ASTRANE.PILOT.AP.SWITCH", 25, lever, mouse_areas);
