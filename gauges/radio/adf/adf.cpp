// "Korvan-Tessal-ADF-2k-v1s": the automatic direction finder's bearing indicator. A compass card
// turns with the heading set on it and a needle points at the station, relative to the aircraft;
// the HDG knob's halves carry events that the simulator sends itself.
#include <iterator>

#include "adf_art.h"
#include "gauge.h"
#include "gauges/radio/turning_card.h"
#include "lighting.h"

using namespace adf;

namespace {

constexpr uint32_t CARD_HEADING = 0x16;      // degrees, 0 to 360
constexpr uint32_t RELATIVE_BEARING = 0x27;  // degrees clockwise from the top, 0 to 359
constexpr uint32_t EVENT_CARD_UP = 0x10159, EVENT_CARD_DOWN = 0x1015a;
constexpr uint32_t HELP_ADF = 0xa000;

FAILURE_RECORD adf_failures[] = {{1, 1}, {0, 0}};

double adf_card_cb(MODULE_VAR* var);
double adf_needle_cb(MODULE_VAR* var);

constexpr TurningCard compass_card{CARD_MASK_AT, CARD_CENTRE, CARD_TEXTURE_SCALE, CARD_HEADING, adf_card_cb};

// Both needles read through the one table.
constexpr ELEMENT_NEEDLE needle(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, NEEDLE_PIVOT, flags, next, adf_failures,
                                     NEEDLE_PICTURE_PIVOT),
            .source_var = var(RELATIVE_BEARING),
            .update_cb = adf_needle_cb,
            .reference = {0, 0},
            .nonlinearity = needle_table,
            .nonlinearity_table_size = std::size(needle_table),
            .max_degrees_per_tick = 0};
}

// Leaves first: each element names the one drawn after it. The cards are drawn without erase.
ELEMENT_NEEDLE night_needle = needle(NIGHT_NEEDLE, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT, nullptr);
ELEMENT_HEADER* night_needle_next[] = {&night_needle.header, nullptr};
ELEMENT_SPRITE night_card = turning_card(NIGHT_CARD, IMAGE_USE_TRANSPARENCY | IMAGE_USE_BRIGHT, night_needle_next, compass_card);
ELEMENT_HEADER* night_card_next[] = {&night_card.header, nullptr};
ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT,
                             night_card_next),
    .source_var = var(0x0a),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
ELEMENT_HEADER* night_face_next[] = {&night_face.header, nullptr};
ELEMENT_NEEDLE day_needle = needle(NEEDLE, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE, night_face_next);
ELEMENT_HEADER* day_needle_next[] = {&day_needle.header, nullptr};
ELEMENT_SPRITE day_card = turning_card(CARD, IMAGE_USE_TRANSPARENCY, day_needle_next, compass_card);
ELEMENT_HEADER* day_card_next[] = {&day_card.header, nullptr};
ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, day_card_next)};

// The knob's halves: the simulator sends their events itself; no function of ours runs.
constexpr uint32_t REPEAT = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0, HELP_ADF),
    mouse_child(230, 245, 35, 45, CURSOR_DOWNARROW, REPEAT, nullptr, EVENT_CARD_DOWN),
    mouse_child(275, 245, 35, 45, CURSOR_UPARROW,   REPEAT, nullptr, EVENT_CARD_UP),
    mouse_end_parent(),
    mouse_end(),
};

double adf_card_cb(MODULE_VAR* var) {
    swap_twins({&day_card.header}, {&night_card.header});
    return turning_card_reading(var->var_value.n);
}

// The bearing as it comes; the table turns it into the needle's direction and holds it at its ends.
double adf_needle_cb(MODULE_VAR* var) {
    swap_twins({&day_needle.header}, {&night_needle.header});
    return var->var_value.n;
}

}  // namespace

GAUGE_MODULE("Korvan-Tessal-ADF-2k-v1s", 75, face, mouse_areas);
