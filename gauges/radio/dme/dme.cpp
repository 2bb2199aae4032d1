// "Korvan-Tessal-DME-2k-v1s-BETA4": the distance-measuring and area-navigation unit. Three rows of
// digit drums show two distances and a bearing, red bars cover the top and bottom rows while their
// warning values are low, and the module keeps the mode selector and its two lamps itself.
#include <cmath>
#include <cstdint>

#include "dme_art.h"
#include "gauge.h"
#include "lighting.h"
#include "sound/sound_player.h"

using namespace dme;

SOUND_CACHE_CAPACITY(1);

namespace {

constexpr uint32_t MILES = 0x1f;             // nautical miles
constexpr uint32_t BEARING = 0x2d;           // degrees
constexpr uint32_t DISTANCE = 0x23;          // nautical miles
constexpr uint32_t MILES_WARNING = 0x31;     // bar while below 10
constexpr uint32_t DISTANCE_WARNING = 0x3a;  // bar while below 10

constexpr uint32_t EVENT_MODE_VOR_DME = 0x11, EVENT_MODE_RNAV = 0x12;
constexpr uint32_t EVENT_BEARING_KNOB_LEFT = 0x1007e, EVENT_BEARING_KNOB_RIGHT = 0x1007f;
constexpr int32_t CLICK_SOUND = 7001;

// Night drums, the lamps and the lit warning bar are drawn bright.
constexpr uint32_t DRAWN_PLAIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t DRAWN_LIT = DRAWN_PLAIN | IMAGE_USE_BRIGHT;

enum Mode : int32_t { VOR_DME = 0, RNAV = 1, APPR = 2 };

// A drum's night copy is drawn before its day copy; both share the callback.
struct Drum {
    ELEMENT_MOVING_IMAGE night, day;
};

constexpr ELEMENT_MOVING_IMAGE drum_copy(unsigned picture, PIXPOINT at, uint32_t flags, uint32_t token,
                                         MODULE_VAR_CB cb, double range) {
    return {.header = element_header(ELEMENT_TYPE_MOVING_IMAGE, picture, at, flags),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .min_x = 0.0,
            .max_x = 0.0,
            .reserved = 0,
            .source_var_y = var(token),
            .update_y_cb = cb,
            .min_y = 0.0,
            .max_y = range};
}
constexpr Drum small_drum(PIXPOINT at, uint32_t token, MODULE_VAR_CB cb) {
    return {drum_copy(NIGHT_SMALL_DRUM, at, DRAWN_LIT, token, cb, SMALL_DRUM_RANGE),
            drum_copy(SMALL_DRUM, at, DRAWN_PLAIN, token, cb, SMALL_DRUM_RANGE)};
}
constexpr Drum large_drum(PIXPOINT at, uint32_t token, MODULE_VAR_CB cb, double range) {
    return {drum_copy(NIGHT_LARGE_DRUM, at, DRAWN_LIT, token, cb, range),
            drum_copy(LARGE_DRUM, at, DRAWN_PLAIN, token, cb, range)};
}

double bearing_hundreds_cb(MODULE_VAR* var);
double bearing_tens_cb(MODULE_VAR* var);
double bearing_units_cb(MODULE_VAR* var);
double miles_tens_cb(MODULE_VAR* var);
double miles_units_cb(MODULE_VAR* var);
double miles_tenths_cb(MODULE_VAR* var);
double distance_tens_cb(MODULE_VAR* var);
double distance_units_cb(MODULE_VAR* var);
double distance_tenths_cb(MODULE_VAR* var);
double warning_bar_cb(MODULE_VAR* var);

Drum bearing_hundreds = small_drum(BEARING_HUNDREDS_AT, BEARING, bearing_hundreds_cb);
Drum bearing_tens = small_drum(BEARING_TENS_AT, BEARING, bearing_tens_cb);
Drum bearing_units = large_drum(BEARING_UNITS_AT, BEARING, bearing_units_cb, BEARING_UNITS_RANGE);
Drum miles_tens = small_drum(MILES_TENS_AT, MILES, miles_tens_cb);
Drum miles_units = small_drum(MILES_UNITS_AT, MILES, miles_units_cb);
Drum miles_tenths = large_drum(MILES_TENTHS_AT, MILES, miles_tenths_cb, TENTHS_RANGE);
Drum distance_tens = small_drum(DISTANCE_TENS_AT, DISTANCE, distance_tens_cb);
Drum distance_units = small_drum(DISTANCE_UNITS_AT, DISTANCE, distance_units_cb);
Drum distance_tenths = large_drum(DISTANCE_TENTHS_AT, DISTANCE, distance_tenths_cb, TENTHS_RANGE);

// Icons without a token: the picture is the number the mouse functions store in the variable.
constexpr ELEMENT_ICON kept_icon(unsigned picture, PIXPOINT at, uint32_t flags, uint32_t count) {
    return {.header = element_header(ELEMENT_TYPE_ICON, picture, at, flags),
            .source_var = var(),
            .update_cb = nullptr,
            .reserved = {},
            .picture_count = count};
}
ELEMENT_ICON selector = kept_icon(SELECTOR, SELECTOR_AT, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE, MODE_COUNT);
ELEMENT_ICON yellow_lamp = kept_icon(YELLOW_LAMP, YELLOW_LAMP_AT, DRAWN_LIT, 2);
ELEMENT_ICON red_lamp = kept_icon(RED_LAMP, RED_LAMP_AT, DRAWN_LIT, 2);

// The bars are not swapped by the lights: the lit copy is drawn over the day copy.
constexpr ELEMENT_ICON warning_bar(unsigned picture, PIXPOINT at, uint32_t flags, uint32_t token) {
    return {.header = element_header(ELEMENT_TYPE_ICON, picture, at, flags),
            .source_var = var(token),
            .update_cb = warning_bar_cb,
            .reserved = {},
            .picture_count = 1};
}
ELEMENT_ICON miles_warning = warning_bar(WARNING_BAR, MILES_WARNING_AT, DRAWN_PLAIN, MILES_WARNING);
ELEMENT_ICON night_miles_warning = warning_bar(NIGHT_WARNING_BAR, MILES_WARNING_AT, DRAWN_LIT, MILES_WARNING);
ELEMENT_ICON distance_warning = warning_bar(WARNING_BAR, DISTANCE_WARNING_AT, DRAWN_PLAIN, DISTANCE_WARNING);
ELEMENT_ICON night_distance_warning = warning_bar(NIGHT_WARNING_BAR, DISTANCE_WARNING_AT, DRAWN_LIT, DISTANCE_WARNING);

// Drawing order: the background, then each of these over it.
ELEMENT_HEADER* background_children[] = {
    &bearing_hundreds.night.header, &bearing_hundreds.day.header,
    &bearing_tens.night.header,     &bearing_tens.day.header,
    &bearing_units.night.header,    &bearing_units.day.header,
    &miles_tens.night.header,       &miles_tens.day.header,
    &miles_units.night.header,      &miles_units.day.header,
    &miles_tenths.night.header,     &miles_tenths.day.header,
    &distance_tens.night.header,    &distance_tens.day.header,
    &distance_units.night.header,   &distance_units.day.header,
    &distance_tenths.night.header,  &distance_tenths.day.header,
    &selector.header,
    &yellow_lamp.header,
    &red_lamp.header,
    &miles_warning.header,          &night_miles_warning.header,
    &distance_warning.header,       &night_distance_warning.header,
    nullptr,
};
ELEMENT_STATIC_IMAGE background = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, BACKGROUND, {0, 0}, IMAGE_USE_TRANSPARENCY, background_children)};

