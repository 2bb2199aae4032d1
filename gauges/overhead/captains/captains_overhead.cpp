// "Korvan-Tessal-Captains-Overhead-2k-v1s": the left part of the overhead strip. LIGHTS, BATT and
// GENERATORS, the radio heads, the autopilot annunciator, the engine controls with the shared
// magneto group, engine start and fuel, and the magnetic compass hanging below. The root picture
// is pure black: the panel's artwork lies under the gauge, which draws only what moves or lights.
// The first officer's VHF NAV 2 and transponder are carried too, parked right of the view.
#include "gauges/overhead/common/displays.h"
#include "gauges/overhead/common/element_rows.h"
#include "gauges/overhead/common/magneto.h"
#include "gauges/overhead/common/overhead.h"
#include "lighting.h"
#include "sound/sound_player.h"

using namespace overhead;
using namespace rows;

// The capacity of six equals the number of sound ids in the table that follows, so count again
// when a sound is added there or taken away.
SOUND_CACHE_CAPACITY(6);
// Gives this panel's own ids for the shared sound slots. The click handlers below name a slot such
// as overhead_sounds.click and not a number, so an id is changed here alone. Designated
// initializers must keep the order in which OverheadSounds declares its fields, or the table does
// not compile.
const OverheadSounds overhead_sounds = {
    .click = 9001, .lever = 9201, .radio_tick = 9401, .starter = 9601, .fuel_pump = 9801, .master_bar_pulled = 9901};

// Variable tokens for rows 27 to 29. Both GENERATORS switches are built on the one generator
// token, so left and right show the same position. The battery row is also the element that
// engine_start_power_ok tests, which makes BATTERY_TOKEN part of the engine start logic as well as
// of the drawing.
constexpr uint32_t GENERATORS = 0x16b, BATTERY_TOKEN = 0x16c;
// Used by the ADF display in place of FREQUENCY_TEXT. Its box is 26 wide against 44, and its draw
// flags are zero where the shared styles pass CENTRED, so this text is not centred in its box.
constexpr TextStyle ADF_TEXT{{26, 10}, "Courier New", 0, 3};

// [SECTION] Elements, in drawing order (the parent of each is the row that lists it as a child)

extern ELEMENT_STATIC_IMAGE overhead_root, compass_holder;
// A row names its children by reference in children<...>, and those children are defined further
// down, so they have to be declared before the table starts. An element used early but absent from
// these lists, such as blower_left_switch in row 20, gets its declaration from an included header.
// A new row needs one or the other.
extern ELEMENT_MOVING_IMAGE night_compass_card, day_compass_card;
// These lamps form a chain in which LOC, APP and NAV come before ALT and HDG, and the order
// matters because armed_lamp reads flags that the later two set. Suppose heading hold drops while
// NAV hold is on: at that update nav_lamp still sees heading_hold_lit true and returns 2.0, then
// hdg_lamp clears the flag, and at the next update nav_lamp returns 0.0, its lit picture. Putting
// hdg_lamp ahead of them would remove that one-update delay.
extern ELEMENT_ICON loc_lamp, app_lamp, nav_lamp, alt_lamp, hdg_lamp, auto_lamp;
// The three lamps share ident_lamp_cb and differ in token and position. Picture 0 is the lit one
// and picture 1 the dark one, so a token of zero gives 1.0; the two pictures in the artwork must
// keep that order.
extern ELEMENT_ICON adf_ident_lamp, nav2_ident_lamp, nav1_ident_lamp;
// The generator and battery rows carry a token and no callback, so their pictures come from the
// simulator's value. nav_lights_switch has an empty variable, and its click handler has to move
// the picture itself.
extern ELEMENT_ICON generator_right_switch, generator_left_switch, battery_switch, nav_lights_switch;
// These rows also have an empty variable and no callback, so the handlers below set their
// pictures. ice_light_switch ends the long chain of single children that starts at master_bar: its
// child list is null. To append a switch, give that row a child list and the new row the null.
extern ELEMENT_ICON beacon_switch, landing_right_switch, landing_left_switch, ice_light_switch;

