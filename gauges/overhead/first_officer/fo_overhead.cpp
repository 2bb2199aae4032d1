// "Korvan-Tessal-FO-Overhead-2k-v1s": the right part of the overhead strip, seen from the right
// seat. It repeats the middle of the strip (annunciator, red push-buttons, the shared magneto
// group, engine start and fuel) about 440 pixels further left than the captain's panel, and adds
// BLOWERS, PITOT HEAT, OIL DILUTE, VHF NAV 2, the transponder, RADIO MASTER, the SIGNS, SMOKE and
// the panel and cockpit lights. The captain's radio heads are parked out of sight on the right.
// Every switch but the magneto group is this panel's own.
#include "gauges/overhead/common/displays.h"
#include "gauges/overhead/common/element_rows.h"
#include "gauges/overhead/common/magneto.h"
#include "gauges/overhead/common/overhead.h"
#include "lighting.h"
#include "sound/sound_player.h"

using namespace overhead;
using namespace rows;

// Eight is also the number of distinct recordings this module plays: the six in overhead_sounds
// and the two cabin-sign chimes. Adding a ninth recording number means looking at this figure too.
SOUND_CACHE_CAPACITY(8);
// The shared click functions in switches.cpp and magneto.cpp reach this panel's recordings through
// these members, so they hold no sound numbers themselves. A const object at namespace scope is
// private to its file by default; the extern declaration in overhead.h is what lets those two
// files link to it. Designated initialisers must keep the order of the struct's members.
const OverheadSounds overhead_sounds = {
    .click = 9001, .lever = 9101, .radio_tick = 9201, .starter = 9301, .fuel_pump = 9401, .master_bar_pulled = 9501};
// Kept out of OverheadSounds because only the two sign switches below use them; they go straight
// to toggle_click as its sound argument.
constexpr int32_t SMOKE_SIGN_CHIME = 9601, SEAT_SIGN_CHIME = 9701;

// This style and the next serve one row each, 42 and 44.
constexpr TextStyle ADF_TEXT{{22, 10}, "Courier New", 0, 3};
constexpr TextStyle TRANSPONDER_TEXT{{34, 10}, "Arial", CENTRED, 4};

// [SECTION] Elements, in drawing order (the parent of each is the row that lists it as a child)

extern ELEMENT_STATIC_IMAGE overhead_root, compass_holder;
// Parents stand above their children in the table, so a row names elements that are defined
// further down and needs them declared first. Elements that the shared code also works on are
// declared in overhead.h; this list adds the ones that only this file names. A new row needs a
// declaration in one place or the other before a parent can list it.
extern ELEMENT_MOVING_IMAGE night_compass_card, day_compass_card;
// The six lamps sit side by side at y 3, from AUTO at x 2 to HDG at x 121, which ends at x 142.
// The TEST picture of row 5 starts at x 2 and is 152 wide, so it reaches x 154 and spans them all.
// Moving a lamp means checking it against that picture.
extern ELEMENT_ICON loc_lamp, app_lamp, nav_lamp, alt_lamp, hdg_lamp, auto_lamp;
// The root picture is 1023 wide, so the ADF lamp at x 1396 and the NAV 1 lamp at x 1333 fall
// outside it; only the NAV 2 lamp, at x 740, lies on the panel.
extern ELEMENT_ICON adf_ident_lamp, nav2_ident_lamp, nav1_ident_lamp;
// The rows of these five have an empty var() and no callback: the number that a click writes into
// source_var is the picture shown. For the four TOGGLE icons 0 is lever down, but RADIO_MASTER is
// drawn the other way round, with 0 as lever up.
extern ELEMENT_ICON panel_lights_switch, smoke_system_switch, seat_sign_switch, smoke_sign_switch, radio_master_switch;
// The two pairs behave differently: the oil-dilute switches flip independently, while the
// pitot-heat switches share one state and move together.
extern ELEMENT_ICON oil_dilute_right_switch, oil_dilute_left_switch, pitot_heat_right_switch, pitot_heat_left_switch;
// Only the right blower is declared here, since the left one is worked by blower_left_click in
// switches.cpp and so belongs to overhead.h.
extern ELEMENT_ICON blower_right_switch, reply_lamp;

