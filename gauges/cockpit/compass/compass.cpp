// "Tessal-Cockpit-Compass": the standby magnetic compass. Its card slides behind the window as the
// heading changes; the simulation gives the heading the compass's own turning and acceleration
// errors and its swing. The compass's lamp lights the card with the panel lights.
#include "compass_art.h"
#include "compass_card.h"
#include "gauge.h"

using namespace cockpit_compass;

namespace {

constexpr uint32_t COMPASS_HEADING = 0x53;  // degrees, as the compass shows it

// Both cards: the same window, the same travel, the same callbacks; only pictures and flags differ.
constexpr ELEMENT_MOVING_IMAGE card(uint32_t strip, uint32_t flags) {
    return compass_card_element(strip, {WINDOW_X, WINDOW_Y}, flags, COMPASS_HEADING, CARD_MIN, CARD_MAX);
}

ELEMENT_MOVING_IMAGE night_card = card(NIGHT_CARD, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT);
ELEMENT_MOVING_IMAGE day_card = card(DAY_CARD, IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE);

ELEMENT_HEADER* case_children[] = {&night_card.header, &day_card.header, nullptr};
ELEMENT_STATIC_IMAGE compass_case = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, CASE, {0, 0}, IMAGE_USE_TRANSPARENCY, case_children)};

}  // namespace

ELEMENT_HEADER* const compass_day_card = &day_card.header;
ELEMENT_HEADER* const compass_night_card = &night_card.header;

GAUGE_MODULE("Tessal-Cockpit-Compass", 60, compass_case, nullptr);
