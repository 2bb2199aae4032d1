// Picture numbers, sizes and the calibration table of the cockpit's airspeed indicator, shared by
// the gauge and its art set, so that the printed scale and the needle agree by construction.
#pragma once

#include <array>
#include <iterator>

#include "aircraft/tessal/limits.h"
#include "framework/panel.h"

namespace cockpit_airspeed {

enum : unsigned {
    FACE = 1000,           // 302 x 302 day dial
    DAY_NEEDLE = 2000,     // 150 x 15, pointing right from its pivot
    NIGHT_FACE = 3000,     // 302 x 302 lit dial, the night overlay
    NIGHT_NEEDLE = 4000,   // 150 x 15 lit needle
};

// One copy's face; the first officer's copy lies FIRST_OFFICER_OFFSET pixels to the right, where
// the captain sees it across the panel.
constexpr int FACE_SIZE = 302;
constexpr int FIRST_OFFICER_OFFSET = 2246;
constexpr int NEEDLE_WIDTH = 150, NEEDLE_HEIGHT = 15;
constexpr PIXPOINT PIVOT = {151, 151};        // on the captain's face
constexpr PIXPOINT NEEDLE_PIVOT = {26, 7};    // inside the needle picture

// Knots on the dial: 40 just right of the top, 240 just left of it, the scale opened out over the
// speeds flown (60 to 160 knots, 35 degrees each 20 knots) and closed up above. Points lie 1000
// pixels out from the pivot, so that the angles they give are exact to a few hundredths of a
// degree. Below 40 knots the needle rests on its stop at 40.
constexpr NONLINEARITY KNOTS_ROWS[] = {
    {{493, -789}, 40.0, 0},    // 290 degrees
    {{917, -492}, 60.0, 0},    // 320
    {{1147, 64}, 80.0, 0},     // 355
    {{1017, 651}, 100.0, 0},   // 30
    {{574, 1057}, 120.0, 0},   // 65
    {{-23, 1136}, 140.0, 0},   // 100
    {{-556, 858}, 160.0, 0},   // 135
    {{-815, 410}, 180.0, 0},   // 165
    {{-815, -108}, 200.0, 0},  // 195
    {{-556, -556}, 220.0, 0},  // 225
    {{-108, -815}, 240.0, 0},  // 255
};

// The rows moved across by dx: the host reads a table's points from its needle's pivot, and fills
// in the degrees, so each copy's needles have a table of their own.
constexpr std::array<NONLINEARITY, std::size(KNOTS_ROWS)> knots_rows_at(int dx) {
    std::array<NONLINEARITY, std::size(KNOTS_ROWS)> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = {{KNOTS_ROWS[i].pt.x + dx, KNOTS_ROWS[i].pt.y}, KNOTS_ROWS[i].value, 0};
    return rows;
}
inline auto knots_table = knots_rows_at(0);
inline auto first_officer_knots_table = knots_rows_at(FIRST_OFFICER_OFFSET);
constexpr double SCALE_FIRST = 40, SCALE_LAST = 240;

// The arcs and the red line, from the aircraft's limits.
namespace limits = aircraft::tessal;
constexpr double WHITE_FROM = limits::kStallFlapsDownKt, WHITE_TO = limits::kMaxFlapsExtendedKt;
constexpr double GREEN_FROM = limits::kStallCleanKt, GREEN_TO = limits::kMaxStructuralCruiseKt;
constexpr double YELLOW_FROM = limits::kMaxStructuralCruiseKt, YELLOW_TO = limits::kNeverExceedKt;
constexpr double RED_LINE = limits::kNeverExceedKt;

}  // namespace cockpit_airspeed
