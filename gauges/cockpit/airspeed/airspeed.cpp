// "Tessal-Cockpit-Airspeed": the airspeed indicator, in knots, with the white flap range, the green
// normal range, the yellow caution range and the red line of the aircraft's limits.
#include <cmath>
#include <iterator>

#include "airspeed_art.h"
#include "gauge.h"
#include "lighting.h"

using namespace cockpit_airspeed;

namespace {

constexpr uint32_t INDICATED_AIRSPEED = 0x8000;  // knots
constexpr uint32_t PANEL_LIGHTS = 0x0a;

constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;

double airspeed_needle_cb(MODULE_VAR* var);

// Day and night needles differ only in picture and flags.
constexpr ELEMENT_NEEDLE needle(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, PIVOT, flags, next, nullptr, NEEDLE_PIVOT),
            .source_var = var(INDICATED_AIRSPEED),
            .update_cb = airspeed_needle_cb,
            .reference = {0, 0},
            .nonlinearity = knots_table,
            .nonlinearity_table_size = std::size(knots_table),
            .max_degrees_per_tick = 0};
}

// Drawing order: face, night overlay, day needle, night needle (each the only child of the one
// before).
ELEMENT_NEEDLE night_needle = needle(NIGHT_NEEDLE, NIGHT_TWIN, nullptr);
ELEMENT_HEADER* night_needle_next[] = {&night_needle.header, nullptr};
ELEMENT_NEEDLE day_needle = needle(DAY_NEEDLE, DAY_TWIN, night_needle_next);
ELEMENT_HEADER* day_needle_next[] = {&day_needle.header, nullptr};
ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, NIGHT_TWIN, day_needle_next),
    .source_var = var(PANEL_LIGHTS),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
ELEMENT_HEADER* night_face_next[] = {&night_face.header, nullptr};
ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, night_face_next)};

// Knots through the table; a reading that is not a number rests the needle on its stop.
double airspeed_needle_cb(MODULE_VAR* var) {
    swap_twins({&day_needle.header}, {&night_needle.header});
    double knots = var->var_value.n;
    return std::isnan(knots) ? SCALE_FIRST : knots;
}

}  // namespace

GAUGE_MODULE("Tessal-Cockpit-Airspeed", 80, face, nullptr);