/*  0 */ ELEMENT_STATIC_IMAGE overhead_root = static_image(ROOT, {0, 0}, TRANSPARENT, children<lit_labels>);
/*  1 */ ELEMENT_ICON lit_labels = icon(LIT_LABELS, 1, {0, 0}, LIT, var(PANEL_LIGHTS), night_face_cb, children<compass_holder>);
/*  2 */ ELEMENT_STATIC_IMAGE compass_holder = static_image(COMPASS_HOLDER, {690, 134}, TRANSPARENT, children<night_compass_card, day_compass_card>);
/*  3 */ ELEMENT_MOVING_IMAGE night_compass_card = compass_card(NIGHT_COMPASS, {712, 175}, LIT,
             children<nav1_frequency_display, nav2_frequency_display, adf_frequency_display, com_frequency_display, transponder_display>, compass_failures);
/*  4 */ ELEMENT_STRING nav1_frequency_display = display({313, 10}, {NAV1_FREQUENCY}, nav1_frequency_text_cb, FREQUENCY_TEXT, nav1_highlights, children<annunciator_test>, display_failures);
/*  5 */ ELEMENT_ICON annunciator_test = icon(ANNUNCIATOR_TEST, 2, {443, 3}, LIT, var(), nullptr, children<loc_lamp>);
/*  6 */ ELEMENT_ICON loc_lamp = icon(LOC_LAMP, 3, {540, 3}, LIT, var(AP_LOCALIZER_HOLD), ap_nav_lamp_cb, children<app_lamp>, display_failures);
/*  7 */ ELEMENT_ICON app_lamp = icon(APP_LAMP, 3, {518, 3}, LIT, var(AP_APPROACH_HOLD), ap_approach_lamp_cb, children<nav_lamp>, display_failures);
/*  8 */ ELEMENT_ICON nav_lamp = icon(NAV_LAMP, 3, {496, 3}, LIT, var(AP_NAV_HOLD), ap_nav_lamp_cb, children<alt_lamp>, display_failures);
/*  9 */ ELEMENT_ICON alt_lamp = icon(ALT_LAMP, 3, {474, 3}, LIT, var(AP_ALTITUDE_HOLD), ap_altitude_lamp_cb, children<hdg_lamp>, display_failures);
/* 10 */ ELEMENT_ICON hdg_lamp = icon(HDG_LAMP, 3, {562, 3}, LIT, var(AP_HEADING_HOLD), ap_heading_lamp_cb, children<auto_lamp>, display_failures);
/* 11 */ ELEMENT_ICON auto_lamp = icon(AUTO_LAMP, 3, {443, 3}, LIT, var(AP_ENGAGED), ap_master_lamp_cb,
             children<heading_display, altitude_display, vertical_speed_display>, display_failures);
