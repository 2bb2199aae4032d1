// "Tessal-Cockpit-Trim": the elevator trim indicator, a pointer beside an upright scale from full
// nose down (top) to full nose up (bottom).
#include <algorithm>
#include <cmath>

#include "gauge.h"
#include "lighting.h"
#include "trim_art.h"

using namespace cockpit_trim;

namespace {

constexpr uint32_t TRIM_POSITION = 0x8004;  // -1 full nose down .. 1 full nose up
constexpr uint32_t PANEL_LIGHTS = 0x0a;

constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;

double trim_pointer_cb(MODULE_VAR* var);

// Nose up moves the pointer down: one reading is half the scale.
constexpr ELEMENT_SLIDER pointer(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_SLIDER, picture, {POINTER_X, POINTER_Y}, flags, next),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .scale_x = 0,
            .reserved = 0,
            .source_var_y = var(TRIM_POSITION),
            .update_y_cb = trim_pointer_cb,
            .scale_y = SCALE_HALF_LENGTH};
}

// Drawing order: face, night overlay, day pointer, night pointer.
ELEMENT_SLIDER night_pointer = pointer(NIGHT_POINTER, NIGHT_TWIN, nullptr);
ELEMENT_HEADER* night_pointer_next[] = {&night_pointer.header, nullptr};
ELEMENT_SLIDER day_pointer = pointer(DAY_POINTER, DAY_TWIN, night_pointer_next);
ELEMENT_HEADER* day_pointer_next[] = {&day_pointer.header, nullptr};
ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, NIGHT_TWIN, day_pointer_next),
    .source_var = var(PANEL_LIGHTS),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
ELEMENT_HEADER* night_face_next[] = {&night_face.header, nullptr};
ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, night_face_next)};

// The pointer stops at the scale's ends; a reading that is not a number shows neutral.
double trim_pointer_cb(MODULE_VAR* var) {
    swap_twins({&day_pointer.header}, {&night_pointer.header});
    double trim = var->var_value.n;
    return std::isnan(trim) ? 0.0 : std::clamp(trim, -1.0, 1.0);
}

}  // namespace

GAUGE_MODULE("Tessal-Cockpit-Trim", 25, face, nullptr);