/*  0 */ ELEMENT_STATIC_IMAGE overhead_root = static_image(ROOT, {0, 0}, TRANSPARENT, children<lit_labels>);
/*  1 */ ELEMENT_ICON lit_labels = icon(LIT_LABELS, 1, {0, 0}, LIT, var(PANEL_LIGHTS), night_face_cb, children<compass_holder>);
/*  2 */ ELEMENT_STATIC_IMAGE compass_holder = static_image(COMPASS_HOLDER, {250, 134}, TRANSPARENT, children<night_compass_card, day_compass_card>);
/*  3 */ ELEMENT_MOVING_IMAGE night_compass_card = compass_card(NIGHT_COMPASS, {270, 175}, LIT,
             children<nav1_frequency_display, nav2_frequency_display, adf_frequency_display, com_frequency_display, transponder_display>, compass_failures);
/*  4 */ ELEMENT_STRING nav1_frequency_display = display({1313, 10}, {NAV1_FREQUENCY}, nav1_frequency_text_cb, FREQUENCY_TEXT, nav1_highlights, children<annunciator_test>, display_failures);
/*  5 */ ELEMENT_ICON annunciator_test = icon(ANNUNCIATOR_TEST, 2, {2, 3}, LIT, var(), nullptr, children<loc_lamp>);
/*  6 */ ELEMENT_ICON loc_lamp = icon(LOC_LAMP, 3, {99, 3}, LIT, var(AP_LOCALIZER_HOLD), ap_nav_lamp_cb, children<app_lamp>, display_failures);
/*  7 */ ELEMENT_ICON app_lamp = icon(APP_LAMP, 3, {77, 3}, LIT, var(AP_APPROACH_HOLD), ap_approach_lamp_cb, children<nav_lamp>, display_failures);
/*  8 */ ELEMENT_ICON nav_lamp = icon(NAV_LAMP, 3, {55, 3}, LIT, var(AP_NAV_HOLD), ap_nav_lamp_cb, children<alt_lamp>, display_failures);
/*  9 */ ELEMENT_ICON alt_lamp = icon(ALT_LAMP, 3, {33, 3}, LIT, var(AP_ALTITUDE_HOLD), ap_altitude_lamp_cb, children<hdg_lamp>, display_failures);
/* 10 */ ELEMENT_ICON hdg_lamp = icon(HDG_LAMP, 3, {121, 3}, LIT, var(AP_HEADING_HOLD), ap_heading_lamp_cb, children<auto_lamp>, display_failures);
/* 11 */ ELEMENT_ICON auto_lamp = icon(AUTO_LAMP, 3, {2, 3}, LIT, var(AP_ENGAGED), ap_master_lamp_cb,
             children<heading_display, altitude_display, vertical_speed_display>, display_failures);
