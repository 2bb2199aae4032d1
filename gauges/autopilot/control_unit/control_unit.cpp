// "Korvan-ASTRANE-VUVEDAD-2K-v1s": the autopilot control unit. One picture holds the autopilot's
// directional gyro (set card over gyro card), its artificial horizon with bank and pitch indices,
// a suction gauge, the engage knob, three set-point knobs and three sensitivity scales. The knob
// settings live in the shared settings record; the update routine also flies the aircraft
// (servo.cpp).
#include <cmath>

#include "control_unit_art.h"
#include "gauge.h"
#include "lighting.h"
#include "servo.h"
#include "settings_record.h"

using namespace control_unit;

namespace {

// [SECTION] Element tree
//
// A day set (1 background to 15 lubber line) and a night set of the same shape (16 night
// background, then the night twins of 2 to 15). Each element is the only child of the one before,
// but for the background overlay, under which the horizon chain, the suction needle, the engage
// knob and the card chain hang side by side (and likewise for the night overlay). The sensitivity
// scales lie between the background and the overlay, so that they show only in its black windows.

constexpr uint32_t DAY = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT = DAY | IMAGE_USE_BRIGHT;
constexpr uint32_t SET_CARD_INSTRUMENTATION = 0x2;

constexpr uint32_t PANEL_LIGHTS = 0x0a;
constexpr uint32_t PITCH = 0x4e;              // degrees
constexpr uint32_t BANK = 0x50;               // degrees
constexpr uint32_t GYRO_HEADING = 0x54;       // degrees
constexpr uint32_t AUTOPILOT_ENGAGED = 0x67;  // 0 off, 1 on
constexpr uint32_t HEADING_SETTING = 0x6b;    // degrees
constexpr uint32_t SUCTION = 0x161;           // inches of mercury

FAILURE_RECORD attitude_failures[] = {{8, 1}, {0, 0}};
FAILURE_RECORD suction_failures[] = {{4, 2}, {0, 0}};
FAILURE_RECORD gyro_failures[] = {{11, 1}, {0, 0}};

double gyro_card_cb(MODULE_VAR* var);
double set_card_cb(MODULE_VAR* var);
double suction_needle_cb(MODULE_VAR* var);
double pitch_bar_cb(MODULE_VAR* var);
double pitch_index_cb(MODULE_VAR* var);
double horizon_bar_cb(MODULE_VAR* var);
double bank_index_cb(MODULE_VAR* var);
double rudder_scale_cb(MODULE_VAR* var);
double aileron_scale_cb(MODULE_VAR* var);
double elevator_scale_cb(MODULE_VAR* var);

// The list of children: the given elements, in drawing order.
template <auto&... elements>
ELEMENT_HEADER* children[] = {&elements.header..., nullptr};

constexpr ELEMENT_STATIC_IMAGE static_image(unsigned picture, PIXPOINT at, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, picture, at, flags, next)};
}

// No needle has a calibration table or a turn limit: the reading is the angle.
constexpr ELEMENT_NEEDLE needle(unsigned picture, PIXPOINT pivot, PIXPOINT pivot_in_picture, PIXPOINT reference,
                                uint32_t flags, uint32_t token, MODULE_VAR_CB cb, FAILURE_RECORD* failures,
                                ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, pivot, flags, next, failures, pivot_in_picture),
            .source_var = var(token),
            .update_cb = cb,
            .reference = reference,
            .nonlinearity = nullptr,
            .nonlinearity_table_size = 0,
            .max_degrees_per_tick = 0};
}

constexpr ELEMENT_NEEDLE sensitivity_scale(unsigned picture, PIXPOINT pivot, uint32_t flags, MODULE_VAR_CB cb,
                                           ELEMENT_HEADER** next) {
    return needle(picture, pivot, SCALE_PIVOT, {137, 100}, flags, 0, cb, nullptr, next);
}

// Sliders move in y only.
constexpr ELEMENT_SLIDER slider(unsigned picture, PIXPOINT at, uint32_t flags, uint32_t token, MODULE_VAR_CB cb,
                                double scale, FAILURE_RECORD* failures, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_SLIDER, picture, at, flags, next, failures),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .scale_x = 0,
            .reserved = 0,
            .source_var_y = var(token),
            .update_y_cb = cb,
            .scale_y = scale};
}

