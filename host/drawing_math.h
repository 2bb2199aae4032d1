// The element model's arithmetic, apart from any gauge or pixel: needle angles through a
// calibration table, the per-tick turn limit, icon pictures, moving-image offsets.
#pragma once

#include <cstdint>
#include <span>

#include "panel.h"

namespace host {

// Direction from the pivot to a point, in degrees clockwise from the right (y grows downwards),
// in 0 <= a < 360.
double direction_degrees(PIXPOINT pivot, PIXPOINT point);
double normalize_degrees(double a);

// Fills each entry's degrees from its point, as seen from the pivot.
void compute_table_degrees(PIXPOINT pivot, std::span<NONLINEARITY> table);

// The angle that a reading asks for: linear in the value between neighbouring entries, through
// the smaller turn, held at the first and last entry. Tables may rise or fall. Without a table
// the reading is the angle itself.
double needle_target(double reading, std::span<const NONLINEARITY> table);

// Turns `current` towards `target` by at most `max_step` degrees (no limit when max_step <= 0).
double limit_turn(double current, double target, int32_t max_step);

// For a needle without a table, whose reading is an angle that may run past 360 (a hand that
// winds): moves the unreduced angle `wound` towards `reading` by at most `max_step` degrees along
// their signed difference, so the hand turns the way the value moved, full turns included. A
// difference of more than max_wind_degrees, or one that is not a number, is taken in one jump.
double wind_towards(double wound, double reading, int32_t max_step);
constexpr double max_wind_degrees = 100 * 360.0;

// A slider or sprite offset as the renderer may take it: within +-max_offset_pixels (far beyond
// any canvas), 0 for a value that is not a number. A sprite's turn: any finite turn of more than
// max_turn_degrees is reduced to one turn, and 0 for one that is not a number. Whatever a module's
// callback gives, the renderer's whole-pixel arithmetic then stays in range.
constexpr double max_offset_pixels = 1e6, max_turn_degrees = 1e6;
double limit_offset(double pixels);
double limit_sprite_turn(double degrees);

// The icon picture a reading draws: its index, or -1 for none.
int32_t icon_picture(double reading, uint32_t picture_count);

// Offset of the moving picture's leading edge from the window's, on one axis: 0 at min,
// -(picture - window) at max, held at the ends; 0 when min equals max or there is no travel.
double moving_offset(double reading, double min, double max, int32_t picture_size, int32_t window_size);

}  // namespace host
