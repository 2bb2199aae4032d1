// "Korvan-Tessal-Suction-2k-v1s": the vacuum system's suction gauge, driven by engine 2's speed.
#include <cmath>
#include <iterator>

#include "gauge.h"
#include "lighting.h"
#include "suction_art.h"

using namespace suction;

// Drawing order: face, night overlay, day pointer, night pointer (each the only child of the one
// before).
constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;

static double suction_pointer_cb(MODULE_VAR* var);

// Day and night pointers differ only in picture and flags.
constexpr ELEMENT_NEEDLE pointer(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, PIVOT, flags, next, nullptr, POINTER_PIVOT),
            .source_var = var(0xab),
            .update_cb = suction_pointer_cb,
            .reference = {0, 0},
            .nonlinearity = pointer_table,
            .nonlinearity_table_size = std::size(pointer_table),
            .max_degrees_per_tick = 360};
}

// Leaves first: each element names the one drawn after it.
static ELEMENT_NEEDLE night_pointer = pointer(NIGHT_POINTER, NIGHT_TWIN, nullptr);
static ELEMENT_HEADER* night_pointer_next[] = {&night_pointer.header, nullptr};
static ELEMENT_NEEDLE day_pointer = pointer(DAY_POINTER, DAY_TWIN, night_pointer_next);
static ELEMENT_HEADER* day_pointer_next[] = {&day_pointer.header, nullptr};
static ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, NIGHT_TWIN, day_pointer_next),
    .source_var = var(0x0a),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
static ELEMENT_HEADER* night_face_next[] = {&night_face.header, nullptr};

static ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, night_face_next)};

// Engine 2's speed, scaled as the engine set's tachometer reads it; above 10000 the reading
// wraps back to 0.
static double suction_pointer_cb(MODULE_VAR* var) {
    swap_twins({&day_pointer.header}, {&night_pointer.header});
    double a = var->var_value.n * 0.006103515625 * 24;
    if (a < 0) return 0.0;
    if (a <= 10000) return a;
    double q = a * 0.0001;
    return (q - std::trunc(q)) * 10000;
}

GAUGE_MODULE("Korvan-Tessal-Suction-2k-v1s", 100, face, nullptr);