// [SECTION] Drums

// x with its fraction dropped, as the unsigned 32-bit count the drums read: a negative count wraps
// to a very large number, and counts beyond 32 bits, infinities and NaN stand at the top, so that
// each of them holds its drum at the end of its range instead of reaching the host as no number.
double count(double x) {
    double n = std::trunc(x);
    if (n >= 0.0 && n < 4294967296.0) return n;
    if (n < 0.0 && n > -4294967296.0) return 4294967296.0 + n;
    return 4294967295.0;
}

void swap(Drum& drum) { swap_twins({&drum.day.header}, {&drum.night.header}); }

// The distance windows scale by the single-precision 0.1 they were built with, so that a
// distance a hair below a whole ten already turns the tens drum.
constexpr double TENTH = double(0.1f);

double tens(double miles) { return count(miles * TENTH); }
double units(double miles) { return count(miles - 10.0 * count(miles * TENTH)); }
// Hundredths of a mile, 0 to 99: the tenths drum rolls on between its digits.
double tenths(double miles) { return count((10.0 * miles - 10.0 * count(miles)) * 10.0); }

double bearing_hundreds_cb(MODULE_VAR* var) {
    swap(bearing_hundreds);
    return count(var->var_value.n * 0.01);
}
double bearing_tens_cb(MODULE_VAR* var) {
    swap(bearing_tens);
    double v = var->var_value.n;
    return count((v - 100.0 * count(v * 0.01)) * 0.1);
}
double bearing_units_cb(MODULE_VAR* var) {
    swap(bearing_units);
    double v = var->var_value.n;
    return count(v - 10.0 * count(v * 0.1));
}
double miles_tens_cb(MODULE_VAR* var) {
    swap(miles_tens);
    return tens(var->var_value.n);
}
double miles_units_cb(MODULE_VAR* var) {
    swap(miles_units);
    return units(var->var_value.n);
}
double miles_tenths_cb(MODULE_VAR* var) {
    swap(miles_tenths);
    return tenths(var->var_value.n);
}
double distance_tens_cb(MODULE_VAR* var) {
    swap(distance_tens);
    return tens(var->var_value.n);
}
double distance_units_cb(MODULE_VAR* var) {
    swap(distance_units);
    return units(var->var_value.n);
}
double distance_tenths_cb(MODULE_VAR* var) {
    swap(distance_tenths);
    return tenths(var->var_value.n);
}

