// What the two overhead modules share: the elements that the shared callbacks and click
// functions work on (each module defines them under these names, at its own positions and
// element numbers), the module's sounds, and the shared switch logic.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "gauge.h"

// [SECTION] Elements every overhead module defines

extern ELEMENT_ICON lit_labels;
extern ELEMENT_ICON annunciator_test;
extern ELEMENT_ICON master_bar, left_magneto_lever, right_magneto_lever;
extern ELEMENT_ICON left_push_button, right_push_button;
extern ELEMENT_ICON prime_switch, start_switch, vib_switch;
extern ELEMENT_ICON fuel_pump_left_switch, fuel_pump_right_switch;
extern ELEMENT_ICON blower_left_switch;
extern ELEMENT_ICON cockpit_light_switch;
extern ELEMENT_STRING com_frequency_display, nav1_frequency_display, nav2_frequency_display;
extern ELEMENT_STRING adf_frequency_display, transponder_display;
extern ELEMENT_STRING heading_display, altitude_display, vertical_speed_display;

// [SECTION] Each module's own

// The module's numbers of the recordings both panels carry.
struct OverheadSounds {
    int32_t click;              // most switches and buttons
    int32_t lever;              // magneto levers, master bar raised
    int32_t radio_tick;         // radio tuning areas
    int32_t starter;            // START to either side
    int32_t fuel_pump;          // upper half of a fuel-pump switch
    int32_t master_bar_pulled;  // master bar pulled
};
extern const OverheadSounds overhead_sounds;

// The engine-start condition that only one panel has: the captain's tests the battery, the first
// officer's panel has no battery switch and always answers true.
bool engine_start_power_ok();

// [SECTION] Switch logic

// An icon's value read as the simulator's f64 or as the module's own picture number.
inline double switch_value(const ELEMENT_ICON& icon) { return icon.source_var.var_value.n; }

// Flips a two-picture switch: 0, 1, 0 ...
void toggle_switch(ELEMENT_ICON& icon);

// Moves a switch state to `state`; only a change writes `picture` into the icons.
void set_switch_state(int32_t& current, int32_t state, std::initializer_list<ELEMENT_ICON*> icons, double picture);

// Plays one of the module's sounds; the click goes on whatever the player answers.
void click_sound(int32_t number);

// Sends a simulator event with value 0.
void send_event(uint32_t event_id);

// A red push-button's click: its event on every click, the picture on a change of state.
BOOL32 push_button_click(uint32_t event_id, int32_t& state, int32_t to, ELEMENT_ICON& button);

// [SECTION] Switch state shared in shape by both panels

extern int32_t prime_state, start_state, vib_state;
extern int32_t left_push_button_state, right_push_button_state;
extern bool lit_labels_state;

constexpr int32_t SWITCH_CENTRE = 0, SWITCH_UP = 1, SWITCH_DOWN = 2;
constexpr int32_t BUTTON_OUT = 0, BUTTON_PRESSED = 2;

// [SECTION] Mouse functions both panels carry

BOOL32 prime_up_click(PIXPOINT*, uint32_t);
BOOL32 prime_centre_click(PIXPOINT*, uint32_t);
BOOL32 prime_down_click(PIXPOINT*, uint32_t);
BOOL32 start_up_click(PIXPOINT*, uint32_t);
BOOL32 start_centre_click(PIXPOINT*, uint32_t);
BOOL32 start_down_click(PIXPOINT*, uint32_t);
BOOL32 vib_up_click(PIXPOINT*, uint32_t);
BOOL32 vib_centre_click(PIXPOINT*, uint32_t);
BOOL32 vib_down_click(PIXPOINT*, uint32_t);
BOOL32 fuel_pump_left_upper_click(PIXPOINT*, uint32_t);
BOOL32 fuel_pump_left_lower_click(PIXPOINT*, uint32_t);
BOOL32 fuel_pump_right_upper_click(PIXPOINT*, uint32_t);
BOOL32 fuel_pump_right_lower_click(PIXPOINT*, uint32_t);
BOOL32 blower_left_click(PIXPOINT*, uint32_t);
BOOL32 nav1_ident_click(PIXPOINT*, uint32_t);
BOOL32 nav2_ident_click(PIXPOINT*, uint32_t);
BOOL32 adf_ident_click(PIXPOINT*, uint32_t);
BOOL32 left_push_button_out_click(PIXPOINT*, uint32_t);
BOOL32 left_push_button_in_click(PIXPOINT*, uint32_t);  // each panel its own
BOOL32 right_push_button_out_click(PIXPOINT*, uint32_t);
BOOL32 right_push_button_in_click(PIXPOINT*, uint32_t);
BOOL32 ap_master_button_click(PIXPOINT*, uint32_t);
BOOL32 ap_heading_button_click(PIXPOINT*, uint32_t);
BOOL32 ap_altitude_button_click(PIXPOINT*, uint32_t);
BOOL32 ap_nav_button_click(PIXPOINT*, uint32_t);
BOOL32 ap_approach_button_click(PIXPOINT*, uint32_t);
BOOL32 ap_localizer_button_click(PIXPOINT*, uint32_t);
BOOL32 annunciator_test_click(PIXPOINT*, uint32_t);
BOOL32 cockpit_light_click(PIXPOINT*, uint32_t);