/* 12 */ ELEMENT_STRING heading_display = display({558, 36}, {AP_HEADING_SETTING}, ap_heading_text_cb, HEADING_TEXT, nullptr, children<master_bar>, display_failures, HEADING_SPECIAL);
/* 13 */ ELEMENT_ICON master_bar = icon(MASTER_BAR, 2, {730, -3}, DAY, var(), master_bar_picture_cb, children<right_magneto_lever>, magneto_failures);
/* 14 */ ELEMENT_ICON right_magneto_lever = icon(RIGHT_MAGNETO, 4, {748, 30}, DAY, var(), right_magneto_picture_cb, children<left_magneto_lever>, magneto_failures);
/* 15 */ ELEMENT_ICON left_magneto_lever = icon(LEFT_MAGNETO, 4, {658, 29}, DAY, var(), left_magneto_picture_cb, children<right_push_button>, magneto_failures);
/* 16 */ ELEMENT_ICON right_push_button = icon(PUSH_BUTTON, 2, {812, -2}, DAY, var(), push_button_picture_cb, children<left_push_button>);
/* 17 */ ELEMENT_ICON left_push_button = icon(PUSH_BUTTON, 2, {600, -2}, DAY, var(), push_button_picture_cb, children<adf_ident_lamp>);
/* 18 */ ELEMENT_ICON adf_ident_lamp = icon(IDENT_LAMP, 2, {397, 23}, LIT, var(ADF_IDENT), ident_lamp_cb, children<nav2_ident_lamp>, display_failures);
/* 19 */ ELEMENT_ICON nav2_ident_lamp = icon(IDENT_LAMP, 2, {1333, 23}, LIT, var(NAV2_IDENT), ident_lamp_cb, children<nav1_ident_lamp>, display_failures);
/* 20 */ ELEMENT_ICON nav1_ident_lamp = icon(IDENT_LAMP, 2, {333, 23}, LIT, var(NAV1_IDENT), ident_lamp_cb, children<blower_left_switch>, display_failures);
/* 21 */ ELEMENT_ICON blower_left_switch = icon(BLOWER, 2, {1017, 20}, DAY, var(), nullptr, children<fuel_pump_right_switch>);
/* 22 */ ELEMENT_ICON fuel_pump_right_switch = icon(FUEL_PUMP, 2, {992, 20}, DAY, var(), nullptr, children<fuel_pump_left_switch>);
/* 23 */ ELEMENT_ICON fuel_pump_left_switch = icon(FUEL_PUMP, 2, {967, 20}, DAY, var(), nullptr, children<vib_switch>);
/* 24 */ ELEMENT_ICON vib_switch = icon(THREE_WAY, 3, {938, 20}, DAY, var(), nullptr, children<start_switch>);
/* 25 */ ELEMENT_ICON start_switch = icon(THREE_WAY, 3, {908, 20}, DAY, var(), nullptr, children<prime_switch>);
/* 26 */ ELEMENT_ICON prime_switch = icon(THREE_WAY, 3, {881, 20}, DAY, var(), nullptr, children<generator_right_switch>);
/* 27 */ ELEMENT_ICON generator_right_switch = icon(GENERATOR, 2, {210, 20}, DAY, var(GENERATORS), nullptr, children<generator_left_switch>);
/* 28 */ ELEMENT_ICON generator_left_switch = icon(GENERATOR, 2, {181, 20}, DAY, var(GENERATORS), nullptr, children<battery_switch>);
/* 29 */ ELEMENT_ICON battery_switch = icon(BATTERY, 2, {155, 15}, DAY, var(BATTERY_TOKEN), nullptr, children<nav_lights_switch>);
/* 30 */ ELEMENT_ICON nav_lights_switch = icon(TOGGLE, 2, {117, 25}, DAY, var(), nullptr, children<beacon_switch>);
/* 31 */ ELEMENT_ICON beacon_switch = icon(TOGGLE, 2, {90, 25}, DAY, var(), nullptr, children<landing_right_switch>);
/* 32 */ ELEMENT_ICON landing_right_switch = icon(LANDING_TOGGLE, 2, {66, 25}, DAY, var(), nullptr, children<landing_left_switch>);
/* 33 */ ELEMENT_ICON landing_left_switch = icon(LANDING_TOGGLE, 2, {43, 25}, DAY, var(), nullptr, children<cockpit_light_switch>);
/* 34 */ ELEMENT_ICON cockpit_light_switch = icon(TOGGLE, 2, {20, 25}, DAY, var(), nullptr, children<ice_light_switch>);
/* 35 */ ELEMENT_ICON ice_light_switch = icon(TOGGLE, 2, {-2, 25}, DAY, var(), nullptr, nullptr);
/* 36 */ ELEMENT_STRING altitude_display = display({467, 36}, {AP_ALTITUDE_SETTING, PRESSURE_UNITS}, ap_altitude_text_cb, SETTING_TEXT, nullptr, nullptr, display_failures, ALTITUDE_SPECIAL);
/* 37 */ ELEMENT_STRING vertical_speed_display = display({511, 36}, {AP_VERTICAL_SPEED_SETTING}, ap_vertical_speed_text_cb, SETTING_TEXT, nullptr, nullptr, display_failures);
/* 38 */ ELEMENT_STRING nav2_frequency_display = display({1200, 10}, {NAV2_FREQUENCY}, nav2_frequency_text_cb, FREQUENCY_TEXT, nav2_highlights, nullptr, display_failures);
/* 39 */ ELEMENT_STRING adf_frequency_display = display({385, 10}, {ADF_FREQUENCY, ADF_EXTENDED, ADF_EXTENSION}, adf_frequency_text_cb, ADF_TEXT, adf_highlights, nullptr, display_failures);
/* 40 */ ELEMENT_STRING com_frequency_display = display({249, 10}, {COM_FREQUENCY}, com_frequency_text_cb, FREQUENCY_TEXT, com_highlights, nullptr, display_failures);
/* 41 */ ELEMENT_STRING transponder_display = display({1300, 10}, {TRANSPONDER_CODE}, transponder_text_cb, FREQUENCY_TEXT, transponder_highlights, nullptr, display_failures);
/* 42 */ ELEMENT_MOVING_IMAGE day_compass_card = compass_card(DAY_COMPASS, {712, 175}, DAY, nullptr, compass_failures);