/* 12 */ ELEMENT_STRING heading_display = display({118, 36}, {AP_HEADING_SETTING}, ap_heading_text_cb, HEADING_TEXT, nullptr, children<master_bar>, display_failures, HEADING_SPECIAL);
/* 13 */ ELEMENT_ICON master_bar = icon(MASTER_BAR, 2, {280, -3}, DAY, var(), master_bar_picture_cb, children<right_magneto_lever>, magneto_failures);
/* 14 */ ELEMENT_ICON right_magneto_lever = icon(RIGHT_MAGNETO, 4, {299, 30}, DAY, var(), right_magneto_picture_cb, children<left_magneto_lever>, magneto_failures);
/* 15 */ ELEMENT_ICON left_magneto_lever = icon(LEFT_MAGNETO, 4, {213, 29}, DAY, var(), left_magneto_picture_cb, children<right_push_button>, magneto_failures);
/* 16 */ ELEMENT_ICON right_push_button = icon(PUSH_BUTTON, 2, {370, -2}, DAY, var(), push_button_picture_cb, children<left_push_button>);
/* 17 */ ELEMENT_ICON left_push_button = icon(PUSH_BUTTON, 2, {158, -2}, DAY, var(), push_button_picture_cb, children<adf_ident_lamp>);
/* 18 */ ELEMENT_ICON adf_ident_lamp = icon(IDENT_LAMP, 2, {1396, 23}, LIT, var(ADF_IDENT), ident_lamp_cb, children<nav2_ident_lamp>, display_failures);
/* 19 */ ELEMENT_ICON nav2_ident_lamp = icon(IDENT_LAMP, 2, {740, 23}, LIT, var(NAV2_IDENT), ident_lamp_cb, children<nav1_ident_lamp>, display_failures);
/* 20 */ ELEMENT_ICON nav1_ident_lamp = icon(IDENT_LAMP, 2, {1333, 23}, LIT, var(NAV1_IDENT), ident_lamp_cb, children<cockpit_light_switch>, display_failures);
/* 21 */ ELEMENT_ICON cockpit_light_switch = icon(TOGGLE, 2, {1001, 24}, DAY, var(), nullptr, children<panel_lights_switch>);
/* 22 */ ELEMENT_ICON panel_lights_switch = icon(TOGGLE, 2, {971, 24}, DAY, var(), nullptr, children<smoke_system_switch>);
/* 23 */ ELEMENT_ICON smoke_system_switch = icon(TOGGLE, 2, {942, 24}, DAY, var(), nullptr, children<seat_sign_switch>);
/* 24 */ ELEMENT_ICON seat_sign_switch = icon(TOGGLE, 2, {912, 24}, DAY, var(), nullptr, children<smoke_sign_switch>);
/* 25 */ ELEMENT_ICON smoke_sign_switch = icon(TOGGLE, 2, {882, 24}, DAY, var(), nullptr, children<radio_master_switch>);
/* 26 */ ELEMENT_ICON radio_master_switch = icon(RADIO_MASTER, 2, {852, 24}, DAY, var(), nullptr, children<oil_dilute_right_switch>);
/* 27 */ ELEMENT_ICON oil_dilute_right_switch = icon(TOGGLE, 2, {691, 22}, DAY, var(), nullptr, children<oil_dilute_left_switch>);
/* 28 */ ELEMENT_ICON oil_dilute_left_switch = icon(TOGGLE, 2, {669, 22}, DAY, var(), nullptr, children<pitot_heat_right_switch>);
/* 29 */ ELEMENT_ICON pitot_heat_right_switch = icon(TOGGLE, 2, {647, 22}, DAY, var(), nullptr, children<pitot_heat_left_switch>);
/* 30 */ ELEMENT_ICON pitot_heat_left_switch = icon(TOGGLE, 2, {625, 22}, DAY, var(), nullptr, children<blower_right_switch>);
/* 31 */ ELEMENT_ICON blower_right_switch = icon(BLOWER, 2, {601, 18}, DAY, var(), nullptr, children<blower_left_switch>);
/* 32 */ ELEMENT_ICON blower_left_switch = icon(BLOWER, 2, {577, 18}, DAY, var(), nullptr, children<fuel_pump_right_switch>);
/* 33 */ ELEMENT_ICON fuel_pump_right_switch = icon(FUEL_PUMP, 2, {550, 20}, DAY, var(), nullptr, children<fuel_pump_left_switch>);
/* 34 */ ELEMENT_ICON fuel_pump_left_switch = icon(FUEL_PUMP, 2, {525, 20}, DAY, var(), nullptr, children<vib_switch>);
/* 35 */ ELEMENT_ICON vib_switch = icon(THREE_WAY, 3, {496, 20}, DAY, var(), nullptr, children<start_switch>);
/* 36 */ ELEMENT_ICON start_switch = icon(THREE_WAY, 3, {466, 20}, DAY, var(), nullptr, children<prime_switch>);
/* 37 */ ELEMENT_ICON prime_switch = icon(THREE_WAY, 3, {439, 20}, DAY, var(), nullptr, children<reply_lamp>);
/* 38 */ ELEMENT_ICON reply_lamp = icon(REPLY_LAMP, 2, {786, 9}, LIT, var(), nullptr, nullptr);
/* 39 */ ELEMENT_STRING altitude_display = display({27, 36}, {AP_ALTITUDE_SETTING, PRESSURE_UNITS}, ap_altitude_text_cb, SETTING_TEXT, nullptr, nullptr, display_failures, ALTITUDE_SPECIAL);
/* 40 */ ELEMENT_STRING vertical_speed_display = display({71, 36}, {AP_VERTICAL_SPEED_SETTING}, ap_vertical_speed_text_cb, SETTING_TEXT, nullptr, nullptr, display_failures);
/* 41 */ ELEMENT_STRING nav2_frequency_display = display({720, 10}, {NAV2_FREQUENCY}, nav2_frequency_text_cb, FREQUENCY_TEXT, nav2_highlights, nullptr, display_failures);
/* 42 */ ELEMENT_STRING adf_frequency_display = display({1388, 10}, {ADF_FREQUENCY, ADF_EXTENDED, ADF_EXTENSION}, adf_frequency_text_cb, ADF_TEXT, adf_highlights, nullptr, display_failures);
/* 43 */ ELEMENT_STRING com_frequency_display = display({1249, 10}, {COM_FREQUENCY}, com_frequency_text_cb, FREQUENCY_TEXT, com_highlights, nullptr, display_failures);
/* 44 */ ELEMENT_STRING transponder_display = display({797, 10}, {TRANSPONDER_CODE}, transponder_text_cb, TRANSPONDER_TEXT, transponder_highlights, nullptr, display_failures);
/* 45 */ ELEMENT_MOVING_IMAGE day_compass_card = compass_card(DAY_COMPASS, {270, 175}, DAY, nullptr, compass_failures);

