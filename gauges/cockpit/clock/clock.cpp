// "Tessal-Cockpit-Clock": the panel clock, hours, minutes and a sweep second hand, showing the
// simulation's local time of day.
#include <cmath>

#include "clock_art.h"
#include "gauge.h"
#include "lighting.h"

using namespace cockpit_clock;

namespace {

constexpr uint32_t TIME_OF_DAY = 0x8005;  // seconds after local midnight
constexpr uint32_t PANEL_LIGHTS = 0x0a;

constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;

double hour_hand_cb(MODULE_VAR* time);
double minute_hand_cb(MODULE_VAR* time);
double second_hand_cb(MODULE_VAR* time);

template <auto& NEXT>
ELEMENT_HEADER* followed_by[] = {&NEXT.header, nullptr};

// The callback's result is the hand's angle; no turn limit, so that a hand set to a new time
// jumps there as a clock being set does.
constexpr ELEMENT_NEEDLE hand(uint32_t picture, HandPicture shape, MODULE_VAR_CB cb, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, {PIVOT_X, PIVOT_Y}, flags, next, nullptr,
                                     {shape.pivot_x, shape.pivot_y}),
            .source_var = var(TIME_OF_DAY),
            .update_cb = cb,
            .reference = {0, 0},
            .nonlinearity = nullptr,
            .nonlinearity_table_size = 0,
            .max_degrees_per_tick = 0};
}

// Leaves first: day face, night overlay, day hands, night hands.
ELEMENT_NEEDLE night_second = hand(NIGHT_SECOND_HAND, SECOND_HAND, second_hand_cb, NIGHT_TWIN, nullptr);
ELEMENT_NEEDLE night_minute = hand(NIGHT_MINUTE_HAND, MINUTE_HAND, minute_hand_cb, NIGHT_TWIN, followed_by<night_second>);
ELEMENT_NEEDLE night_hour = hand(NIGHT_HOUR_HAND, HOUR_HAND, hour_hand_cb, NIGHT_TWIN, followed_by<night_minute>);
ELEMENT_NEEDLE day_second = hand(DAY_SECOND_HAND, SECOND_HAND, second_hand_cb, DAY_TWIN, followed_by<night_hour>);
ELEMENT_NEEDLE day_minute = hand(DAY_MINUTE_HAND, MINUTE_HAND, minute_hand_cb, DAY_TWIN, followed_by<day_second>);
ELEMENT_NEEDLE day_hour = hand(DAY_HOUR_HAND, HOUR_HAND, hour_hand_cb, DAY_TWIN, followed_by<day_minute>);
ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, NIGHT_TWIN, followed_by<day_hour>),
    .source_var = var(PANEL_LIGHTS),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, followed_by<night_face>)};

// Seconds into the hand's turn (a day for a time that is not a number: midnight).
double into_turn(MODULE_VAR* time, double turn_seconds) {
    double t = std::fmod(time->var_value.n, turn_seconds);
    if (!std::isfinite(t)) return 0.0;
    return t < 0 ? t + turn_seconds : t;
}

double hour_hand_cb(MODULE_VAR* time) {
    swap_twins({&day_hour.header}, {&night_hour.header});
    return TWELVE + into_turn(time, 12 * 3600) * DEGREES_PER_SECOND_OF_HOUR_HAND;
}

double minute_hand_cb(MODULE_VAR* time) {
    swap_twins({&day_minute.header}, {&night_minute.header});
    return TWELVE + into_turn(time, 3600) * DEGREES_PER_SECOND_OF_MINUTE_HAND;
}

double second_hand_cb(MODULE_VAR* time) {
    swap_twins({&day_second.header}, {&night_second.header});
    return TWELVE + into_turn(time, 60) * DEGREES_PER_SECOND_OF_SECOND_HAND;
}

}  // namespace

GAUGE_MODULE("Tessal-Cockpit-Clock", 57, face, nullptr);