// The horizon bar: shifted down by the pitch, turned against the bank about the turn point.
constexpr ELEMENT_SPRITE horizon_bar(unsigned picture, uint32_t flags) {
    return {.header = element_header(ELEMENT_TYPE_SPRITE, picture, BAR_MASK_AT, flags, nullptr, attitude_failures,
                                     BAR_TURN_POINT),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .scale_x = 0,
            .source_var_y = var(PITCH),
            .update_y_cb = horizon_bar_cb,
            .scale_y = 65,
            .source_var_0 = var(BANK),
            .update_0_cb = nullptr,
            .scale_0 = -1.0,
            .texture_scale_x = 1.0f,
            .texture_scale_y = 1.0f,
            .host_values = {76, 76}};
}

constexpr ELEMENT_ICON icon(unsigned picture, PIXPOINT at, uint32_t flags, uint32_t token, MODULE_VAR_CB cb,
                            uint32_t count, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_ICON, picture, at, flags, next),
            .source_var = var(token),
            .update_cb = cb,
            .reserved = {},
            .picture_count = count};
}

// Heading cards move in x only, over a 0..360 range.
constexpr ELEMENT_MOVING_IMAGE card(unsigned picture, PIXPOINT window, uint32_t flags, uint32_t special,
                                    uint32_t token, MODULE_VAR_CB cb, FAILURE_RECORD* failures,
                                    ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_MOVING_IMAGE, picture, window, flags, next, failures, {0, 0}, special),
            .source_var_x = var(token),
            .update_x_cb = cb,
            .min_x = 0,
            .max_x = 360,
            .reserved = 0,
            .source_var_y = var(),
            .update_y_cb = nullptr,
            .min_y = 0,
            .max_y = 0};
}

