// "Korvan-Tessal-Attitude-2k-v1sfo": the artificial horizon. The horizon moves down for nose up
// (2 pixels a degree, held at 43 degrees) and, with the bank ring, turns against the bank.
//
// Drawing order (each element the only child of the one before): face, day horizon, day ring,
// night overlay, night horizon, night ring.
#include "attitude_art.h"
#include "gauge.h"
#include "lighting.h"

using namespace attitude;

constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY;
constexpr uint32_t NIGHT_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;

static FAILURE_RECORD attitude_failures[] = {{8, 0}, {0, 0}};

static double attitude_pitch_cb(MODULE_VAR* var);

// The horizon: shifted down by the pitch reading and turned by -1 x bank.
constexpr ELEMENT_SPRITE horizon(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_SPRITE, picture, HORIZON_MASK_AT, flags, next, attitude_failures,
                                     HORIZON_CENTRE),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .scale_x = 0.0,
            .source_var_y = var(0x4e),
            .update_y_cb = attitude_pitch_cb,
            .scale_y = PITCH_PIXELS_PER_DEGREE,
            .source_var_0 = var(0x50),
            .update_0_cb = nullptr,
            .scale_0 = -1.0,
            .texture_scale_x = HORIZON_TEXTURE_SCALE,
            .texture_scale_y = HORIZON_TEXTURE_SCALE,
            .host_values = {76, 76}};
}

// The bank ring: turned by -1 x bank only. It has no callback of its own; the horizon's swaps it.
constexpr ELEMENT_SPRITE ring(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_SPRITE, picture, RING_MASK_AT, flags, next, attitude_failures,
                                     RING_CENTRE),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .scale_x = 0.0,
            .source_var_y = var(),
            .update_y_cb = nullptr,
            .scale_y = 0.0,
            .source_var_0 = var(0x50),
            .update_0_cb = nullptr,
            .scale_0 = -1.0,
            .texture_scale_x = RING_TEXTURE_SCALE,
            .texture_scale_y = RING_TEXTURE_SCALE,
            .host_values = {48, 48}};
}

// Leaves first: each element names the one drawn after it.
static ELEMENT_SPRITE night_ring = ring(NIGHT_RING, NIGHT_TWIN, nullptr);
static ELEMENT_HEADER* night_ring_next[] = {&night_ring.header, nullptr};
static ELEMENT_SPRITE night_horizon = horizon(NIGHT_HORIZON, NIGHT_TWIN, night_ring_next);
static ELEMENT_HEADER* night_horizon_next[] = {&night_horizon.header, nullptr};
static ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, NIGHT_TWIN, night_horizon_next, attitude_failures),
    .source_var = var(0x0a),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
static ELEMENT_HEADER* night_face_next[] = {&night_face.header, nullptr};
static ELEMENT_SPRITE day_ring = ring(DAY_RING, DAY_TWIN, night_face_next);
static ELEMENT_HEADER* day_ring_next[] = {&day_ring.header, nullptr};
static ELEMENT_SPRITE day_horizon = horizon(DAY_HORIZON, DAY_TWIN, day_ring_next);
static ELEMENT_HEADER* day_horizon_next[] = {&day_horizon.header, nullptr};
static ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, day_horizon_next,
                             attitude_failures)};

static MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0, 0xa40a),
    mouse_end_parent(),
    mouse_end(),
};

// Pitch in degrees, held at +-43 for the horizon's travel; the variable keeps its value.
static double attitude_pitch_cb(MODULE_VAR* var) {
    swap_twins({&day_horizon.header, &day_ring.header}, {&night_horizon.header, &night_ring.header});
    double p = var->var_value.n;
    if (p > PITCH_LIMIT) return PITCH_LIMIT;
    if (p < -PITCH_LIMIT) return -PITCH_LIMIT;
    return p;
}

GAUGE_MODULE("Korvan-Tessal-Attitude-2k-v1sfo", 100, face, mouse_areas);
