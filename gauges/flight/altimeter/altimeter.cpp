// "Korvan-Tessal-Altimeter-Double-2k-v1sfo": the sensitive altimeter, captain's copy and first
// officer's copy drawn by one gauge. Three hands read the altitude on a 0-9 dial; a window shows
// the altimeter setting in inches of mercury or millibars; a knob lowers and raises the setting.
#include <cstdio>

#include "altimeter_art.h"
#include "gauge.h"
#include "lighting.h"

using namespace altimeter;

namespace {

constexpr uint32_t ALTITUDE = 0x4a;           // feet
constexpr uint32_t SETTING_MILLIBARS = 0x4b;
constexpr uint32_t SETTING_INCHES = 0x4c;     // inches of mercury
constexpr uint32_t PRESSURE_UNITS = 0x14f;    // 0.0 inches of mercury, any other value millibars
constexpr uint32_t PANEL_LIGHTS = 0x0a;
constexpr uint32_t RAISE_SETTING = 0x1015b;
constexpr uint32_t LOWER_SETTING = 0x1015c;

constexpr uint32_t FACE_FLAGS = IMAGE_USE_TRANSPARENCY;
constexpr uint32_t DAY_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;
constexpr int32_t HAND_DEGREES_PER_TICK = 6;  // hands sweep to a new reading

MODULE_VAR pressure_units_var = var(PRESSURE_UNITS);

FAILURE_RECORD altimeter_failures[] = {{7, 1}, {0, 0}};

enum Copy { CAPTAIN, FIRST_OFFICER };
constexpr int copy_x(Copy copy) { return copy == FIRST_OFFICER ? FIRST_OFFICER_OFFSET : 0; }

double altimeter_hundreds_cb(MODULE_VAR* altitude);
double altimeter_thousands_cb(MODULE_VAR* altitude);
double altimeter_ten_thousands_cb(MODULE_VAR* altitude);
double pressure_window_captain_cb(double value);
double pressure_window_first_officer_cb(double value);

// -- Element builders: one copy's element from the shared description -------------------------

// Each element of the chain has the next one as its only child.
template <auto& NEXT>
ELEMENT_HEADER* followed_by[] = {&NEXT.header, nullptr};

constexpr ELEMENT_STATIC_IMAGE face(Copy copy, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, DAY_FACE, {copy_x(copy), 0}, FACE_FLAGS, next,
                                     altimeter_failures)};
}

constexpr ELEMENT_ICON night_overlay(Copy copy, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_ICON, LIT_FACE, {copy_x(copy), 0}, NIGHT_FLAGS, next,
                                     altimeter_failures),
            .source_var = var(PANEL_LIGHTS),
            .update_cb = night_face_cb,
            .reserved = {},
            .picture_count = 1};
}

constexpr ELEMENT_STRING pressure_window(Copy copy, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_STRING, uint32_t(-1), {copy_x(copy) + WINDOW_X, WINDOW_Y}, flags,
                                     next, altimeter_failures),
            .source_var = {var(SETTING_INCHES), var(SETTING_MILLIBARS), var()},
            .update_cb = copy == CAPTAIN ? pressure_window_captain_cb : pressure_window_first_officer_cb,
            .string = nullptr,
            .box = {WINDOW_WIDTH, WINDOW_HEIGHT},
            .fg_color = 0x94adad,
            .bg_color = 0x303030,
            .hilite_color = 0,
            .font_name = "Courier New",
            .font_weight = 400,
            .font_charset = 1,
            .draw_text_flags = 0x25,  // centred on one line
            .char_count = 5,
            .highlight_list = nullptr};
}

constexpr ELEMENT_NEEDLE hand(uint32_t picture, HandPicture shape, MODULE_VAR_CB cb, Copy copy, uint32_t flags,
                              ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, {copy_x(copy) + PIVOT_X, PIVOT_Y}, flags, next,
                                     altimeter_failures, {shape.pivot_x, shape.pivot_y}),
            .source_var = var(ALTITUDE),
            .update_cb = cb,
            .reference = {0, 0},
            .nonlinearity = nullptr,  // the callback's result is the angle itself
            .nonlinearity_table_size = 0,
            .max_degrees_per_tick = HAND_DEGREES_PER_TICK};
}