// Leaves first: each element names the ones drawn after it.
// clang-format off
// Night set (16 to 30)
ELEMENT_STATIC_IMAGE  night_lubber_line        = static_image(NIGHT_LUBBER_LINE, LUBBER_LINE_AT, NIGHT, nullptr);
ELEMENT_MOVING_IMAGE  night_gyro_card          = card(NIGHT_GYRO_CARD, GYRO_CARD_WINDOW, NIGHT, 0, GYRO_HEADING, gyro_card_cb, gyro_failures, children<night_lubber_line>);
ELEMENT_MOVING_IMAGE  night_set_card           = card(NIGHT_SET_CARD, SET_CARD_WINDOW, NIGHT, SET_CARD_INSTRUMENTATION, HEADING_SETTING, set_card_cb, nullptr, children<night_gyro_card>);
ELEMENT_ICON          night_engage_knob        = icon(NIGHT_ENGAGE_KNOB_OFF, ENGAGE_KNOB_AT, NIGHT, AUTOPILOT_ENGAGED, nullptr, 2, nullptr);
ELEMENT_NEEDLE        night_suction_needle     = needle(NIGHT_SUCTION_NEEDLE, SUCTION_PIVOT, SUCTION_NEEDLE_PIVOT, {0, 7}, NIGHT, SUCTION, suction_needle_cb, suction_failures, nullptr);
ELEMENT_SPRITE        night_horizon_bar        = horizon_bar(NIGHT_HORIZON_BAR, NIGHT);
ELEMENT_NEEDLE        night_horizon_disc       = needle(NIGHT_HORIZON_DISC, HORIZON_CENTRE, DISC_PIVOT, {40, 0}, NIGHT, BANK, nullptr, attitude_failures, children<night_horizon_bar>);
ELEMENT_NEEDLE        night_bank_index         = needle(NIGHT_BANK_INDEX, HORIZON_CENTRE, BANK_INDEX_PIVOT, {7, 3}, NIGHT, 0, bank_index_cb, nullptr, children<night_horizon_disc>);
ELEMENT_SLIDER        night_pitch_index        = slider(NIGHT_PITCH_INDEX, PITCH_INDEX_AT, NIGHT, 0, pitch_index_cb, -180, nullptr, children<night_bank_index>);
ELEMENT_SLIDER        night_pitch_bar          = slider(NIGHT_PITCH_BAR, PITCH_BAR_AT, NIGHT, PITCH, pitch_bar_cb, 180, attitude_failures, children<night_pitch_index>);
ELEMENT_STATIC_IMAGE  night_background_overlay = static_image(NIGHT_BACKGROUND, {0, 0}, NIGHT, children<night_pitch_bar, night_suction_needle, night_engage_knob, night_set_card>);
ELEMENT_NEEDLE        night_elevator_scale     = sensitivity_scale(NIGHT_SENSITIVITY_SCALE, ELEVATOR_SCALE_AT, NIGHT, elevator_scale_cb, children<night_background_overlay>);
ELEMENT_NEEDLE        night_aileron_scale      = sensitivity_scale(NIGHT_SENSITIVITY_SCALE, AILERON_SCALE_AT, NIGHT, aileron_scale_cb, children<night_elevator_scale>);
ELEMENT_NEEDLE        night_rudder_scale       = sensitivity_scale(NIGHT_SENSITIVITY_SCALE, RUDDER_SCALE_AT, NIGHT, rudder_scale_cb, children<night_aileron_scale>);
ELEMENT_ICON          night_background         = icon(NIGHT_BACKGROUND, {0, 0}, NIGHT, PANEL_LIGHTS, night_face_cb, 1, children<night_rudder_scale>);
// Day set (1 to 15)
ELEMENT_STATIC_IMAGE  lubber_line              = static_image(LUBBER_LINE, LUBBER_LINE_AT, DAY, children<night_background>);
ELEMENT_MOVING_IMAGE  gyro_card                = card(GYRO_CARD, GYRO_CARD_WINDOW, DAY, 0, GYRO_HEADING, gyro_card_cb, gyro_failures, children<lubber_line>);
ELEMENT_MOVING_IMAGE  set_card                 = card(SET_CARD, SET_CARD_WINDOW, DAY, SET_CARD_INSTRUMENTATION, HEADING_SETTING, set_card_cb, nullptr, children<gyro_card>);
ELEMENT_ICON          engage_knob              = icon(ENGAGE_KNOB_OFF, ENGAGE_KNOB_AT, DAY, AUTOPILOT_ENGAGED, nullptr, 2, nullptr);
ELEMENT_NEEDLE        suction_needle           = needle(SUCTION_NEEDLE, SUCTION_PIVOT, SUCTION_NEEDLE_PIVOT, {0, 7}, DAY, SUCTION, suction_needle_cb, suction_failures, nullptr);
ELEMENT_SPRITE        day_horizon_bar          = horizon_bar(HORIZON_BAR, DAY);
ELEMENT_NEEDLE        horizon_disc             = needle(HORIZON_DISC, HORIZON_CENTRE, DISC_PIVOT, {40, 0}, DAY, BANK, nullptr, attitude_failures, children<day_horizon_bar>);
ELEMENT_NEEDLE        bank_index               = needle(BANK_INDEX, HORIZON_CENTRE, BANK_INDEX_PIVOT, {7, 3}, DAY, 0, bank_index_cb, nullptr, children<horizon_disc>);
ELEMENT_SLIDER        pitch_index              = slider(PITCH_INDEX, PITCH_INDEX_AT, DAY, 0, pitch_index_cb, -180, nullptr, children<bank_index>);
ELEMENT_SLIDER        pitch_bar                = slider(PITCH_BAR, PITCH_BAR_AT, DAY, PITCH, pitch_bar_cb, 180, attitude_failures, children<pitch_index>);
ELEMENT_STATIC_IMAGE  background_overlay       = static_image(BACKGROUND, {0, 0}, DAY, children<pitch_bar, suction_needle, engage_knob, set_card>);
ELEMENT_NEEDLE        elevator_scale           = sensitivity_scale(SENSITIVITY_SCALE, ELEVATOR_SCALE_AT, DAY, elevator_scale_cb, children<background_overlay>);
ELEMENT_NEEDLE        aileron_scale            = sensitivity_scale(SENSITIVITY_SCALE, AILERON_SCALE_AT, DAY, aileron_scale_cb, children<elevator_scale>);
ELEMENT_NEEDLE        rudder_scale             = sensitivity_scale(SENSITIVITY_SCALE, RUDDER_SCALE_AT, DAY, rudder_scale_cb, children<aileron_scale>);
ELEMENT_STATIC_IMAGE  background               = static_image(BACKGROUND, {0, 0}, DAY, children<rudder_scale>);
// clang-format on

// [SECTION] Display callbacks
//
// Every callback first swaps the day and night twins it serves, then computes its reading. The
// ball of the gyro is drawn flat through two projections; the degree factor is the one the
// instrument's scales were laid out with, written to 13 decimals.

constexpr double DEGREE = 0.01745329251994;
double far_projection(double a) { return 3.5 * std::sin(a * DEGREE) / (std::cos(a * DEGREE) + 3.5); }
double near_projection(double a) { return 3.5 * std::sin(a * DEGREE) / (3.5 - std::cos(a * DEGREE)); }