// The day and night cards lie on the same spot, {270, 175}, but are not interchangeable in the
// tree: the day card is a leaf, while the night card is the ancestor of rows 4 to 44. The address
// of a static object's member is a constant, so both pointers are valid before any run-time
// initialisation.
ELEMENT_HEADER* const compass_day_card = &day_compass_card.header;
ELEMENT_HEADER* const compass_night_card = &night_compass_card.header;

// [SECTION] This panel's own switches

namespace {

// On and off are separate events, so sending the same one twice repeats a request instead of
// reversing it. That is what allows two_way_click to send on every click.
constexpr uint32_t PITOT_HEAT_ON = 0x10218, PITOT_HEAT_OFF = 0x10219;
// One event serves both directions, unlike the pairs around it, so the number of times it is sent
// matters.
constexpr uint32_t RADIO_MASTER_TOGGLE = 0x10174;
// These belong to the SMOKE system switch at x 942. The smoke sign at x 882 is a different switch,
// which sends no event.
constexpr uint32_t SMOKE_SYSTEM_ON = 0x10201, SMOKE_SYSTEM_OFF = 0x10202;
constexpr uint32_t PANEL_LIGHTS_ON = 0x10208, PANEL_LIGHTS_OFF = 0x10209;

// Each state is 0 (down, off) or 1 (up, on) and starts at 0 to agree with the icons' first
// picture. It must change only through set_switch_state, which returns early when the state
// already matches: a state changed on its own would leave the picture behind. This one stands for
// both pitot-heat icons.
int32_t pitot_heat_state = 0;
int32_t smoke_system_state = 0;
// Remembers the last side clicked here. The lit labels of row 1 read the simulator's PANEL_LIGHTS
// instead, so lights changed from elsewhere do not move this switch.
int32_t panel_lights_switch_state = 0;

// Switches that only flip their own picture, each with its sound.
BOOL32 toggle_click(int32_t sound, ELEMENT_ICON& icon) {
    // The sound is a parameter because the signs chime where the others click; it plays before the
    // flip and does not depend on the new position.
    click_sound(sound);
    // The icon's own value is the only state: 0 becomes 1, then 1 becomes 2 and wraps to 0. The
    // wrap is an exact comparison with 2.0, so nothing but 0 or 1 may be written into these icons.
    // No event is sent, so the simulator does not learn of the change.
    toggle_switch(icon);
    return false;
}
// The counterpart of blower_left_click in switches.cpp, with the same sound and flip; neither
// blower moves the other.
BOOL32 blower_right_click(PIXPOINT*, uint32_t) { return toggle_click(overhead_sounds.click, blower_right_switch); }
// Each oil-dilute area covers the full height of its switch, 40 pixels, so a click anywhere on it
// flips it and no up or down half is needed.
BOOL32 oil_dilute_left_click(PIXPOINT*, uint32_t) { return toggle_click(overhead_sounds.click, oil_dilute_left_switch); }
BOOL32 oil_dilute_right_click(PIXPOINT*, uint32_t) { return toggle_click(overhead_sounds.click, oil_dilute_right_switch); }
// The cabin signs chime on every click, on and off alike.
BOOL32 smoke_sign_click(PIXPOINT*, uint32_t) { return toggle_click(SMOKE_SIGN_CHIME, smoke_sign_switch); }
BOOL32 seat_sign_click(PIXPOINT*, uint32_t) { return toggle_click(SEAT_SIGN_CHIME, seat_sign_switch); }
// IDENT and TEST both flip the reply lamp; nothing else touches it.
BOOL32 transponder_reply_lamp_click(PIXPOINT*, uint32_t) { return toggle_click(overhead_sounds.click, reply_lamp); }

// A two-position switch with an event for each side; the picture moves on a change of state.
BOOL32 two_way_click(uint32_t event_id, int32_t& state, int32_t to, std::initializer_list<ELEMENT_ICON*> icons) {
    // Sound and event come before the state is looked at, so a click on the side already selected
    // is still heard and still sent.
    click_sound(overhead_sounds.click);
    send_event(event_id);
    // `to` serves both as the new state and as the picture number, which works only because
    // picture 0 is down and picture 1 is up. From state 0, a click with `to` 1 stores 1 and writes
    // 1.0 into each listed icon; a second such click changes nothing here. The red push-buttons
    // cannot use this, as their pressed state is 2 and their pressed picture 1.
    set_switch_state(state, to, icons, to);
    return false;
}
// Either PITOT HEAT switch moves both.
BOOL32 pitot_heat_up_click(PIXPOINT*, uint32_t) {
    // Areas 65 and 67, the upper halves of both switches, call this same function, so one click
    // sends a single event for the pair. Both icons must be listed: one left out would keep its
    // old picture, and the shared state would then stop later clicks on the same side from
    // correcting it.
    return two_way_click(PITOT_HEAT_ON, pitot_heat_state, 1, {&pitot_heat_left_switch, &pitot_heat_right_switch});
}
BOOL32 pitot_heat_down_click(PIXPOINT*, uint32_t) {
    // Called by areas 66 and 68, the lower halves; it lists the same two icons as the up click so
    // that the pair returns together.
    return two_way_click(PITOT_HEAT_OFF, pitot_heat_state, 0, {&pitot_heat_left_switch, &pitot_heat_right_switch});
}
BOOL32 smoke_system_up_click(PIXPOINT*, uint32_t) {
    // The upper half of the switch, y 15 to 35; the lower half, y 35 to 55, belongs to the down
    // click, and the two areas meet without overlapping.
    return two_way_click(SMOKE_SYSTEM_ON, smoke_system_state, 1, {&smoke_system_switch});
}
BOOL32 smoke_system_down_click(PIXPOINT*, uint32_t) {
    return two_way_click(SMOKE_SYSTEM_OFF, smoke_system_state, 0, {&smoke_system_switch});
}
BOOL32 panel_lights_up_click(PIXPOINT*, uint32_t) {
    // Moves only the lever. The labels' lighting comes from PANEL_LIGHTS through row 1's callback,
    // not from this picture.
    return two_way_click(PANEL_LIGHTS_ON, panel_lights_switch_state, 1, {&panel_lights_switch});
}
BOOL32 panel_lights_down_click(PIXPOINT*, uint32_t) {
    return two_way_click(PANEL_LIGHTS_OFF, panel_lights_switch_state, 0, {&panel_lights_switch});
}

// Starts up (picture 0); the first click sends the event and puts it down.
BOOL32 radio_master_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    // Sent once a click, in both directions. A second send, or a click that skipped it, would put
    // the lever out of step with the simulator.
    send_event(RADIO_MASTER_TOGGLE);
    // The picture counts clicks and is not read back: 0 (up) becomes 1 (down), and the next click
    // returns it to 0. A toggle sent from elsewhere therefore leaves this lever where it was.
    toggle_switch(radio_master_switch);
    return false;
}

}  // namespace

