// "Korvan-Tessal-VSI-Double-2k-v1sfo": the vertical speed indicator, captain's copy and first
// officer's copy drawn by one gauge. One pointer per copy follows the vertical speed through that
// copy's calibration table; climb reads above the 0 at nine o'clock, descent below it.
#include "gauge.h"
#include "lighting.h"
#include "vsi_art.h"

using namespace vsi;

namespace {

constexpr uint32_t VERTICAL_SPEED = 0x41;
constexpr uint32_t PANEL_LIGHTS = 0x0a;

constexpr uint32_t FACE_FLAGS = IMAGE_USE_TRANSPARENCY;
constexpr uint32_t DAY_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;

FAILURE_RECORD vsi_failures[] = {{1, 1}, {0, 0}};

enum Copy { CAPTAIN, FIRST_OFFICER };
constexpr int copy_x(Copy copy) { return copy == FIRST_OFFICER ? FIRST_OFFICER_OFFSET : 0; }

double vsi_needle_cb(MODULE_VAR* vertical_speed);

template <auto& NEXT>
ELEMENT_HEADER* followed_by[] = {&NEXT.header, nullptr};

constexpr ELEMENT_STATIC_IMAGE face(Copy copy, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, DAY_FACE, {copy_x(copy), 0}, FACE_FLAGS, next,
                                     vsi_failures)};
}

constexpr ELEMENT_ICON night_overlay(Copy copy, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_ICON, LIT_FACE, {copy_x(copy), 0}, NIGHT_FLAGS, next,
                                     vsi_failures),
            .source_var = var(PANEL_LIGHTS),
            .update_cb = night_face_cb,
            .reserved = {},
            .picture_count = 1};
}

constexpr ELEMENT_NEEDLE pointer(uint32_t picture, Copy copy, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, {copy_x(copy) + PIVOT_X, PIVOT_Y}, flags, next,
                                     vsi_failures, {POINTER_PIVOT_X, POINTER_PIVOT_Y}),
            .source_var = var(VERTICAL_SPEED),
            .update_cb = vsi_needle_cb,
            .reference = {0, 0},
            .nonlinearity = copy == CAPTAIN ? captain_table : first_officer_table,
            .nonlinearity_table_size = TABLE_SIZE,
            .max_degrees_per_tick = 0};  // a jump in vertical speed shows at once
}

// -- Elements, from the last drawn up to the root ----------------------------------------------

ELEMENT_NEEDLE capt_night_pointer = pointer(NIGHT_POINTER, CAPTAIN, NIGHT_FLAGS, nullptr);
ELEMENT_NEEDLE fo_night_pointer = pointer(NIGHT_POINTER, FIRST_OFFICER, NIGHT_FLAGS, followed_by<capt_night_pointer>);
ELEMENT_NEEDLE capt_pointer = pointer(DAY_POINTER, CAPTAIN, DAY_FLAGS, followed_by<fo_night_pointer>);
ELEMENT_NEEDLE fo_pointer = pointer(DAY_POINTER, FIRST_OFFICER, DAY_FLAGS, followed_by<capt_pointer>);
ELEMENT_ICON capt_night_overlay = night_overlay(CAPTAIN, followed_by<fo_pointer>);
ELEMENT_ICON fo_night_overlay = night_overlay(FIRST_OFFICER, followed_by<capt_night_overlay>);
ELEMENT_STATIC_IMAGE capt_face = face(CAPTAIN, followed_by<fo_night_overlay>);
ELEMENT_STATIC_IMAGE fo_face = face(FIRST_OFFICER, followed_by<capt_face>);

// The clamp is written into the pointer's own variable, so the value stays held for the rest of
// the update; the host refreshes it before the next call.
double vsi_needle_cb(MODULE_VAR* vertical_speed) {
    swap_twins({&fo_pointer.header, &capt_pointer.header}, {&fo_night_pointer.header, &capt_night_pointer.header});
    double& v = vertical_speed->var_value.n;
    if (v > LIMIT) v = LIMIT;
    if (v < -LIMIT) v = -LIMIT;
    return v;
}

MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_end_parent(),
    mouse_end(),
};

// The other order than the standard kill: elements first, then the mouse areas.
void vsi_kill() {
    element_list_kill(gauge_root());
    mouse_list_unregister(gauge_mouse_areas, &gauge_header);
}

}  // namespace

GAUGE_MODULE("Korvan-Tessal-VSI-Double-2k-v1sfo", 57, fo_face, mouse_areas, .kill = vsi_kill);
