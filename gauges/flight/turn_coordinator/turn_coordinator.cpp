// "Korvan-Tessal-Turn-Coordinator-2k-v1sfo": needle and ball, the captain's copy and the first
// officer's copy FIRST_OFFICER_OFFSET pixels to its right, drawn by one gauge.
//
// Drawing order (each element the only child of the one before):
//   captain's face, FO face, FO night overlay, captain's night overlay,
//   FO ball, captain's ball, FO day needle, captain's day needle,
//   FO ball, captain's ball (second pictures), FO night needle, captain's night needle.
// Both pairs of balls are always drawn; only the turn needles swap by day and night.
#include "gauge.h"
#include "lighting.h"
#include "turn_coordinator_art.h"

using namespace turn_coordinator;

constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;
constexpr int FO = FIRST_OFFICER_OFFSET;

static FAILURE_RECORD turn_needle_failures[] = {{1, 1}, {0, 0}};

static double turn_rate_cb(MODULE_VAR* var);

constexpr ELEMENT_NEEDLE turn_needle(unsigned picture, int dx, uint32_t flags, ELEMENT_HEADER** next,
                                     NONLINEARITY* table) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, {TURN_PIVOT.x + dx, TURN_PIVOT.y}, flags, next,
                                     turn_needle_failures, TURN_NEEDLE_PIVOT),
            .source_var = var(0x46),
            .update_cb = turn_rate_cb,
            .reference = {0, 0},
            .nonlinearity = table,
            .nonlinearity_table_size = 3,
            .max_degrees_per_tick = 360};
}

// The balls have no callback: the host reads token 0x45 straight through the table.
constexpr ELEMENT_NEEDLE ball(unsigned picture, int dx, ELEMENT_HEADER** next, NONLINEARITY* table) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, {BALL_PIVOT.x + dx, BALL_PIVOT.y}, DAY_TWIN, next,
                                     nullptr, BALL_ARM_PIVOT),
            .source_var = var(0x45),
            .update_cb = nullptr,
            .reference = {0, 0},
            .nonlinearity = table,
            .nonlinearity_table_size = 3,
            .max_degrees_per_tick = 360};
}

constexpr ELEMENT_ICON night_overlay(int dx, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {dx, 0}, NIGHT_TWIN, next),
            .source_var = var(0x0a),
            .update_cb = night_face_cb,
            .reserved = {},
            .picture_count = 1};
}

// Leaves first: each element names the one drawn after it.
static ELEMENT_NEEDLE night_needle_captain = turn_needle(NIGHT_TURN_NEEDLE, 0, NIGHT_TWIN, nullptr, turn_captain);
static ELEMENT_HEADER* night_needle_captain_next[] = {&night_needle_captain.header, nullptr};
static ELEMENT_NEEDLE night_needle_fo = turn_needle(NIGHT_TURN_NEEDLE, FO, NIGHT_TWIN, night_needle_captain_next, turn_first_officer);
static ELEMENT_HEADER* night_needle_fo_next[] = {&night_needle_fo.header, nullptr};
static ELEMENT_NEEDLE second_ball_captain = ball(SECOND_BALL, 0, night_needle_fo_next, ball_captain);
static ELEMENT_HEADER* second_ball_captain_next[] = {&second_ball_captain.header, nullptr};
static ELEMENT_NEEDLE second_ball_fo = ball(SECOND_BALL, FO, second_ball_captain_next, ball_first_officer);
static ELEMENT_HEADER* second_ball_fo_next[] = {&second_ball_fo.header, nullptr};
static ELEMENT_NEEDLE day_needle_captain = turn_needle(DAY_TURN_NEEDLE, 0, DAY_TWIN, second_ball_fo_next, turn_captain);
static ELEMENT_HEADER* day_needle_captain_next[] = {&day_needle_captain.header, nullptr};
static ELEMENT_NEEDLE day_needle_fo = turn_needle(DAY_TURN_NEEDLE, FO, DAY_TWIN, day_needle_captain_next, turn_first_officer);
static ELEMENT_HEADER* day_needle_fo_next[] = {&day_needle_fo.header, nullptr};
static ELEMENT_NEEDLE first_ball_captain = ball(BALL, 0, day_needle_fo_next, ball_captain);
static ELEMENT_HEADER* first_ball_captain_next[] = {&first_ball_captain.header, nullptr};
static ELEMENT_NEEDLE first_ball_fo = ball(BALL, FO, first_ball_captain_next, ball_first_officer);
static ELEMENT_HEADER* first_ball_fo_next[] = {&first_ball_fo.header, nullptr};
static ELEMENT_ICON night_overlay_captain = night_overlay(0, first_ball_fo_next);
static ELEMENT_HEADER* night_overlay_captain_next[] = {&night_overlay_captain.header, nullptr};
static ELEMENT_ICON night_overlay_fo = night_overlay(FO, night_overlay_captain_next);
static ELEMENT_HEADER* night_overlay_fo_next[] = {&night_overlay_fo.header, nullptr};
static ELEMENT_STATIC_IMAGE face_fo = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {FO, 0}, IMAGE_USE_TRANSPARENCY, night_overlay_fo_next)};
static ELEMENT_HEADER* face_fo_next[] = {&face_fo.header, nullptr};
static ELEMENT_STATIC_IMAGE face_captain = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, face_fo_next)};

// Clamps the rate of turn to the needle's stops; the variable keeps its value. Every run swaps
// the needles of both copies.
static double turn_rate_cb(MODULE_VAR* var) {
    double t = var->var_value.n;
    swap_twins({&day_needle_fo.header, &day_needle_captain.header},
               {&night_needle_fo.header, &night_needle_captain.header});
    if (t < -TURN_STOP) return -TURN_STOP;
    if (t > TURN_STOP) return TURN_STOP;
    return t;
}

GAUGE_MODULE("Korvan-Tessal-Turn-Coordinator-2k-v1sfo", 100, face_captain, nullptr);