// -- Elements, from the last drawn up to the root ----------------------------------------------
// Day faces, day windows, day hands; then the night overlays, night windows and night hands.

ELEMENT_NEEDLE capt_night_hundreds = hand(NIGHT_HUNDREDS_HAND, HUNDREDS_HAND, altimeter_hundreds_cb, CAPTAIN, NIGHT_FLAGS, nullptr);
ELEMENT_NEEDLE fo_night_hundreds = hand(NIGHT_HUNDREDS_HAND, HUNDREDS_HAND, altimeter_hundreds_cb, FIRST_OFFICER, NIGHT_FLAGS, followed_by<capt_night_hundreds>);
ELEMENT_NEEDLE capt_night_thousands = hand(NIGHT_THOUSANDS_HAND, THOUSANDS_HAND, altimeter_thousands_cb, CAPTAIN, NIGHT_FLAGS, followed_by<fo_night_hundreds>);
ELEMENT_NEEDLE fo_night_thousands = hand(NIGHT_THOUSANDS_HAND, THOUSANDS_HAND, altimeter_thousands_cb, FIRST_OFFICER, NIGHT_FLAGS, followed_by<capt_night_thousands>);
ELEMENT_NEEDLE capt_night_ten_thousands = hand(NIGHT_TEN_THOUSANDS_HAND, TEN_THOUSANDS_HAND, altimeter_ten_thousands_cb, CAPTAIN, NIGHT_FLAGS, followed_by<fo_night_thousands>);
ELEMENT_NEEDLE fo_night_ten_thousands = hand(NIGHT_TEN_THOUSANDS_HAND, TEN_THOUSANDS_HAND, altimeter_ten_thousands_cb, FIRST_OFFICER, NIGHT_FLAGS, followed_by<capt_night_ten_thousands>);
ELEMENT_STRING fo_night_window = pressure_window(FIRST_OFFICER, NIGHT_FLAGS, followed_by<fo_night_ten_thousands>);
ELEMENT_STRING capt_night_window = pressure_window(CAPTAIN, NIGHT_FLAGS, followed_by<fo_night_window>);
ELEMENT_ICON capt_night_overlay = night_overlay(CAPTAIN, followed_by<capt_night_window>);
ELEMENT_ICON fo_night_overlay = night_overlay(FIRST_OFFICER, followed_by<capt_night_overlay>);
ELEMENT_NEEDLE capt_hundreds = hand(DAY_HUNDREDS_HAND, HUNDREDS_HAND, altimeter_hundreds_cb, CAPTAIN, DAY_FLAGS, followed_by<fo_night_overlay>);
ELEMENT_NEEDLE fo_hundreds = hand(DAY_HUNDREDS_HAND, HUNDREDS_HAND, altimeter_hundreds_cb, FIRST_OFFICER, DAY_FLAGS, followed_by<capt_hundreds>);
ELEMENT_NEEDLE capt_thousands = hand(DAY_THOUSANDS_HAND, THOUSANDS_HAND, altimeter_thousands_cb, CAPTAIN, DAY_FLAGS, followed_by<fo_hundreds>);
ELEMENT_NEEDLE fo_thousands = hand(DAY_THOUSANDS_HAND, THOUSANDS_HAND, altimeter_thousands_cb, FIRST_OFFICER, DAY_FLAGS, followed_by<capt_thousands>);
ELEMENT_NEEDLE capt_ten_thousands = hand(DAY_TEN_THOUSANDS_HAND, TEN_THOUSANDS_HAND, altimeter_ten_thousands_cb, CAPTAIN, DAY_FLAGS, followed_by<fo_thousands>);
ELEMENT_NEEDLE fo_ten_thousands = hand(DAY_TEN_THOUSANDS_HAND, TEN_THOUSANDS_HAND, altimeter_ten_thousands_cb, FIRST_OFFICER, DAY_FLAGS, followed_by<capt_ten_thousands>);
ELEMENT_STRING fo_day_window = pressure_window(FIRST_OFFICER, DAY_FLAGS, followed_by<fo_ten_thousands>);
ELEMENT_STRING capt_day_window = pressure_window(CAPTAIN, DAY_FLAGS, followed_by<fo_day_window>);
ELEMENT_STATIC_IMAGE fo_face = face(FIRST_OFFICER, followed_by<capt_day_window>);
ELEMENT_STATIC_IMAGE capt_face = face(CAPTAIN, followed_by<fo_face>);

