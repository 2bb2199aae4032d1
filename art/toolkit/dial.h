// Dials: the angle a reading takes, and the face marks placed by it.
//
// An AngleLaw answers "at which angle does the needle stand for this value?" the same way the
// host does for a needle element, so marks drawn through it lie where the needle will point:
//   - from a calibration table (the gauge's own NONLINEARITY rows): the angle of a row is the
//     direction from the pivot to its point; between rows it is interpolated linearly in the value
//     through the smaller turn; beyond the ends it holds at the end row;
//   - from a linear law through two (value, angle) pairs.
// Angles are degrees clockwise from "right" (y runs down): 0 right, 90 down, 270 up.
#pragma once

#include <cairo.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/panel.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"

namespace art {

struct Point {
    double x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(double x_, double y_) : x(x_), y(y_) {}
    // Gauge data gives points as PIXPOINTs (pivots, element positions).
    constexpr Point(PIXPOINT p) : x(p.x), y(p.y) {}
};

class AngleLaw {
public:
    // `pivot` is the needle element's position, in the same (gauge) coordinates as the rows.
    static AngleLaw from_table(std::span<const NONLINEARITY> rows, Point pivot);
    static AngleLaw linear(double value_a, double degrees_a, double value_b, double degrees_b);

    double degrees(double value) const;

private:
    struct Row {
        double value, degrees;
    };
    std::vector<Row> rows_;  // in the table's order (values rising or falling)
    bool linear_ = false;
};

// The point at `radius` from `pivot` in the direction `degrees`.
Point polar(Point pivot, double radius, double degrees);

// A straight line from a to b, square-ended, in the current colour.
void stroke_line(cairo_t* cr, Point a, Point b, double width);

// Label text for a scale value; the default prints whole numbers.
using Labeller = std::function<std::string(double)>;
std::string whole_number(double value);

// A round face: a disc in the look's face colour inside a metal bezel ring.
void draw_dial_face(cairo_t* cr, Point centre, double radius, double bezel_width, const Look& look);

// Radial marks at from, from + step, ... to (inclusive), between the two radii around `pivot`
// (the pivot in the picture's own coordinates).
void draw_ticks(cairo_t* cr, const AngleLaw& law, Point pivot, double from, double to, double step,
                double inner, double outer, double width);

// Upright numerals centred at `radius` from the pivot at each value from, from + step, ... to.
void draw_numerals(cairo_t* cr, const AngleLaw& law, Point pivot, double from, double to, double step,
                   double radius, double size, const Labeller& label = whole_number,
                   Typeface face = Typeface::sans_bold);

// A band along the arc between two values (coloured ranges, the scale's base line).
void draw_arc_band(cairo_t* cr, const AngleLaw& law, Point pivot, double from, double to, double radius,
                   double width);

// A straight scale: value `first` at point `a`, value `last` at point `b`, linear between.
struct LinearScale {
    Point a, b;
    double first, last;
    Point position(double value) const;
};

// Marks across a straight scale; `length` reaches to the left of the direction a -> b (negative:
// to the right).
void draw_linear_ticks(cairo_t* cr, const LinearScale& scale, double from, double to, double step, double length,
                       double width);
// Numerals `offset` to the left of the scale line (negative: to the right).
void draw_linear_numerals(cairo_t* cr, const LinearScale& scale, double from, double to, double step,
                          double offset, double size, const Labeller& label = whole_number,
                          Typeface face = Typeface::sans_bold);

// A needle as a needle element stores it: pointing right from its pivot, on a transparent ground.
struct NeedleShape {
    Point pivot;       // inside the picture; the element's offset
    double length;     // pivot to tip
    double tail;       // pivot to the back end
    double width;      // of the blade at the hub
    double hub_radius;
    bool accent_tip;   // tip in the look's accent colour
};
void draw_needle(cairo_t* cr, const NeedleShape& shape, const Look& look);
// A needle across its whole picture: the tip a pixel short of the right edge, the tail a pixel
// short of the left one.
inline NeedleShape needle_across(int picture_width, Point pivot, double width, double hub_radius, bool accent_tip = false) {
    return {.pivot = pivot,
            .length = picture_width - pivot.x - 1.0,
            .tail = pivot.x - 1.0,
            .width = width,
            .hub_radius = hub_radius,
            .accent_tip = accent_tip};
}

}  // namespace art
