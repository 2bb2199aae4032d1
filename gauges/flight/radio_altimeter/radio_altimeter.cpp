// The radio altimeter: height above the ground, 0 to 4000 feet. One source serves the captain's
// and the first officer's modules; GAUGE_NAME, set by the build, tells them apart.
#include <iterator>

#include "gauge.h"
#include "lighting.h"
#include "radio_altimeter_art.h"

using namespace radio_altimeter;

#ifndef GAUGE_NAME
#error "GAUGE_NAME must name the gauge"
#endif

// Drawing order: face, day pointer, day cover, night overlay, night pointer, night cover (each
// the only child of the one before).
constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;
constexpr uint32_t COVER = IMAGE_USE_TRANSPARENCY | IMAGE_USE_BRIGHT;

// Altitude of the ground below the aircraft, in 1/256 metre.
static MODULE_VAR ground_altitude_var = var(0x02);

static double radio_altitude_cb(MODULE_VAR* var);

// Day and night pointers differ only in picture, flags and what follows them.
constexpr ELEMENT_NEEDLE pointer(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, PIVOT, flags, next, nullptr, POINTER_PIVOT),
            .source_var = var(0x49),
            .update_cb = radio_altitude_cb,
            .reference = {0, 0},
            .nonlinearity = pointer_table,
            .nonlinearity_table_size = std::size(pointer_table),
            .max_degrees_per_tick = 360};
}

// Leaves first: each element names the one drawn after it.
static ELEMENT_ICON night_cover = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_COVER, {0, 0}, COVER),
    .source_var = var(0x0a),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
static ELEMENT_HEADER* night_cover_next[] = {&night_cover.header, nullptr};

static ELEMENT_NEEDLE night_pointer = pointer(NIGHT_POINTER, NIGHT_TWIN, night_cover_next);
static ELEMENT_HEADER* night_pointer_next[] = {&night_pointer.header, nullptr};

static ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, NIGHT_TWIN, night_pointer_next),
    .source_var = var(0x0a),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
static ELEMENT_HEADER* night_face_next[] = {&night_face.header, nullptr};

// No token and no callback: the reading is always 0, picture 0.
static ELEMENT_ICON day_cover = {
    .header = element_header(ELEMENT_TYPE_ICON, DAY_COVER, {0, 0}, COVER, night_face_next),
    .source_var = var(),
    .update_cb = nullptr,
    .reserved = {},
    .picture_count = 1};
static ELEMENT_HEADER* day_cover_next[] = {&day_cover.header, nullptr};

static ELEMENT_NEEDLE day_pointer = pointer(DAY_POINTER, DAY_TWIN, day_cover_next);
static ELEMENT_HEADER* day_pointer_next[] = {&day_pointer.header, nullptr};

static ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, day_pointer_next)};

// The aircraft's altitude (metres) less the ground's, in feet; held at 4000 above the scale,
// passed on below 0 for the table to hold at its first row.
static double radio_altitude_cb(MODULE_VAR* var) {
    swap_twins({&day_pointer.header, &day_cover.header}, {&night_pointer.header, &night_cover.header});
    lookup_var(&ground_altitude_var);
    double h = (var->var_value.n - ground_altitude_var.var_value.n * 0.00390625) * 3.28084;
    if (h > 4000) return 4000.0;
    return h;
}

GAUGE_MODULE(GAUGE_NAME, 100, face, nullptr);