// Both compass cards stand at {712, 175} and follow the same heading token, this one with the DAY
// flags and the other with LIT, which adds the bright flag. The pointer exposes the card's header
// without its element type. This card is a leaf of the tree.
ELEMENT_HEADER* const compass_day_card = &day_compass_card.header;
// Unlike the day card, this header is the parent of rows 4 to 41: the radio displays hang directly
// from it, and the lamps, magnetos and switches hang below nav1_frequency_display. Whatever is
// done to this header's child list therefore affects nearly the whole panel and not just the
// compass.
ELEMENT_HEADER* const compass_night_card = &night_compass_card.header;

// [SECTION] This panel's own switches

namespace {

// A panel window number for panel_window_toggle, not a simulator event like the constants that
// follow.
constexpr uint32_t ICE_LIGHT_WINDOW = 32;
// Separate events for on and off, so a click states the wanted position. Clicking the upper half
// twice sends LANDING_LIGHTS_ON twice and leaves the switches up.
constexpr uint32_t LANDING_LIGHTS_ON = 0x1020b, LANDING_LIGHTS_OFF = 0x1020c;
constexpr uint32_t BEACON_ON = 0x10204, BEACON_OFF = 0x10205;
// Toggle events name no target position, so one mouse area per switch is enough and a second click
// undoes the first.
constexpr uint32_t NAV_LIGHTS_TOGGLE = 0x1034b, BATTERY_TOGGLE = 0x102c1, GENERATORS_TOGGLE = 0x102c2;

// One value stands for both LANDING switches, which is what keeps them together. 0 is down and 1
// is up, and the switches start down.
int32_t landing_lights_state = 0;
int32_t beacon_state = 0;

// Serves one area over the full height of the switch, so a click anywhere on it reverses the
// position. No simulator event is involved; the effect is a panel window.
BOOL32 ice_light_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    // Row 35 has no variable to follow, so without this call the click would change the window and
    // leave the switch picture where it was.
    toggle_switch(ice_light_switch);
    panel_window_toggle(ICE_LIGHT_WINDOW);
    return false;
}

// Either LANDING switch moves both.
BOOL32 landing_lights_click(uint32_t event_id, int32_t state) {
    click_sound(overhead_sounds.click);
    send_event(event_id);
    // The list names both icons, so a click on either one moves the pair. The state is 0 or 1,
    // which fits the two pictures that each of these rows declares.
    set_switch_state(landing_lights_state, state, {&landing_right_switch, &landing_left_switch}, state);
    return false;
}
// Adapts the shared helper to the mouse callback signature, which has no room for an event and a
// state. Areas 50 and 52 lead here: a click at x 70, y 20 falls in area 52, sends 0x1020b and puts
// both switches at 1. The areas from y 35 down lead to the next function.
BOOL32 landing_lights_up_click(PIXPOINT*, uint32_t) { return landing_lights_click(LANDING_LIGHTS_ON, 1); }
BOOL32 landing_lights_down_click(PIXPOINT*, uint32_t) { return landing_lights_click(LANDING_LIGHTS_OFF, 0); }

