/*
 * Turns scale values into places on a gauge and draws the gauge's parts there with cairo. For
 * round scales an AngleLaw gives the degrees of a value and polar turns them, with a radius, into
 * a point; LinearScale does the same work for straight ones. Degrees start at the right and grow
 * clockwise, because y runs down. Lines and bands are stroked in the colour already set on the
 * context, so callers set it first, while the dial face and the needle take their colours from a
 * Look.
 */
#include "toolkit/dial.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "toolkit/picture.h"

namespace art {
namespace {

// fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become 270,
// while 405 becomes 45 at once.
double wrap360(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Values from, from + step, ... to, without drift from repeated addition.
template <class F>
void for_each_step(double from, double to, double step, F f) {
    if (step <= 0) throw std::invalid_argument("scale step " + std::to_string(step) + " is not positive");
    // The small allowance saves the last step when the division falls just short: 0.3 / 0.1 gives
    // slightly less than 3 and would otherwise lose a tick. If the range is no multiple of the
    // step, it ends below the limit, and a limit below the start gives no calls.
    int count = int(std::floor((to - from) / step + 1e-9));
    for (int i = 0; i <= count; ++i) f(from + i * step);
}

}  // namespace

void stroke_line(cairo_t* cr, Point a, Point b, double width) {
    cairo_set_line_width(cr, width);
    // Butt caps end the line exactly at a and b, so a tick keeps to its inner and outer radius.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
}

AngleLaw AngleLaw::from_table(std::span<const NONLINEARITY> rows, Point pivot) {
    if (rows.size() < 2) throw std::invalid_argument("a calibration table needs two rows at least");
    AngleLaw law;
    for (const auto& r : rows) {
        double dx = r.pt.x - pivot.x, dy = r.pt.y - pivot.y;
        // A point on the pivot has no direction, and atan2 would quietly return an angle for it.
        if (dx == 0 && dy == 0)
            throw std::invalid_argument("calibration point (" + std::to_string(r.pt.x) + ", " +
                                        std::to_string(r.pt.y) + ") for value " + std::to_string(r.value) +
                                        " lies on the pivot");
        // With the pivot at (100, 100), the point (100, 20) gives atan2(-80, 0), which is -90
        // degrees and is stored as 270.
        law.rows_.push_back({r.value, wrap360(std::atan2(dy, dx) * 180.0 / M_PI)});
    }
    return law;
}

AngleLaw AngleLaw::linear(double value_a, double degrees_a, double value_b, double degrees_b) {
    if (value_a == value_b) throw std::invalid_argument("a linear angle law needs two different values");
    AngleLaw law;
    // The degrees are kept unwrapped on purpose, because their difference carries the sweep: 135
    // to 405 is a turn of 270, whereas 135 to 45 would be 90 the other way.
    law.rows_ = {{value_a, degrees_a}, {value_b, degrees_b}};
    law.linear_ = true;
    return law;
}

double AngleLaw::degrees(double value) const {
    if (linear_) {
        const Row &a = rows_[0], &b = rows_[1];
        // Values outside the two given ones are carried on along the line, not held: with 0 at 135
        // and 100 at 405, the value 110 gives 432, wrapped to 72.
        return wrap360(a.degrees + (value - a.value) * (b.degrees - a.degrees) / (b.value - a.value));
    }
    bool rising = rows_.back().value > rows_.front().value;
    // Orders values in the table's own direction, so the search below serves rising and falling
    // tables alike. The rows must run in one direction throughout.
    auto before = [&](double v, double w) { return rising ? v < w : v > w; };
    if (!before(rows_.front().value, value)) return rows_.front().degrees;
    if (!before(value, rows_.back().value)) return rows_.back().degrees;
    for (size_t i = 1; i < rows_.size(); ++i) {
        const Row &a = rows_[i - 1], &b = rows_[i];
        // The first row not passed by the value closes the segment. The row before it was passed,
        // so the two values differ and the division below cannot be by zero, even where a table
        // repeats a value.
        if (before(b.value, value)) continue;
        // From 350 to 10 degrees the difference of -340 becomes a turn of 20, so the needle
        // crosses 0 instead of going back round. Neighbouring rows must therefore lie less than
        // 180 degrees apart.
        double turn = std::remainder(b.degrees - a.degrees, 360.0);  // the smaller of the two turns
        return wrap360(a.degrees + turn * (value - a.value) / (b.value - a.value));
    }
    return rows_.back().degrees;
}

Point polar(Point pivot, double radius, double degrees) {
    double r = degrees * M_PI / 180.0;
    return {pivot.x + radius * std::cos(r), pivot.y + radius * std::sin(r)};
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
std::string whole_number(double value) { return std::to_string(std::lround(value)); }

// Paints the bezel as a full disc and covers its middle with the face, which leaves a ring
// bezel_width wide. The metal shades from the upper left to the lower right.
void draw_dial_face(cairo_t* cr, Point centre, double radius, double bezel_width, const Look& look) {
    cairo_pattern_t* ring = cairo_pattern_create_linear(centre.x - radius, centre.y - radius, centre.x + radius,
                                                        centre.y + radius);
    cairo_pattern_add_color_stop_rgb(ring, 0, look.metal.r, look.metal.g, look.metal.b);
    cairo_pattern_add_color_stop_rgb(ring, 1, look.metal_dark.r, look.metal_dark.g, look.metal_dark.b);
    cairo_set_source(cr, ring);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so only this function's reference is
    // given up.
    cairo_pattern_destroy(ring);
    set_colour(cr, look.face);
    cairo_arc(cr, centre.x, centre.y, radius - bezel_width, 0, 2 * M_PI);
    cairo_fill(cr);
}

void draw_ticks(cairo_t* cr, const AngleLaw& law, Point pivot, double from, double to, double step, double inner,
                double outer, double width) {
    for_each_step(from, to, step, [&](double v) {
        double d = law.degrees(v);
        stroke_line(cr, polar(pivot, inner, d), polar(pivot, outer, d), width);
    });
}

void draw_numerals(cairo_t* cr, const AngleLaw& law, Point pivot, double from, double to, double step,
                   double radius, double size, const Labeller& label, Typeface face) {
    for_each_step(from, to, step, [&](double v) {
        Point p = polar(pivot, radius, law.degrees(v));
        text_centred(cr, label(v), p.x, p.y, size, face);
    });
}

void draw_arc_band(cairo_t* cr, const AngleLaw& law, Point pivot, double from, double to, double radius,
                   double width) {
    // Follow the law in small steps, so that a table's bends show in the band as on the needle.
    const int pieces = 64;
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i <= pieces; ++i) {
        Point p = polar(pivot, radius, law.degrees(from + (to - from) * i / pieces));
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    cairo_stroke(cr);
}

// Values outside first..last continue along the line beyond a and b. first and last must differ,
// as their difference is the divisor.
Point LinearScale::position(double value) const {
    double t = (value - first) / (last - first);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

namespace {
Point left_normal(const LinearScale& s) {
    // The two ends must not coincide, or the length is zero. A scale running right by (10, 0)
    // gives (0, -1), which points up.
    double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len = std::hypot(dx, dy);
    return {dy / len, -dx / len};  // y runs down, so (dy, -dx) lies to the left of a -> b
}
}  // namespace

void draw_linear_ticks(cairo_t* cr, const LinearScale& scale, double from, double to, double step, double length,
                       double width) {
    // A negative length puts the ticks on the other side of the scale.
    Point n = left_normal(scale);
    for_each_step(from, to, step, [&](double v) {
        Point p = scale.position(v);
        stroke_line(cr, p, {p.x + n.x * length, p.y + n.y * length}, width);
    });
}

void draw_linear_numerals(cairo_t* cr, const LinearScale& scale, double from, double to, double step,
                          double offset, double size, const Labeller& label, Typeface face) {
    Point n = left_normal(scale);
    for_each_step(from, to, step, [&](double v) {
        Point p = scale.position(v);
        text_centred(cr, label(v), p.x + n.x * offset, p.y + n.y * offset, size, face);
    });
}

// Draws the needle pointing right, at 0 degrees, with its tip at pivot.x + length. The blade
// narrows from two widths before the tip, so the length should be more than twice the width.
void draw_needle(cairo_t* cr, const NeedleShape& s, const Look& look) {
    const double half = s.width / 2;
    const Point p = s.pivot;
    // Filling uses up the path, so the outline is kept as a function and laid down again for the
    // accent.
    auto blade = [&] {
        cairo_move_to(cr, p.x - s.tail, p.y - half * 0.8);
        cairo_line_to(cr, p.x, p.y - half);
        cairo_line_to(cr, p.x + s.length - s.width * 2, p.y - half * 0.6);
        cairo_line_to(cr, p.x + s.length, p.y);
        cairo_line_to(cr, p.x + s.length - s.width * 2, p.y + half * 0.6);
        cairo_line_to(cr, p.x, p.y + half);
        cairo_line_to(cr, p.x - s.tail, p.y + half * 0.8);
        cairo_close_path(cr);
    };
    blade();
    set_colour(cr, look.ink);
    cairo_fill(cr);
    if (s.accent_tip) {  // the outer 30 % of the blade
        // The clip would also cut off the hub, so it is confined between save and restore. The
        // same outline is filled inside it, which keeps the accent exactly on the blade.
        cairo_save(cr);
        cairo_rectangle(cr, p.x + s.length * 0.7, p.y - half, s.length * 0.3 + 1, s.width);
        cairo_clip(cr);
        blade();
        set_colour(cr, look.accent);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The hub comes last, to lie over the blade at the pivot.
    set_colour(cr, look.metal_dark);
    cairo_arc(cr, p.x, p.y, s.hub_radius, 0, 2 * M_PI);
    cairo_fill(cr);
    set_colour(cr, look.metal);
    cairo_arc(cr, p.x, p.y, s.hub_radius * 0.45, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace art
