// The switches both overhead panels carry, with the same steps on each panel's own elements.
#include "overhead.h"

#include "sound/sound_player.h"

using namespace overhead_event;

int32_t prime_state = SWITCH_CENTRE, start_state = SWITCH_CENTRE, vib_state = SWITCH_CENTRE;
int32_t left_push_button_state = BUTTON_OUT, right_push_button_state = BUTTON_OUT;
bool lit_labels_state = false;

void toggle_switch(ELEMENT_ICON& icon) {
    double& value = icon.source_var.var_value.n;
    value += 1.0;
    if (value == 2.0) value = 0.0;
}

void set_switch_state(int32_t& current, int32_t state, std::initializer_list<ELEMENT_ICON*> icons, double picture) {
    if (current == state) return;
    current = state;
    for (ELEMENT_ICON* icon : icons) icon->source_var.var_value.n = picture;
}

void click_sound(int32_t number) { play_sound(number); }

void send_event(uint32_t event_id) { trigger_key_event(event_id, 0); }

// [SECTION] PRIME, START and VIB

static void set_three_way(int32_t& state, int32_t position, ELEMENT_ICON& icon) {
    set_switch_state(state, position, {&icon}, double(position));
}

BOOL32 prime_up_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    send_event(PRIME_LEFT);
    set_three_way(prime_state, SWITCH_UP, prime_switch);
    return false;
}
BOOL32 prime_centre_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    send_event(PRIME_OFF);
    set_three_way(prime_state, SWITCH_CENTRE, prime_switch);
    return false;
}
BOOL32 prime_down_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    send_event(PRIME_RIGHT);
    set_three_way(prime_state, SWITCH_DOWN, prime_switch);
    return false;
}

// START only stands ready: the engine start is VIB's event.
BOOL32 start_up_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.starter);
    set_three_way(start_state, SWITCH_UP, start_switch);
    return false;
}
BOOL32 start_centre_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    set_three_way(start_state, SWITCH_CENTRE, start_switch);
    return false;
}
BOOL32 start_down_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.starter);
    set_three_way(start_state, SWITCH_DOWN, start_switch);
    return false;
}

// The interlock: PRIME and START to the engine's side, the master bar up (its picture's last
// reading), that side's fuel pump on and the panel's own power condition. Exact comparisons: the
// switches hold whole picture numbers.
static bool engine_start_ready(int32_t side, const ELEMENT_ICON& fuel_pump) {
    return switch_value(prime_switch) == double(side) && switch_value(start_switch) == double(side) &&
           switch_value(master_bar) == 0.0 && switch_value(fuel_pump) == 1.0 && engine_start_power_ok();
}

BOOL32 vib_up_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    if (engine_start_ready(SWITCH_UP, fuel_pump_left_switch)) send_event(ENGINE_START_LEFT);
    set_three_way(vib_state, SWITCH_UP, vib_switch);
    return false;
}
BOOL32 vib_centre_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    set_three_way(vib_state, SWITCH_CENTRE, vib_switch);
    return false;
}
BOOL32 vib_down_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    if (engine_start_ready(SWITCH_DOWN, fuel_pump_right_switch)) send_event(ENGINE_START_RIGHT);
    set_three_way(vib_state, SWITCH_DOWN, vib_switch);
    return false;
}

// [SECTION] FUEL PUMPS and BLOWERS: both halves of a pump switch toggle it; the upper half
// carries the pump's run-up sound.

static BOOL32 fuel_pump_click(int32_t sound, ELEMENT_ICON& pump, uint32_t event_id) {
    click_sound(sound);
    toggle_switch(pump);
    send_event(event_id);
    return false;
}
BOOL32 fuel_pump_left_upper_click(PIXPOINT*, uint32_t) {
    return fuel_pump_click(overhead_sounds.fuel_pump, fuel_pump_left_switch, FUEL_PUMP_LEFT);
}
BOOL32 fuel_pump_left_lower_click(PIXPOINT*, uint32_t) {
    return fuel_pump_click(overhead_sounds.click, fuel_pump_left_switch, FUEL_PUMP_LEFT);
}
BOOL32 fuel_pump_right_upper_click(PIXPOINT*, uint32_t) {
    return fuel_pump_click(overhead_sounds.fuel_pump, fuel_pump_right_switch, FUEL_PUMP_RIGHT);
}
BOOL32 fuel_pump_right_lower_click(PIXPOINT*, uint32_t) {
    return fuel_pump_click(overhead_sounds.click, fuel_pump_right_switch, FUEL_PUMP_RIGHT);
}

BOOL32 blower_left_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    toggle_switch(blower_left_switch);
    return false;
}

// [SECTION] Buttons that only send their event

static BOOL32 event_click(uint32_t event_id) {
    click_sound(overhead_sounds.click);
    send_event(event_id);
    return false;
}
BOOL32 nav1_ident_click(PIXPOINT*, uint32_t) { return event_click(NAV1_IDENT); }
BOOL32 nav2_ident_click(PIXPOINT*, uint32_t) { return event_click(NAV2_IDENT); }
BOOL32 adf_ident_click(PIXPOINT*, uint32_t) { return event_click(ADF_IDENT); }
// The autopilot lamps follow the simulator's tokens, not these clicks.
BOOL32 ap_master_button_click(PIXPOINT*, uint32_t) { return event_click(AP_MASTER); }
BOOL32 ap_heading_button_click(PIXPOINT*, uint32_t) { return event_click(AP_HEADING); }
BOOL32 ap_altitude_button_click(PIXPOINT*, uint32_t) { return event_click(AP_ALTITUDE); }
BOOL32 ap_nav_button_click(PIXPOINT*, uint32_t) { return event_click(AP_NAV); }
BOOL32 ap_approach_button_click(PIXPOINT*, uint32_t) { return event_click(AP_APPROACH); }
BOOL32 ap_localizer_button_click(PIXPOINT*, uint32_t) { return event_click(AP_LOCALIZER); }

// [SECTION] Red push-buttons: the event goes out on every click, the picture moves on a change.

BOOL32 push_button_click(uint32_t event_id, int32_t& state, int32_t to, ELEMENT_ICON& button) {
    click_sound(overhead_sounds.click);
    send_event(event_id);
    set_switch_state(state, to, {&button}, to == BUTTON_PRESSED ? 1.0 : 0.0);
    return false;
}
BOOL32 left_push_button_out_click(PIXPOINT*, uint32_t) {
    return push_button_click(LEFT_BUTTON_OUT, left_push_button_state, BUTTON_OUT, left_push_button);
}
BOOL32 right_push_button_out_click(PIXPOINT*, uint32_t) {
    return push_button_click(RIGHT_BUTTON_OUT, right_push_button_state, BUTTON_OUT, right_push_button);
}
BOOL32 right_push_button_in_click(PIXPOINT*, uint32_t) {
    return push_button_click(RIGHT_BUTTON_IN, right_push_button_state, BUTTON_PRESSED, right_push_button);
}

// [SECTION] Annunciator TEST and the COCKPIT lights with the lit labels

BOOL32 annunciator_test_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    toggle_switch(annunciator_test);
    return false;
}

// The labels start shown and the state false, so the first click keeps them and the second
// hides them; from then on they show exactly while the switch is up.
BOOL32 cockpit_light_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.click);
    toggle_switch(cockpit_light_switch);
    lit_labels_state = !lit_labels_state;
    show_element(lit_labels, lit_labels_state);
    return false;
}