// Works like landing_lights_click, with its own state and a single icon. Here too the position
// comes from the half that was clicked and not from the previous state, so repeating a click
// changes nothing.
BOOL32 beacon_click(uint32_t event_id, int32_t state) {
    click_sound(overhead_sounds.click);
    send_event(event_id);
    set_switch_state(beacon_state, state, {&beacon_switch}, state);
    return false;
}
BOOL32 beacon_up_click(PIXPOINT*, uint32_t) { return beacon_click(BEACON_ON, 1); }
BOOL32 beacon_down_click(PIXPOINT*, uint32_t) { return beacon_click(BEACON_OFF, 0); }

BOOL32 nav_lights_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    // The picture is flipped here because row 30 has no token, and the event that follows reverses
    // the lights. The two calls belong together: each click must make both, or the switch and the
    // lights would no longer change in step.
    toggle_switch(nav_lights_switch);
    send_event(NAV_LIGHTS_TOGGLE);
    return false;
}

// BATT and GENERATORS pictures follow their tokens once the simulator has taken the event.
BOOL32 battery_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    // The event is all that this handler contributes. The picture and the battery condition for
    // engine start both hang on battery_switch, so neither is altered directly here.
    send_event(BATTERY_TOGGLE);
    return false;
}
// Areas 58 and 59 both call this, and it sends one event whichever switch was clicked. The two
// generators cannot be switched separately from this panel.
BOOL32 generators_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    send_event(GENERATORS_TOGGLE);
    return false;
}

}  // namespace

// Defined here for this panel, while the other three push-button handlers in the mouse list come
// through an included header. It sits outside the unnamed namespace so that it has external
// linkage like them. The event is written with its namespace because the using directive for
// overhead_event comes further down.
BOOL32 left_push_button_in_click(PIXPOINT*, uint32_t) {
    return push_button_click(overhead_event::LEFT_BUTTON_IN, left_push_button_state, BUTTON_PRESSED, left_push_button);
}

// This panel's engine start also needs the battery on, exactly as the simulator reports it.
bool engine_start_power_ok() { return switch_value(battery_switch) == 1.0; }

// [SECTION] Mouse areas, in list order

using namespace overhead_event;