// Picture 0 while the warning value is below 10; nothing from 10 up. A value that is no number
// warns too: a broken source must not pass for a locked one.
double warning_bar_cb(MODULE_VAR* var) { return var->var_value.n >= 10.0 ? -1.0 : 0.0; }

// [SECTION] Mode selector, lamps and knobs

int32_t dme_mode = VOR_DME;

void show(ELEMENT_ICON& icon, int picture) { icon.source_var.var_value.n = picture; }

// The selector and lamps as the mode shows them: the yellow lamp for R NAV, the red one for APPR.
void show_mode(int32_t mode) {
    show(selector, mode);
    show(yellow_lamp, mode == RNAV);
    show(red_lamp, mode == APPR);
}

void select_mode(int32_t mode) {
    if (dme_mode == mode) return;
    dme_mode = mode;
    show_mode(mode);
}

BOOL32 mode_vor_dme(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    trigger_key_event(EVENT_MODE_VOR_DME, 0);
    select_mode(VOR_DME);
    return false;
}
BOOL32 mode_rnav(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    trigger_key_event(EVENT_MODE_RNAV, 0);
    select_mode(RNAV);
    return false;
}
BOOL32 mode_appr(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    select_mode(APPR);
    return false;
}
BOOL32 test_lamps_on(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    show(yellow_lamp, 1);
    show(red_lamp, 1);
    return false;
}
// The end of the lamp test gives back what the mode shows, so that the selector never points
// at a mode other than the one kept.
BOOL32 test_lamps_off(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    show_mode(dme_mode);
    return false;
}
BOOL32 bearing_knob_left(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    trigger_key_event(EVENT_BEARING_KNOB_LEFT, 0);
    return false;
}
BOOL32 bearing_knob_right(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    trigger_key_event(EVENT_BEARING_KNOB_RIGHT, 0);
    return false;
}
BOOL32 distance_knob_click(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    return false;
}

constexpr MOUSERECT area(Box b, int32_t cursor, uint32_t flags, MOUSE_FUNCTION fn) {
    return mouse_child(b.x, b.y, b.w, b.h, cursor, flags, fn);
}
constexpr uint32_t CLICK = MOUSE_LEFTSINGLE, REPEAT = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    area(MODE_AREAS[VOR_DME],          CURSOR_HAND,      CLICK,  mode_vor_dme),
    area(MODE_AREAS[RNAV],             CURSOR_HAND,      CLICK,  mode_rnav),
    area(MODE_AREAS[APPR],             CURSOR_HAND,      CLICK,  mode_appr),
    area(TEST_OFF_AREA,                CURSOR_DOWNARROW, CLICK,  test_lamps_off),
    area(TEST_ON_AREA,                 CURSOR_UPARROW,   CLICK,  test_lamps_on),
    area(BEARING_KNOB_LEFT_AREA,       CURSOR_DOWNARROW, REPEAT, bearing_knob_left),
    area(BEARING_KNOB_RIGHT_AREA,      CURSOR_UPARROW,   REPEAT, bearing_knob_right),
    area(DISTANCE_KNOB_LEFT_AREA,      CURSOR_DOWNARROW, REPEAT, distance_knob_click),
    area(DISTANCE_KNOB_RIGHT_AREA,     CURSOR_UPARROW,   REPEAT, distance_knob_click),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGE_MODULE("Korvan-Tessal-DME-2k-v1s-BETA4", 100, background, mouse_areas);