double limit(double value, double low, double high) { return value < low ? low : value > high ? high : value; }

// A card at 360 - heading; a heading outside 0..360 (or none at all) parks the card at 0.
double card_position(double heading) {
    double r = 360.0 - heading;
    return r >= 0.0 && r <= 360.0 ? r : 0.0;
}

double gyro_card_cb(MODULE_VAR* var) {
    swap_twins({&lubber_line.header, &gyro_card.header}, {&night_lubber_line.header, &night_gyro_card.header});
    return card_position(var->var_value.n);
}

double set_card_cb(MODULE_VAR* var) {
    swap_twins({&set_card.header}, {&night_set_card.header});
    return card_position(var->var_value.n);
}

// 4 in. Hg straight up; 0 and 8 at -55 and +55 degrees.
double suction_needle_cb(MODULE_VAR* var) {
    swap_twins({&suction_needle.header}, {&night_suction_needle.header});
    return (var->var_value.n - 4) * SUCTION_DEGREES_PER_INCH;
}

double pitch_bar_cb(MODULE_VAR* var) {
    swap_twins({&pitch_bar.header}, {&night_pitch_bar.header});
    return far_projection(limit(var->var_value.n, -20, 20));
}

// The index stands level with the pitch bar when the pitch is minus the setting (half degrees,
// the remainder dropped towards zero). This callback also serves the twins without callbacks of
// their own: the engage knob and the background overlay.
double pitch_index_cb(MODULE_VAR*) {
    swap_twins({&pitch_index.header, &pitch_bar.header, &engage_knob.header, &background_overlay.header},
               {&night_pitch_index.header, &night_pitch_bar.header, &night_engage_knob.header,
                &night_background_overlay.header});
    return settings ? far_projection(read_setting(pitch_setting) / 2) : 0.0;
}

double horizon_bar_cb(MODULE_VAR* var) {
    swap_twins({&day_horizon_bar.header, &horizon_disc.header}, {&night_horizon_bar.header, &night_horizon_disc.header});
    return near_projection(var->var_value.n);
}

// Half the bank setting, less one degree.
double bank_index_cb(MODULE_VAR*) {
    swap_twins({&bank_index.header}, {&night_bank_index.header});
    return settings ? (read_setting(bank_setting) - 2) * 0.5 : 0.0;
}

double sensitivity_reading(const Setting& s) { return settings ? read_setting(s) * SCALE_DEGREES_PER_STEP : 0.0; }

double rudder_scale_cb(MODULE_VAR*) {
    swap_twins({&rudder_scale.header}, {&night_rudder_scale.header});
    return sensitivity_reading(rudder_sensitivity);
}
double aileron_scale_cb(MODULE_VAR*) {
    swap_twins({&aileron_scale.header}, {&night_aileron_scale.header});
    return sensitivity_reading(aileron_sensitivity);
}
double elevator_scale_cb(MODULE_VAR*) {
    swap_twins({&elevator_scale.header}, {&night_elevator_scale.header});
    return sensitivity_reading(elevator_sensitivity);
}

// [SECTION] Mouse areas and engage knob

constexpr uint32_t ENGAGE = 0x10100, DISENGAGE = 0x100ff;  // value 1, whatever the state
// Sent by the host from the areas; the simulator moves the heading setting (token 0x6b).
constexpr uint32_t CAGING_KNOB_LEFT = 0x10156, CAGING_KNOB_RIGHT = 0x10155;
constexpr uint32_t HEADING_SETTING_DOWN = 0x10158, HEADING_SETTING_UP = 0x10157;

BOOL32 engage_on_click(PIXPOINT*, uint32_t) {
    trigger_key_event(ENGAGE, 1);
    return true;
}
BOOL32 engage_off_click(PIXPOINT*, uint32_t) {
    trigger_key_event(DISENGAGE, 1);
    return true;
}

enum : uint32_t {
    HELP_AUTOPILOT = 0xa70c,
    HELP_HEADING_INDICATOR = 0xa005,
    HELP_CAGING_KNOB = 0xa02d,
    HELP_HEADING_SETTING = 0xa037,
    HELP_ATTITUDE_INDICATOR = 0xa004,
    HELP_SUCTION = 0xa036,
    HELP_AUTOPILOT_ENGAGE = 0xa121,
};