// Each child gives left, top, width, height, cursor, click kind, then a callback or, in rows 13 to
// 18, a null callback and an event id. Rectangles are typed by hand and do not follow the icons,
// so moving an element means moving its areas too. Three-way switches have three bands: for
// start_switch at x 908, y 5 to 25 is up, 27 to 37 centre and 40 to 60 down. Knobs use
// CLICK_REPEAT, while switches use CLICK so that holding the button does not toggle them
// repeatedly. The two closing rows must stay last.
MOUSERECT mouse_areas[] = {
    /*  0 */ mouse_parent(0, 0, 0, 0),
    /*  1 */ mouse_child(600, 0, 50, 25, CURSOR_LEFTARROW, CLICK, left_push_button_out_click),
    /*  2 */ mouse_child(600, 25, 50, 25, CURSOR_RIGHTARROW, CLICK, left_push_button_in_click),
    /*  3 */ mouse_child(810, 0, 50, 25, CURSOR_LEFTARROW, CLICK, right_push_button_out_click),
    /*  4 */ mouse_child(810, 25, 50, 25, CURSOR_RIGHTARROW, CLICK, right_push_button_in_click),
    /*  5 */ mouse_child(660, 30, 30, 28, CURSOR_HAND, CLICK, left_magneto_forward_click),
    /*  6 */ mouse_child(690, 60, 30, 18, CURSOR_HAND, CLICK, left_magneto_back_click),
    /*  7 */ mouse_child(780, 30, 30, 28, CURSOR_HAND, CLICK, right_magneto_forward_click),
    /*  8 */ mouse_child(750, 60, 30, 18, CURSOR_HAND, CLICK, right_magneto_back_click),
    /*  9 */ mouse_child(732, 25, 10, 18, CURSOR_HAND, CLICK, master_bar_down_click),
    /* 10 */ mouse_child(732, 5, 10, 13, CURSOR_HAND, CLICK, master_bar_up_click),
    /* 11 */ mouse_child(705, 10, 15, 15, CURSOR_HAND, CLICK, left_start_spot_click),
    /* 12 */ mouse_child(750, 10, 15, 15, CURSOR_HAND, CLICK, right_start_spot_click),
    /* 13 */ mouse_child(550, 50, 18, 15, CURSOR_DOWNARROW, CLICK_REPEAT, nullptr, HEADING_DOWN),
    /* 14 */ mouse_child(575, 50, 18, 15, CURSOR_UPARROW, CLICK_REPEAT, nullptr, HEADING_UP),
    /* 15 */ mouse_child(467, 50, 18, 15, CURSOR_DOWNARROW, CLICK_REPEAT, nullptr, ALTITUDE_DOWN),
    /* 16 */ mouse_child(490, 50, 18, 15, CURSOR_UPARROW, CLICK_REPEAT, nullptr, ALTITUDE_UP),
    /* 17 */ mouse_child(510, 50, 18, 15, CURSOR_DOWNARROW, CLICK_REPEAT, nullptr, VERTICAL_SPEED_DOWN),
    /* 18 */ mouse_child(535, 50, 18, 15, CURSOR_UPARROW, CLICK_REPEAT, nullptr, VERTICAL_SPEED_UP),
    /* 19 */ mouse_child(442, 3, 28, 22, CURSOR_HAND, CLICK, ap_master_button_click),
    /* 20 */ mouse_child(561, 3, 20, 22, CURSOR_HAND, CLICK, ap_heading_button_click),
    /* 21 */ mouse_child(472, 3, 20, 22, CURSOR_HAND, CLICK, ap_altitude_button_click),
    /* 22 */ mouse_child(495, 3, 20, 22, CURSOR_HAND, CLICK, ap_nav_button_click),
    /* 23 */ mouse_child(517, 3, 20, 22, CURSOR_HAND, CLICK, ap_approach_button_click),
    /* 24 */ mouse_child(540, 3, 20, 22, CURSOR_HAND, CLICK, ap_localizer_button_click),
    /* 25 */ mouse_child(445, 27, 18, 18, CURSOR_HAND, CLICK, annunciator_test_click),
    /* 26 */ mouse_child(332, 20, 10, 10, CURSOR_HAND, CLICK, nav1_ident_click),
    /* 27 */ mouse_child(315, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<NAV1_WHOLE_DOWN>),
    /* 28 */ mouse_child(315, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<NAV1_WHOLE_UP>),
    /* 29 */ mouse_child(340, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<NAV1_FRACTION_DOWN>),
    /* 30 */ mouse_child(340, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<NAV1_FRACTION_UP>),
    /* 31 */ mouse_child(1332, 20, 10, 10, CURSOR_HAND, CLICK, nav2_ident_click),  // parked
    /* 32 */ mouse_child(1315, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<NAV2_WHOLE_DOWN>),
    /* 33 */ mouse_child(1315, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<NAV2_WHOLE_UP>),
    /* 34 */ mouse_child(1340, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<NAV2_FRACTION_DOWN>),
    /* 35 */ mouse_child(1340, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<NAV2_FRACTION_UP>),
    /* 36 */ mouse_child(390, 20, 10, 10, CURSOR_HAND, CLICK, adf_ident_click),
    /* 37 */ mouse_child(375, 30, 10, 20, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<ADF_DIGITS_1>),
    /* 38 */ mouse_child(390, 30, 10, 20, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<ADF_DIGITS_2>),
    /* 39 */ mouse_child(405, 30, 10, 20, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<ADF_DIGITS_3>),
    /* 40 */ mouse_child(250, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<COM_WHOLE_DOWN>),
    /* 41 */ mouse_child(250, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<COM_WHOLE_UP>),
    /* 42 */ mouse_child(275, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<COM_FRACTION_DOWN>),
    /* 43 */ mouse_child(275, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<COM_FRACTION_UP>),
    /* 44 */ mouse_child(1415, 40, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<TRANSPONDER_DIGIT_1>),  // parked
    /* 45 */ mouse_child(1415, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<TRANSPONDER_DIGIT_2>),
    /* 46 */ mouse_child(1440, 40, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<TRANSPONDER_DIGIT_3>),
    /* 47 */ mouse_child(1440, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<TRANSPONDER_DIGIT_4>),
    /* 48 */ mouse_child(-2, 15, 14, 40, CURSOR_HAND, CLICK, ice_light_click),
    /* 49 */ mouse_child(20, 15, 14, 40, CURSOR_HAND, CLICK, cockpit_light_click),
    /* 50 */ mouse_child(43, 15, 14, 20, CURSOR_HAND, CLICK, landing_lights_up_click),
    /* 51 */ mouse_child(43, 35, 14, 20, CURSOR_HAND, CLICK, landing_lights_down_click),
    /* 52 */ mouse_child(66, 15, 14, 20, CURSOR_HAND, CLICK, landing_lights_up_click),
    /* 53 */ mouse_child(66, 35, 14, 20, CURSOR_HAND, CLICK, landing_lights_down_click),
    /* 54 */ mouse_child(90, 15, 14, 20, CURSOR_HAND, CLICK, beacon_up_click),
    /* 55 */ mouse_child(90, 35, 14, 20, CURSOR_HAND, CLICK, beacon_down_click),
    /* 56 */ mouse_child(117, 15, 14, 40, CURSOR_HAND, CLICK, nav_lights_click),
    /* 57 */ mouse_child(155, 15, 14, 40, CURSOR_HAND, CLICK, battery_click),
    /* 58 */ mouse_child(181, 15, 14, 30, CURSOR_HAND, CLICK, generators_click),
    /* 59 */ mouse_child(210, 15, 14, 30, CURSOR_HAND, CLICK, generators_click),
    /* 60 */ mouse_child(881, 5, 14, 20, CURSOR_HAND, CLICK, prime_up_click),
    /* 61 */ mouse_child(881, 27, 14, 10, CURSOR_HAND, CLICK, prime_centre_click),
    /* 62 */ mouse_child(881, 40, 14, 20, CURSOR_HAND, CLICK, prime_down_click),
    /* 63 */ mouse_child(908, 5, 14, 20, CURSOR_HAND, CLICK, start_up_click),
    /* 64 */ mouse_child(908, 27, 14, 10, CURSOR_HAND, CLICK, start_centre_click),
    /* 65 */ mouse_child(908, 40, 14, 20, CURSOR_HAND, CLICK, start_down_click),
    /* 66 */ mouse_child(938, 5, 14, 20, CURSOR_HAND, CLICK, vib_up_click),
    /* 67 */ mouse_child(938, 27, 14, 10, CURSOR_HAND, CLICK, vib_centre_click),
    /* 68 */ mouse_child(938, 40, 14, 20, CURSOR_HAND, CLICK, vib_down_click),
    /* 69 */ mouse_child(967, 15, 14, 20, CURSOR_HAND, CLICK, fuel_pump_left_upper_click),
    /* 70 */ mouse_child(967, 35, 14, 20, CURSOR_HAND, CLICK, fuel_pump_left_lower_click),
    /* 71 */ mouse_child(992, 15, 14, 20, CURSOR_HAND, CLICK, fuel_pump_right_upper_click),
    /* 72 */ mouse_child(992, 35, 14, 20, CURSOR_HAND, CLICK, fuel_pump_right_lower_click),
    /* 73 */ mouse_child(1017, 20, 14, 20, CURSOR_HAND, CLICK, blower_left_click),
    /* 74 */ mouse_end_parent(),
    /* 75 */ mouse_end(),
};

// Joins the two tables of this file to the install, update and kill functions shared by the
// overhead panels. The host is given just the root element, and the rest is reached through child
// lists: overhead_root, lit_labels, compass_holder, then the two cards. A row that no parent lists
// is therefore not part of the gauge, even though it compiles.
GAUGE_MODULE("Korvan-Tessal-Captains-Overhead-2k-v1s", 140, overhead_root, mouse_areas,
             .install = overhead_install, .update = overhead_update, .kill = overhead_kill);
