// "Tessal-Cockpit-Flaps": the flap position indicator, degrees of split flap from 0 (up) to 45.
#include <cmath>
#include <iterator>

#include "flaps_art.h"
#include "gauge.h"
#include "lighting.h"

using namespace cockpit_flaps;

namespace {

constexpr uint32_t FLAP_POSITION = 0x8002;  // degrees down
constexpr uint32_t PANEL_LIGHTS = 0x0a;

constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
// Built from the day flags, so both twins keep the same transparency and erase behaviour and
// differ only in brightness.
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;

// Declared ahead because needle() stores its address, while its body needs both needles, which
// needle() builds.
double flap_needle_cb(MODULE_VAR* var);

// Both needles turn about one pivot, so they can share flap_table, whose points are measured from
// it: 15 degrees of flap points the needle to 20 degrees, 30 to 70.
constexpr ELEMENT_NEEDLE needle(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, PIVOT, flags, next, nullptr, NEEDLE_PIVOT),
            .source_var = var(FLAP_POSITION),
            .update_cb = flap_needle_cb,
            .reference = {0, 0},
            .nonlinearity = flap_table,
            .nonlinearity_table_size = std::size(flap_table),
            .max_degrees_per_tick = 0};
}

// Drawing order: face, night overlay, day needle, night needle.
ELEMENT_NEEDLE night_needle = needle(NIGHT_NEEDLE, NIGHT_TWIN, nullptr);
// Child lists end in null and are named arrays at namespace scope, because the parent's header
// keeps only a pointer to them.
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

// A reading that is not a number shows the flaps up.
double flap_needle_cb(MODULE_VAR* var) {
    swap_twins({&day_needle.header}, {&night_needle.header});
    double degrees = var->var_value.n;
    // Only NaN is replaced; readings outside 0 to 45 go on to the table unclamped.
    return std::isnan(degrees) ? SCALE_FIRST : degrees;
}

}  // namespace

// The face is the root from which the other elements are reached; null means no mouse areas.
GAUGE_MODULE("Tessal-Cockpit-Flaps", 45, face, nullptr);
