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