constexpr uint32_t CLICK = MOUSE_LEFTSINGLE;
constexpr uint32_t REPEAT = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;
constexpr int32_t UP = CURSOR_UPARROW, DOWN = CURSOR_DOWNARROW, HAND = CURSOR_HAND;

// Child boxes are relative to their parent.
// clang-format off
MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0, HELP_AUTOPILOT),
      mouse_parent(39, 96, 246, 154, HELP_HEADING_INDICATOR),            // directional gyro
      mouse_end_parent(),
      mouse_parent(127, 355, 64, 60, HELP_CAGING_KNOB),
        mouse_child( 0, 0, 30, 60, DOWN, REPEAT, nullptr, CAGING_KNOB_LEFT),
        mouse_child(35, 0, 32, 60, UP,   REPEAT, nullptr, CAGING_KNOB_RIGHT),
      mouse_end_parent(),
      mouse_parent(241, 13, 76, 76, HELP_HEADING_SETTING),               // RUD knob
        mouse_child( 0, 0, 36, 76, DOWN, REPEAT, nullptr, HEADING_SETTING_DOWN),
        mouse_child(41, 0, 38, 76, UP,   REPEAT, nullptr, HEADING_SETTING_UP),
      mouse_end_parent(),
      mouse_parent(364, 87, 264, 234, HELP_ATTITUDE_INDICATOR),          // horizon
      mouse_end_parent(),
      mouse_parent(653, 74, 107, 85, HELP_SUCTION),                      // suction gauge
      mouse_end_parent(),
      mouse_parent(338, 13, 76, 76),                                     // AIL knob
        mouse_child( 0, 0, 28, 60, DOWN, REPEAT, bank_setting_left),
        mouse_child(32, 0, 30, 60, UP,   REPEAT, bank_setting_right),
      mouse_end_parent(),
      mouse_parent(580, 13, 76, 76),                                     // ELE knob
        mouse_child( 0, 0, 36, 76, DOWN, REPEAT, pitch_setting_down),
        mouse_child(41, 0, 38, 76, UP,   REPEAT, pitch_setting_up),
      mouse_end_parent(),
      mouse_parent(578, 329, 81, 80, HELP_AUTOPILOT_ENGAGE),             // engage knob
        mouse_child( 0, 12, 24, 52, UP,   CLICK, engage_on_click),
        mouse_child(57, 12, 24, 52, DOWN, CLICK, engage_off_click),
      mouse_end_parent(),
      mouse_parent(624, 204, 122, 119),                                  // instruction plate
        mouse_child(10, 10, 102, 99, HAND, CLICK, open_help),
      mouse_end_parent(),
      mouse_parent(129, 416, 144, 28),                                   // rudder sensitivity window
        mouse_child(  0, 0, 44, 28, DOWN, REPEAT, rudder_sensitivity_down),
        mouse_child( 53, 0, 40, 28, HAND, REPEAT, rudder_sensitivity_reset),
        mouse_child(101, 0, 44, 28, UP,   REPEAT, rudder_sensitivity_up),
      mouse_end_parent(),
      mouse_parent(365, 416, 144, 28),                                   // aileron sensitivity window
        mouse_child(  0, 0, 44, 28, DOWN, REPEAT, aileron_sensitivity_down),
        mouse_child( 53, 0, 40, 28, HAND, REPEAT, aileron_sensitivity_reset),
        mouse_child(101, 0, 44, 28, UP,   REPEAT, aileron_sensitivity_up),
      mouse_end_parent(),
      mouse_parent(591, 416, 144, 28),                                   // elevator sensitivity window
        mouse_child(  0, 0, 44, 28, DOWN, REPEAT, elevator_sensitivity_down),
        mouse_child( 53, 0, 40, 28, HAND, REPEAT, elevator_sensitivity_reset),
        mouse_child(101, 0, 44, 28, UP,   REPEAT, elevator_sensitivity_up),
      mouse_end_parent(),
    mouse_end_parent(),
    mouse_end(),
};
// clang-format on

// [SECTION] Gauge routines

void control_unit_install(HINSTANCE_ instance) {
    bind_servo_variables();
    open_settings_record();
    standard_install(instance);
}

void control_unit_update() {
    standard_update();
    servo_update();
}

void control_unit_kill() {
    release_servos();
    close_settings_view();
    standard_kill();
}

}  // namespace

GAUGE_MODULE("Korvan-ASTRANE-VUVEDAD-2K-v1s", 250, background, mouse_areas, .install = control_unit_install,
             .update = control_unit_update, .kill = control_unit_kill);
