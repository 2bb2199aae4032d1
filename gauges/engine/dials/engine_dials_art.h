// The engine dials as both their gauges and their art sets see them: where each pointer turns,
// the shape of its picture, and its calibration rows, each row with the value printed on the
// face at that row. The gauges build their needle tables from these rows and the art sets draw
// the face marks through the same rows, so a pointer at a row's reading lies on that row's mark.
//
// Everything here is in a dial's own pixels (origin at the top left of its 302 x 302 face); a
// gauge moves the rows by the place where it draws the dial.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "framework/panel.h"

namespace engine_dials {

constexpr int DIAL_SIZE = 302;

// A pointer picture, pointing right from its pivot as stored.
struct PointerPicture {
    int width, height;
    PIXPOINT pivot;
};
// The tachometer, manifold and fuel pressure pointers, each carrying its engine's figure.
constexpr PointerPicture LARGE_POINTER = {130, 21, {10, 10}};
constexpr PointerPicture AIR_POINTER = {137, 23, {6, 6}};
// The dual dials' pointers turn about the outer edges of the face. Their blades lie on one side of
// the line through pivot and tip, mirrored: above it on the left (engine 1) pointer, below it on
// the right (engine 2) one, so that both pivots sit on the pictures' edges.
constexpr PointerPicture LEFT_POINTER = {78, 13, {0, 10}};
constexpr PointerPicture RIGHT_POINTER = {78, 13, {0, 0}};

// Pivots on the face.
constexpr PIXPOINT LARGE_PIVOT = {150, 153};
constexpr PIXPOINT AIR_PIVOT = {147, 185};
constexpr PIXPOINT LEFT_PIVOT = {65, 150};
constexpr PIXPOINT RIGHT_PIVOT = {235, 158};
// Only the outside-air pointer carries a reference point, inside its picture.
constexpr PIXPOINT AIR_REFERENCE = {60, 6};

// One calibration row: the point the pointer aims at for `reading` (the callback's result), and
// the value printed on the face at that point.
struct DialRow {
    PIXPOINT point;
    double reading;
    double printed;
};

// Between two rows a pointer turns in proportion to the reading and the face's marks are spaced in
// proportion to the printed value, so either follows from the other by straight interpolation.
// Beyond the rows both hold at the end row, as the pointer does. A value that is not a number
// stays one.
inline double interpolate_rows(std::span<const DialRow> rows, double x, double DialRow::*from, double DialRow::*to) {
    if (!std::isfinite(x)) return x;
    const bool rising = rows.front().*from < rows.back().*from;
    const DialRow& low = rising ? rows.front() : rows.back();
    const DialRow& high = rising ? rows.back() : rows.front();
    if (x <= low.*from) return low.*to;
    if (x >= high.*from) return high.*to;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const DialRow &a = rows[i], &b = rows[i + 1];
        if ((x - a.*from) * (x - b.*from) <= 0 && a.*from != b.*from)
            return a.*to + (b.*to - a.*to) * (x - a.*from) / (b.*from - a.*from);
    }
    return low.*to;
}
// The figure printed where a reading puts the pointer.
inline double printed_at(std::span<const DialRow> rows, double reading) {
    return interpolate_rows(rows, reading, &DialRow::reading, &DialRow::printed);
}
// The reading that puts the pointer on a printed figure: what a data source writes so that the
// dial shows the true value.
inline double reading_for(std::span<const DialRow> rows, double printed) {
    return interpolate_rows(rows, printed, &DialRow::printed, &DialRow::reading);
}

// A needle table from a dial's rows, moved to where the gauge draws the dial. The host fills in
// the degrees, so each needle table is a writable copy of its own.
template <std::size_t N>
constexpr std::array<NONLINEARITY, N> needle_table(const DialRow (&rows)[N], PIXPOINT place) {
    std::array<NONLINEARITY, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = {{rows[i].point.x + place.x, rows[i].point.y + place.y}, rows[i].reading, 0.0};
    return table;
}

// Tachometer, R.P.M. in hundreds, both engines. The scale runs clockwise from the bottom round to
// the bottom again; rows at 24 and 38 hundred keep the pointer on that way over the top, since the
// host turns a needle through the smaller angle between neighbouring rows and 10 to 45 is a
// turn of 259 degrees. They lie on the straight law from the 10 row to the 45 row.
inline constexpr DialRow RPM_ROWS[] = {
    //   point      reading  printed
    {{125, 258},       0,       0},
    {{ 40, 159},    1200,      10},  // straight left of the pivot
    {{172,  35},    2120,      24},
    {{259, 202},    3040,      38},
    {{176, 258},    3500,      45},
};