// One tuning area a radio event: each area's function plays the tick and sends its own event.
template <uint32_t EVENT>
BOOL32 radio_knob_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.radio_tick);
    send_event(EVENT);
    return false;
}

// [SECTION] Events of the shared switches

namespace overhead_event {
constexpr uint32_t PRIME_OFF = 0x1032c, PRIME_LEFT = 0x1032d, PRIME_RIGHT = 0x1032e;
constexpr uint32_t ENGINE_START_LEFT = 0x1018b, ENGINE_START_RIGHT = 0x10191;
constexpr uint32_t MASTER_BAR_PULLED_LEFT = 0x1018c, MASTER_BAR_PULLED_RIGHT = 0x10192;
constexpr uint32_t FUEL_PUMP_LEFT = 0x10324, FUEL_PUMP_RIGHT = 0x10325;
constexpr uint32_t NAV1_IDENT = 0x10132, NAV2_IDENT = 0x10133, ADF_IDENT = 0x10136;
constexpr uint32_t LEFT_BUTTON_OUT = 0x101d3, LEFT_BUTTON_IN = 0x101d7;
constexpr uint32_t RIGHT_BUTTON_OUT = 0x101d8, RIGHT_BUTTON_IN = 0x101dc;
constexpr uint32_t AP_MASTER = 0x1002c, AP_HEADING = 0x10106, AP_ALTITUDE = 0x10107;
constexpr uint32_t AP_NAV = 0x100c1, AP_APPROACH = 0x100bc, AP_LOCALIZER = 0x100bb;
// Host events of the autopilot setting areas.
constexpr uint32_t HEADING_DOWN = 0x10158, HEADING_UP = 0x10157;
constexpr uint32_t ALTITUDE_DOWN = 0x10165, ALTITUDE_UP = 0x10164;
constexpr uint32_t VERTICAL_SPEED_DOWN = 0x10167, VERTICAL_SPEED_UP = 0x10166;
// Radio tuning, down/up pairs: whole megahertz, then decimals.
constexpr uint32_t COM_WHOLE_DOWN = 0x10064, COM_WHOLE_UP = 0x10065, COM_FRACTION_DOWN = 0x10066, COM_FRACTION_UP = 0x10067;
constexpr uint32_t NAV1_WHOLE_DOWN = 0x10068, NAV1_WHOLE_UP = 0x10069, NAV1_FRACTION_DOWN = 0x1006a, NAV1_FRACTION_UP = 0x1006b;
constexpr uint32_t NAV2_WHOLE_DOWN = 0x1006c, NAV2_WHOLE_UP = 0x1006d, NAV2_FRACTION_DOWN = 0x1006e, NAV2_FRACTION_UP = 0x1006f;
constexpr uint32_t ADF_DIGITS_1 = 0x10070, ADF_DIGITS_2 = 0x10071, ADF_DIGITS_3 = 0x10072;
constexpr uint32_t TRANSPONDER_DIGIT_1 = 0x10073, TRANSPONDER_DIGIT_2 = 0x10074, TRANSPONDER_DIGIT_3 = 0x10075,
                   TRANSPONDER_DIGIT_4 = 0x10076;
}  // namespace overhead_event

// Mouse-area flags of the panels.
constexpr uint32_t CLICK = MOUSE_LEFTSINGLE;
constexpr uint32_t CLICK_REPEAT = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;
