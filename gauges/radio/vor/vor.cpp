// "Korvan-Tessal-VOR2-2k-v1s": the course indicator of the second navigation receiver. A course
// card turns with the selected course, a bar shows the deviation from it and a flag shows TO,
// FROM or no usable signal; the OBS knob asks the simulator to step the course, with a click.
#include <cmath>

#include "gauge.h"
#include "gauges/radio/turning_card.h"
#include "lighting.h"
#include "sound/sound_player.h"
#include "vor_art.h"

using namespace vor;

SOUND_CACHE_CAPACITY(1);

namespace {

constexpr uint32_t COURSE = 0x36;     // degrees, 0 to 360
constexpr uint32_t DEVIATION = 0x32;  // signed; full scale +-127
constexpr uint32_t TO_FROM = 0x34;    // integer: 0 no usable signal, 1 TO, 2 FROM
constexpr uint32_t EVENT_COURSE_DOWN = 0x10080, EVENT_COURSE_UP = 0x10081;
constexpr int32_t CLICK_SOUND = 7001;

constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;

FAILURE_RECORD nav_failures[] = {{1, 1}, {0, 0}};

double course_card_cb(MODULE_VAR* var);
double to_from_cb(MODULE_VAR* var);
double deviation_bar_cb(MODULE_VAR* var);

constexpr TurningCard course_card{CARD_MASK_AT, CARD_CENTRE, CARD_TEXTURE_SCALE, COURSE, course_card_cb};

// Day and night twins differ only in pictures, flags and what follows them.
constexpr ELEMENT_ICON flag(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_ICON, picture, FLAG_AT, flags, next, nav_failures),
            .source_var = var(TO_FROM),
            .update_cb = to_from_cb,
            .reserved = {},
            .picture_count = 3};
}
constexpr ELEMENT_SLIDER bar(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_SLIDER, picture, BAR_AT, flags, next, nav_failures),
            .source_var_x = var(DEVIATION),
            .update_x_cb = deviation_bar_cb,
            .scale_x = BAR_PIXELS_PER_UNIT,
            .reserved = 0,
            .source_var_y = var(),
            .update_y_cb = nullptr,
            .scale_y = 0.0};
}

// Leaves first: each element names the one drawn after it.
ELEMENT_SLIDER night_bar = bar(NIGHT_BAR, NIGHT_TWIN, nullptr);
ELEMENT_HEADER* night_bar_next[] = {&night_bar.header, nullptr};
ELEMENT_ICON night_flag = flag(NIGHT_FLAG, NIGHT_TWIN, night_bar_next);
ELEMENT_HEADER* night_flag_next[] = {&night_flag.header, nullptr};
ELEMENT_SPRITE night_card = turning_card(NIGHT_CARD, NIGHT_TWIN, night_flag_next, course_card);
ELEMENT_HEADER* night_card_next[] = {&night_card.header, nullptr};
ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, NIGHT_TWIN, night_card_next),
    .source_var = var(0x0a),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
ELEMENT_HEADER* night_face_next[] = {&night_face.header, nullptr};
ELEMENT_SLIDER day_bar = bar(BAR, DAY_TWIN, night_face_next);
ELEMENT_HEADER* day_bar_next[] = {&day_bar.header, nullptr};
ELEMENT_ICON day_flag = flag(FLAG, DAY_TWIN, day_bar_next);
ELEMENT_HEADER* day_flag_next[] = {&day_flag.header, nullptr};
ELEMENT_SPRITE day_card = turning_card(CARD, DAY_TWIN, day_flag_next, course_card);
ELEMENT_HEADER* day_card_next[] = {&day_card.header, nullptr};
ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, day_card_next)};

double course_card_cb(MODULE_VAR* var) {
    swap_twins({&day_card.header}, {&night_card.header});
    return turning_card_reading(var->var_value.n);
}

// No usable signal shows the NAV flag; FROM its triangle; TO and anything else the TO triangle.
double to_from_cb(MODULE_VAR* var) {
    swap_twins({&day_flag.header}, {&night_flag.header});
    switch (var->var_value.d) {
    case 0: return FLAG_NAV;
    case 2: return FLAG_FROM;
    default: return FLAG_TO;
    }
}

// The deviation as it comes, held at full scale on either side, as the bar's stops hold it on
// the instrument; no number centres it.
double deviation_bar_cb(MODULE_VAR* var) {
    swap_twins({&day_bar.header}, {&night_bar.header});
    double d = var->var_value.n;
    if (std::isnan(d)) return 0.0;
    return std::fmax(-DEVIATION_FULL_SCALE, std::fmin(DEVIATION_FULL_SCALE, d));
}

BOOL32 obs_knob_left(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    trigger_key_event(EVENT_COURSE_DOWN, 0);
    return false;
}
BOOL32 obs_knob_right(PIXPOINT*, uint32_t) {
    play_sound(CLICK_SOUND);
    trigger_key_event(EVENT_COURSE_UP, 0);
    return false;
}

constexpr uint32_t REPEAT = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_child(15, 230, 30, 70, CURSOR_DOWNARROW, REPEAT, obs_knob_left),
    mouse_child(50, 230, 30, 70, CURSOR_UPARROW,   REPEAT, obs_knob_right),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGE_MODULE("Korvan-Tessal-VOR2-2k-v1s", 68, face, mouse_areas);
