/*
 * Turns readings into needle angles, picture indices and pixel offsets with functions that keep no
 * state: the caller stores the last angle and passes it back in. Angles are reduced by
 * normalize_degrees, and shortest_turn picks the way round both between table entries and for the
 * per-tick limit. compute_table_degrees must have filled a table before needle_target reads its
 * degrees.
 */
#include "drawing_math.h"

#include <algorithm>
#include <cmath>

namespace host {

double normalize_degrees(double a) {
    if (!std::isfinite(a)) return 0.0;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0;  // fmod of a tiny negative number can round up to 360
    return a;
}

double direction_degrees(PIXPOINT pivot, PIXPOINT point) {
    double dx = double(point.x) - pivot.x, dy = double(point.y) - pivot.y;
    return normalize_degrees(std::atan2(dy, dx) * 180.0 / M_PI);
}

void compute_table_degrees(PIXPOINT pivot, std::span<NONLINEARITY> table) {
    for (auto& entry : table) entry.degrees = direction_degrees(pivot, entry.pt);
}

// Signed shortest turn from a to b, in (-180, 180].
static double shortest_turn(double a, double b) {
    // From 350 to 10 the difference -340 reduces to 20; from 10 to 350 it is 340, which becomes
    // -20. An exact half turn comes out as +180.
    double d = normalize_degrees(b - a);
    return d > 180.0 ? d - 360.0 : d;
}

double needle_target(double reading, std::span<const NONLINEARITY> table) {
    if (table.empty()) return normalize_degrees(reading);
    // NaN fails each comparison below and would otherwise fall through to the last entry.
    if (std::isnan(reading)) reading = table.front().value;
    if (table.size() == 1) return normalize_degrees(table.front().degrees);
    const bool rising = table.back().value >= table.front().value;
    auto before = [&](double a, double b) { return rising ? a <= b : a >= b; };
    if (before(reading, table.front().value)) return normalize_degrees(table.front().degrees);
    for (size_t i = 1; i < table.size(); ++i) {
        const NONLINEARITY& lo = table[i - 1];
        const NONLINEARITY& hi = table[i];
        if (!before(reading, hi.value)) continue;
        double span = hi.value - lo.value;
        double t = span == 0.0 ? 1.0 : (reading - lo.value) / span;
        // With 350 degrees at value 0 and 20 at value 10, a reading of 5 gives 350 + 0.5 * 30 =
        // 365, drawn at 5.
        return normalize_degrees(lo.degrees + t * shortest_turn(lo.degrees, hi.degrees));
    }
    return normalize_degrees(table.back().degrees);
}

double limit_turn(double current, double target, int32_t max_step) {
    if (max_step <= 0) return target;
    double turn = shortest_turn(current, target);
    if (std::fabs(turn) <= max_step) return target;
    return normalize_degrees(current + (turn > 0 ? max_step : -max_step));
}

double wind_towards(double wound, double reading, int32_t max_step) {
    double turn = reading - wound;
    if (max_step <= 0 || !std::isfinite(turn) || std::fabs(turn) > max_wind_degrees) return reading;
    return std::fabs(turn) <= max_step ? reading : wound + (turn > 0 ? max_step : -max_step);
}

double limit_offset(double pixels) {
    return std::isnan(pixels) ? 0.0 : std::clamp(pixels, -max_offset_pixels, max_offset_pixels);
}

double limit_sprite_turn(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    return std::fabs(degrees) > max_turn_degrees ? std::fmod(degrees, 360.0) : degrees;
}

int32_t icon_picture(double reading, uint32_t picture_count) {
    // The range is tested before the cast, since converting a double outside int32_t is undefined.
    // With 3 pictures, -0.5 gives picture 0, 2.9 gives 2 and 3.0 gives none.
    if (!std::isfinite(reading) || reading <= -1.0 || reading >= double(picture_count)) return -1;
    int32_t k = int32_t(reading);  // toward zero, as an integer reading would be taken
    return k >= 0 && uint32_t(k) < picture_count ? k : -1;
}

double moving_offset(double reading, double min, double max, int32_t picture_size, int32_t window_size) {
    int32_t travel = picture_size - window_size;
    if (min == max || travel <= 0 || !std::isfinite(reading)) return 0.0;
    double t = (reading - min) / (max - min);
    t = std::clamp(t, 0.0, 1.0);
    // The early 0.0 avoids a negative zero. A 300 pixel picture in a 100 pixel window, halfway
    // between min and max, gives -100.
    return t <= 0.0 ? 0.0 : -t * travel;
}

}  // namespace host