// -- Hands ---------------------------------------------------------------------------------------
// Each hand callback swaps the day and night twins of its hand in both copies, then turns the
// altitude into the angle. Not reduced to 0..360: the host takes any angle.

double hand_angle(double feet, double scale) { return feet * scale * DEGREES_PER_FOOT + HAND_UP; }

double altimeter_hundreds_cb(MODULE_VAR* altitude) {
    swap_twins({&fo_hundreds.header, &capt_hundreds.header}, {&fo_night_hundreds.header, &capt_night_hundreds.header});
    return hand_angle(altitude->var_value.n, 1.0);  // one turn per 1,000 feet
}

double altimeter_thousands_cb(MODULE_VAR* altitude) {
    swap_twins({&fo_thousands.header, &capt_thousands.header},
               {&fo_night_thousands.header, &capt_night_thousands.header});
    return hand_angle(altitude->var_value.n, 0.1);  // one turn per 10,000 feet
}

double altimeter_ten_thousands_cb(MODULE_VAR* altitude) {
    swap_twins({&fo_ten_thousands.header, &capt_ten_thousands.header},
               {&fo_night_ten_thousands.header, &capt_night_ten_thousands.header});
    return hand_angle(altitude->var_value.n, 0.01);  // one turn per 100,000 feet
}

// -- Pressure windows ----------------------------------------------------------------------------

// Five characters for every setting below 100 inches or 10,000 millibars; anything longer is cut
// at the string's character count, never past the host's buffer.
void write_setting(ELEMENT_STRING& window, bool inches) {
    if (!window.string) return;  // the host provides the buffer at install
    if (inches)
        std::snprintf(window.string, window.char_count + 1, "%5.2f", window.source_var[0].var_value.n);
    else
        std::snprintf(window.string, window.char_count + 1, "%4.0f ", window.source_var[1].var_value.n);
}

// Writes both texts of one copy, whichever of its two strings the host runs the callback for.
double show_setting(ELEMENT_STRING& day, ELEMENT_STRING& night, double value) {
    swap_twins({&day.header}, {&night.header});
    lookup_var(&pressure_units_var);
    bool inches = pressure_units_var.var_value.n == 0.0;
    write_setting(day, inches);
    write_setting(night, inches);
    return value;
}

double pressure_window_captain_cb(double value) { return show_setting(capt_day_window, capt_night_window, value); }
double pressure_window_first_officer_cb(double value) { return show_setting(fo_day_window, fo_night_window, value); }

// -- Mouse ---------------------------------------------------------------------------------------
// The host sends the knob's events itself and repeats them while the button stays down.

constexpr uint32_t KNOB_FLAGS = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_child(copy_x(CAPTAIN) + KNOB_RIGHT_X,       KNOB_Y, KNOB_HALF_WIDTH, KNOB_HEIGHT, CURSOR_UPARROW,   KNOB_FLAGS, nullptr, RAISE_SETTING),
    mouse_child(copy_x(CAPTAIN) + KNOB_LEFT_X,        KNOB_Y, KNOB_HALF_WIDTH, KNOB_HEIGHT, CURSOR_DOWNARROW, KNOB_FLAGS, nullptr, LOWER_SETTING),
    mouse_child(copy_x(FIRST_OFFICER) + KNOB_RIGHT_X, KNOB_Y, KNOB_HALF_WIDTH, KNOB_HEIGHT, CURSOR_UPARROW,   KNOB_FLAGS, nullptr, RAISE_SETTING),
    mouse_child(copy_x(FIRST_OFFICER) + KNOB_LEFT_X,  KNOB_Y, KNOB_HALF_WIDTH, KNOB_HEIGHT, CURSOR_DOWNARROW, KNOB_FLAGS, nullptr, LOWER_SETTING),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGE_MODULE("Korvan-Tessal-Altimeter-Double-2k-v1sfo", 57, capt_face, mouse_areas);