// Manifold pressure, inches of mercury; 30 straight up. The face goes on past 60 to 75, where the
// pointer, held at the last row, never goes.
inline constexpr DialRow MANIFOLD_ROWS[] = {
    {{ 48, 190},     500,      10},
    {{150,  38},    2250,      30},  // straight up
    {{248,  88},    3150,      40},
    {{250, 212},    4200,      50},
    {{188, 260},    5000,      60},
};
constexpr double MANIFOLD_FACE_TOP = 75;

// Fuel pressure, lbs per sq in, from the engine's speed. The two engines' tables differ by a
// pixel at 750; the face is printed from engine 1's.
inline constexpr DialRow FUEL_PRESSURE_1_ROWS[] = {
    {{ 55, 215},       0,       0},
    {{230,  63},     750,      17},
    {{257, 100},    1100,      19},
    {{270, 160},    1600,      22},
    {{257, 195},    2500,      24},
    {{255, 205},   10000,      25},
};
inline constexpr DialRow FUEL_PRESSURE_2_ROWS[] = {
    {{ 55, 215},       0,       0},
    {{230,  62},     750,      17},
    {{257, 100},    1100,      19},
    {{270, 160},    1600,      22},
    {{257, 195},    2500,      24},
    {{255, 205},   10000,      25},
};

// Outside air temperature, degrees Celsius; 0 straight up.
inline constexpr DialRow OUTSIDE_AIR_ROWS[] = {
    {{ 58,  94},     -50,     -50},
    {{147,  67},       0,       0},
    {{235,  94},      50,      50},
};
constexpr double OUTSIDE_AIR_LIMIT = 50;

// The dual dials: engine 1's rows run from the top of its scale down, engine 2's from the bottom up.

// Oil pressure, lbs per sq in.
inline constexpr DialRow OIL_PRESSURE_1_ROWS[] = {
    {{104,  80},    5000,     200},
    {{120, 115},    3750,     150},
    {{140, 150},    2500,     100},
    {{120, 180},    1250,      50},
    {{104, 235},       0,       0},
};
inline constexpr DialRow OIL_PRESSURE_2_ROWS[] = {
    {{196, 235},       0,       0},
    {{178, 180},    1250,      50},
    {{160, 150},    2500,     100},
    {{178, 115},    3750,     150},
    {{196,  80},    5000,     200},
};

// Cylinder head temperature, degrees Celsius.
inline constexpr DialRow CYLINDER_HEAD_1_ROWS[] = {
    {{104,  80},    4000,     300},
    {{125, 115},    2000,     225},
    {{140, 150},    1000,     150},
    {{130, 180},      50,     100},
    {{104, 235},       0,       0},
};
inline constexpr DialRow CYLINDER_HEAD_2_ROWS[] = {
    {{196, 235},       0,       0},
    {{170, 180},      50,     100},
    {{160, 150},    1000,     150},
    {{178, 115},    2000,     225},
    {{196,  80},    4000,     300},
};

// Oil temperature, degrees Celsius. The face starts at -50, below the lowest row (0), where the
// pointer never goes.
inline constexpr DialRow OIL_TEMP_1_ROWS[] = {
    {{104,  80},    4000,     150},
    {{125, 125},    1800,     100},
    {{140, 150},    1000,      50},
    {{130, 170},     500,      25},
    {{125, 190},       0,       0},
};
inline constexpr DialRow OIL_TEMP_2_ROWS[] = {
    {{175, 190},       0,       0},
    {{170, 170},     500,      25},
    {{160, 150},    1000,      50},
    {{178, 125},    1800,     100},
    {{196,  80},    4000,     150},
};
constexpr double OIL_TEMP_FACE_BOTTOM = -50;

// Carburettor air temperature, degrees Celsius, scales L and R.
inline constexpr DialRow CARB_AIR_1_ROWS[] = {
    {{100,  80},    4000,     150},
    {{130, 104},    1500,     100},
    {{148, 148},     800,      50},
    {{144, 191},      90,       0},
    {{120, 221},      25,     -40},
    {{110, 226},       0,     -50},
};
inline constexpr DialRow CARB_AIR_2_ROWS[] = {
    {{188, 226},       0,     -50},
    {{178, 221},      25,     -40},
    {{154, 191},      90,       0},
    {{148, 148},     800,      50},
    {{167, 104},    1500,     100},
    {{197,  80},    4000,     150},
};

}  // namespace engine_dials