// On this panel pressing the left button sends its event once more when it goes in.
BOOL32 left_push_button_in_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    // This send is unconditional, so clicking a button that is already in still sends the event
    // once.
    send_event(overhead_event::LEFT_BUTTON_IN);
    // Tested here because set_switch_state does not report whether it changed anything, and after
    // it has run the state reads BUTTON_PRESSED either way. This is also why push_button_click is
    // not enough for this button.
    if (left_push_button_state != BUTTON_PRESSED) {
        // The state becomes 2 but the picture becomes 1, the second of the button's two pictures;
        // the two numberings must not be mixed up.
        set_switch_state(left_push_button_state, BUTTON_PRESSED, {&left_push_button}, 1.0);
        // The first press from the out position thus sends the event twice and a repeated press
        // once. left_push_button_out_click sets the state back to BUTTON_OUT, after which the next
        // press sends two again.
        send_event(overhead_event::LEFT_BUTTON_IN);
    }
    return false;
}

// This panel has no battery switch: its engine start does not ask for one.
bool engine_start_power_ok() { return true; }

// [SECTION] Mouse areas, in list order

using namespace overhead_event;

// Positions are literals, as in the element table, so moving an icon means moving its areas by
// hand: the left fuel pump is drawn at x 525 and its two areas start at x 527, split at y 35. Rows
// 13 to 18 pass an event number and no function, so they play none of this module's sounds; the
// radio rows use radio_knob_click, which ticks and then sends. Children must stay between the
// parent row and mouse_end_parent, with mouse_end last.
MOUSERECT mouse_areas[] = {
    /*  0 */ mouse_parent(0, 0, 0, 0),
    /*  1 */ mouse_child(160, 0, 50, 25, CURSOR_LEFTARROW, CLICK, left_push_button_out_click),
    /*  2 */ mouse_child(160, 25, 50, 25, CURSOR_RIGHTARROW, CLICK, left_push_button_in_click),
    /*  3 */ mouse_child(370, 0, 50, 25, CURSOR_LEFTARROW, CLICK, right_push_button_out_click),
    /*  4 */ mouse_child(370, 25, 50, 25, CURSOR_RIGHTARROW, CLICK, right_push_button_in_click),
    /*  5 */ mouse_child(215, 30, 30, 28, CURSOR_HAND, CLICK, left_magneto_forward_click),
    /*  6 */ mouse_child(250, 60, 30, 18, CURSOR_HAND, CLICK, left_magneto_back_click),
    /*  7 */ mouse_child(330, 30, 30, 28, CURSOR_HAND, CLICK, right_magneto_forward_click),
    /*  8 */ mouse_child(295, 60, 30, 18, CURSOR_HAND, CLICK, right_magneto_back_click),
    /*  9 */ mouse_child(285, 25, 10, 18, CURSOR_HAND, CLICK, master_bar_down_click),
    /* 10 */ mouse_child(285, 5, 10, 13, CURSOR_HAND, CLICK, master_bar_up_click),
    /* 11 */ mouse_child(258, 10, 15, 15, CURSOR_HAND, CLICK, left_start_spot_click),
    /* 12 */ mouse_child(303, 10, 15, 15, CURSOR_HAND, CLICK, right_start_spot_click),
    /* 13 */ mouse_child(110, 50, 18, 15, CURSOR_DOWNARROW, CLICK_REPEAT, nullptr, HEADING_DOWN),
    /* 14 */ mouse_child(135, 50, 18, 15, CURSOR_UPARROW, CLICK_REPEAT, nullptr, HEADING_UP),
    /* 15 */ mouse_child(27, 50, 18, 15, CURSOR_DOWNARROW, CLICK_REPEAT, nullptr, ALTITUDE_DOWN),
    /* 16 */ mouse_child(50, 50, 18, 15, CURSOR_UPARROW, CLICK_REPEAT, nullptr, ALTITUDE_UP),
    /* 17 */ mouse_child(70, 50, 18, 15, CURSOR_DOWNARROW, CLICK_REPEAT, nullptr, VERTICAL_SPEED_DOWN),
    /* 18 */ mouse_child(95, 50, 18, 15, CURSOR_UPARROW, CLICK_REPEAT, nullptr, VERTICAL_SPEED_UP),
    /* 19 */ mouse_child(2, 3, 28, 22, CURSOR_HAND, CLICK, ap_master_button_click),
    /* 20 */ mouse_child(121, 3, 20, 22, CURSOR_HAND, CLICK, ap_heading_button_click),
    /* 21 */ mouse_child(32, 3, 20, 22, CURSOR_HAND, CLICK, ap_altitude_button_click),
    /* 22 */ mouse_child(55, 3, 20, 22, CURSOR_HAND, CLICK, ap_nav_button_click),
    /* 23 */ mouse_child(77, 3, 20, 22, CURSOR_HAND, CLICK, ap_approach_button_click),
    /* 24 */ mouse_child(100, 3, 20, 22, CURSOR_HAND, CLICK, ap_localizer_button_click),
    /* 25 */ mouse_child(5, 27, 18, 18, CURSOR_HAND, CLICK, annunciator_test_click),
    /* 26 */ mouse_child(332, 20, 10, 10, CURSOR_HAND, CLICK, nav1_ident_click),  // on the panel, its radio parked
    /* 27 */ mouse_child(1315, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<NAV1_WHOLE_DOWN>),  // parked
    /* 28 */ mouse_child(1315, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<NAV1_WHOLE_UP>),
    /* 29 */ mouse_child(1340, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<NAV1_FRACTION_DOWN>),
    /* 30 */ mouse_child(1340, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<NAV1_FRACTION_UP>),
    /* 31 */ mouse_child(739, 20, 10, 10, CURSOR_HAND, CLICK, nav2_ident_click),
    /* 32 */ mouse_child(720, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<NAV2_WHOLE_DOWN>),
    /* 33 */ mouse_child(720, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<NAV2_WHOLE_UP>),
    /* 34 */ mouse_child(745, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<NAV2_FRACTION_DOWN>),
    /* 35 */ mouse_child(745, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<NAV2_FRACTION_UP>),
    /* 36 */ mouse_child(1390, 20, 10, 10, CURSOR_HAND, CLICK, adf_ident_click),  // parked
    /* 37 */ mouse_child(1375, 30, 10, 20, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<ADF_DIGITS_1>),
    /* 38 */ mouse_child(1390, 30, 10, 20, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<ADF_DIGITS_2>),
    /* 39 */ mouse_child(1405, 30, 10, 20, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<ADF_DIGITS_3>),
    /* 40 */ mouse_child(1250, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<COM_WHOLE_DOWN>),
    /* 41 */ mouse_child(1250, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<COM_WHOLE_UP>),
    /* 42 */ mouse_child(1275, 40, 15, 10, CURSOR_DOWNARROW, CLICK_REPEAT, radio_knob_click<COM_FRACTION_DOWN>),
    /* 43 */ mouse_child(1275, 30, 15, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<COM_FRACTION_UP>),
    /* 44 */ mouse_child(820, 50, 15, 15, CURSOR_HAND, CLICK, transponder_reply_lamp_click),  // TEST
    /* 45 */ mouse_child(780, 50, 15, 15, CURSOR_HAND, CLICK, transponder_reply_lamp_click),  // IDENT
    /* 46 */ mouse_child(780, 30, 10, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<TRANSPONDER_DIGIT_1>),
    /* 47 */ mouse_child(795, 30, 10, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<TRANSPONDER_DIGIT_2>),
    /* 48 */ mouse_child(815, 30, 10, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<TRANSPONDER_DIGIT_3>),
    /* 49 */ mouse_child(830, 30, 10, 10, CURSOR_UPARROW, CLICK_REPEAT, radio_knob_click<TRANSPONDER_DIGIT_4>),
    /* 50 */ mouse_child(441, 5, 14, 20, CURSOR_HAND, CLICK, prime_up_click),
    /* 51 */ mouse_child(441, 27, 14, 10, CURSOR_HAND, CLICK, prime_centre_click),
    /* 52 */ mouse_child(441, 40, 14, 20, CURSOR_HAND, CLICK, prime_down_click),
    /* 53 */ mouse_child(468, 5, 14, 20, CURSOR_HAND, CLICK, start_up_click),
    /* 54 */ mouse_child(468, 27, 14, 10, CURSOR_HAND, CLICK, start_centre_click),
    /* 55 */ mouse_child(468, 40, 14, 20, CURSOR_HAND, CLICK, start_down_click),
    /* 56 */ mouse_child(498, 5, 14, 20, CURSOR_HAND, CLICK, vib_up_click),
    /* 57 */ mouse_child(498, 27, 14, 10, CURSOR_HAND, CLICK, vib_centre_click),
    /* 58 */ mouse_child(498, 40, 14, 20, CURSOR_HAND, CLICK, vib_down_click),
    /* 59 */ mouse_child(527, 15, 14, 20, CURSOR_HAND, CLICK, fuel_pump_left_upper_click),
    /* 60 */ mouse_child(527, 35, 14, 20, CURSOR_HAND, CLICK, fuel_pump_left_lower_click),
    /* 61 */ mouse_child(552, 15, 14, 20, CURSOR_HAND, CLICK, fuel_pump_right_upper_click),
    /* 62 */ mouse_child(552, 35, 14, 20, CURSOR_HAND, CLICK, fuel_pump_right_lower_click),
    /* 63 */ mouse_child(577, 15, 14, 40, CURSOR_HAND, CLICK, blower_left_click),
    /* 64 */ mouse_child(601, 15, 14, 40, CURSOR_HAND, CLICK, blower_right_click),
    /* 65 */ mouse_child(625, 15, 14, 20, CURSOR_HAND, CLICK, pitot_heat_up_click),
    /* 66 */ mouse_child(625, 35, 14, 20, CURSOR_HAND, CLICK, pitot_heat_down_click),
    /* 67 */ mouse_child(647, 15, 14, 20, CURSOR_HAND, CLICK, pitot_heat_up_click),
    /* 68 */ mouse_child(647, 35, 14, 20, CURSOR_HAND, CLICK, pitot_heat_down_click),
    /* 69 */ mouse_child(669, 15, 14, 40, CURSOR_HAND, CLICK, oil_dilute_left_click),
    /* 70 */ mouse_child(691, 15, 14, 40, CURSOR_HAND, CLICK, oil_dilute_right_click),
    /* 71 */ mouse_child(852, 15, 14, 40, CURSOR_HAND, CLICK, radio_master_click),
    /* 72 */ mouse_child(882, 15, 14, 40, CURSOR_HAND, CLICK, smoke_sign_click),
    /* 73 */ mouse_child(912, 15, 14, 40, CURSOR_HAND, CLICK, seat_sign_click),
    /* 74 */ mouse_child(942, 15, 14, 20, CURSOR_HAND, CLICK, smoke_system_up_click),
    /* 75 */ mouse_child(942, 35, 14, 20, CURSOR_HAND, CLICK, smoke_system_down_click),
    /* 76 */ mouse_child(971, 15, 14, 20, CURSOR_HAND, CLICK, panel_lights_up_click),
    /* 77 */ mouse_child(971, 35, 14, 20, CURSOR_HAND, CLICK, panel_lights_down_click),
    /* 78 */ mouse_child(1001, 15, 14, 20, CURSOR_HAND, CLICK, cockpit_light_click),
    /* 79 */ mouse_end_parent(),
    /* 80 */ mouse_end(),
};

// Ties this panel's tree and areas to the shared routines in magneto.cpp. Install loads the
// elements and maps the magneto record, each update refreshes the record before the pictures, and
// kill unmaps it. Because the record is shared, a bar pulled on the other panel puts these levers
// at OFF on the next update. If no record could be mapped, the levers show OFF and the bar shows
// down.
GAUGE_MODULE("Korvan-Tessal-FO-Overhead-2k-v1s", 140, overhead_root, mouse_areas,
             .install = overhead_install, .update = overhead_update, .kill = overhead_kill);
