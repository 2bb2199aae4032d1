// The sliding compass card: the directional gyro's heading card and the overhead panels' magnetic
// compass share these two callbacks; each module compiles compass_card.cpp in.
#pragma once

#include "gauge.h"

// Each module that shows a card defines these: its day card and its lit night card, which the
// x callback swaps by the panel lights.
extern ELEMENT_HEADER* const compass_day_card;
extern ELEMENT_HEADER* const compass_night_card;

// x: the heading in degrees in; the card position 0..360 out (360 - heading, the card being read
// from behind), 0.0 for a heading outside 0..360. Swaps the day and night cards first.
double compass_card_x_cb(MODULE_VAR* heading);

// y: the card never moves vertically; always 1.0.
double compass_card_y_cb(MODULE_VAR* unused);

// A card as each module places it: a strip behind its window at `at`, the heading token's 0..360
// across the strip's travel from `min_x` to `max_x`, with the two callbacks above.
constexpr ELEMENT_MOVING_IMAGE compass_card_element(uint32_t strip, PIXPOINT at, uint32_t flags, uint32_t heading_token,
                                                    double min_x, double max_x, ELEMENT_HEADER** kids = nullptr,
                                                    FAILURE_RECORD* failures = nullptr) {
    return ELEMENT_MOVING_IMAGE{.header = element_header(ELEMENT_TYPE_MOVING_IMAGE, strip, at, flags, kids, failures),
                                .source_var_x = var(heading_token),
                                .update_x_cb = compass_card_x_cb,
                                .min_x = min_x,
                                .max_x = max_x,
                                .reserved = 0,
                                .source_var_y = var(),
                                .update_y_cb = compass_card_y_cb,
                                .min_y = 0.0,
                                .max_y = 0.0};
}
