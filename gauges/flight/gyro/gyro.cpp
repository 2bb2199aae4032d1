// "Korvan-Tessal-Gyro-2k-v1s": the directional gyro. A heading card slides sideways behind a small
// window and is read against the lubber line; a day card and a lit night card lie on top of each
// other and the panel lights choose one.
#include "compass_card.h"
#include "gauge.h"
#include "gauges/flight/gyro_art.h"

using namespace gyro;

namespace {

constexpr uint32_t GYRO_HEADING = 0x54;  // degrees
constexpr uint32_t HELP_HEADING_INDICATOR = 0xa005;

FAILURE_RECORD gyro_failures[] = {{11, 1}, {0, 0}};

// Both cards: the same window, the same travel, the same callbacks; only pictures and flags differ.
constexpr ELEMENT_MOVING_IMAGE card(uint32_t strip, uint32_t flags) {
    return compass_card_element(strip, {WINDOW_X, WINDOW_Y}, flags, GYRO_HEADING, CARD_MIN, CARD_MAX, nullptr, gyro_failures);
}

ELEMENT_MOVING_IMAGE night_card = card(NIGHT_STRIP, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT);
ELEMENT_MOVING_IMAGE day_card = card(DAY_STRIP, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE);

ELEMENT_HEADER* root_children[] = {&night_card.header, &day_card.header, nullptr};
ELEMENT_STATIC_IMAGE root = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, ROOT, {0, 0}, IMAGE_USE_TRANSPARENCY, root_children)};

// A tooltip over the whole gauge, no clicks.
MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0, HELP_HEADING_INDICATOR),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

ELEMENT_HEADER* const compass_day_card = &day_card.header;
ELEMENT_HEADER* const compass_night_card = &night_card.header;

GAUGE_MODULE("Korvan-Tessal-Gyro-2k-v1s", 57, root, mouse_areas);
