// "Tessal-Cockpit-Airspeed": the airspeed indicator, in knots, with the white flap range, the green
// normal range, the yellow caution range and the red line of the aircraft's limits. Like the
// altimeter, one gauge draws the captain's copy and the first officer's copy.
#include <cmath>

#include "airspeed_art.h"
#include "gauge.h"
#include "lighting.h"

using namespace cockpit_airspeed;

namespace {

constexpr uint32_t INDICATED_AIRSPEED = 0x8000;  // knots
constexpr uint32_t PANEL_LIGHTS = 0x0a;

constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;

enum Copy { CAPTAIN, FIRST_OFFICER };
constexpr int copy_x(Copy copy) { return copy == FIRST_OFFICER ? FIRST_OFFICER_OFFSET : 0; }

double airspeed_needle_cb(MODULE_VAR* var);

// Each element of the chain has the next one as its only child.
template <auto& NEXT>
ELEMENT_HEADER* followed_by[] = {&NEXT.header, nullptr};

constexpr ELEMENT_STATIC_IMAGE face(Copy copy, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {copy_x(copy), 0}, IMAGE_USE_TRANSPARENCY, next)};
}

constexpr ELEMENT_ICON night_face(Copy copy, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {copy_x(copy), 0}, NIGHT_TWIN, next),
            .source_var = var(PANEL_LIGHTS),
            .update_cb = night_face_cb,
            .reserved = {},
            .picture_count = 1};
}

// Day and night needles of both copies differ only in picture, place and flags.
constexpr ELEMENT_NEEDLE needle(unsigned picture, Copy copy, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, {copy_x(copy) + PIVOT.x, PIVOT.y}, flags, next, nullptr,
                                     NEEDLE_PIVOT),
            .source_var = var(INDICATED_AIRSPEED),
            .update_cb = airspeed_needle_cb,
            .reference = {0, 0},
            .nonlinearity = copy == CAPTAIN ? knots_table.data() : first_officer_knots_table.data(),
            .nonlinearity_table_size = knots_table.size(),
            .max_degrees_per_tick = 0};
}

// Leaves first. Drawing order: both faces, both night overlays, both day needles, both night needles.
ELEMENT_NEEDLE fo_night_needle = needle(NIGHT_NEEDLE, FIRST_OFFICER, NIGHT_TWIN, nullptr);
ELEMENT_NEEDLE capt_night_needle = needle(NIGHT_NEEDLE, CAPTAIN, NIGHT_TWIN, followed_by<fo_night_needle>);
ELEMENT_NEEDLE fo_day_needle = needle(DAY_NEEDLE, FIRST_OFFICER, DAY_TWIN, followed_by<capt_night_needle>);
ELEMENT_NEEDLE capt_day_needle = needle(DAY_NEEDLE, CAPTAIN, DAY_TWIN, followed_by<fo_day_needle>);
ELEMENT_ICON fo_night_face = night_face(FIRST_OFFICER, followed_by<capt_day_needle>);
ELEMENT_ICON capt_night_face = night_face(CAPTAIN, followed_by<fo_night_face>);
ELEMENT_STATIC_IMAGE fo_face = face(FIRST_OFFICER, followed_by<capt_night_face>);
ELEMENT_STATIC_IMAGE capt_face = face(CAPTAIN, followed_by<fo_face>);

// Knots through the table; a reading that is not a number rests the needle on its stop.
double airspeed_needle_cb(MODULE_VAR* var) {
    swap_twins({&capt_day_needle.header, &fo_day_needle.header}, {&capt_night_needle.header, &fo_night_needle.header});
    double knots = var->var_value.n;
    return std::isnan(knots) ? SCALE_FIRST : knots;
}

}  // namespace

GAUGE_MODULE("Tessal-Cockpit-Airspeed", 80, capt_face, nullptr);
