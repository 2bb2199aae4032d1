#include "readings.h"

#include <cmath>

#include "lighting.h"

namespace engine_dials {

namespace {

// r modulo top for r > top, by the scale's reciprocal as the dials always computed it. Beyond
// the largest doubles nothing is left of the fraction, and NaN and infinity have no place on a
// scale: both read 0.
double wrapped_above(double r, double top) {
    if (!std::isfinite(r)) return 0.0;
    double q = r * (1.0 / top);
    return (q - std::trunc(q)) * top;
}

}  // namespace

double engine_reading(double v) { return v * 0.006103515625 * 24; }

double wrapped_reading(double v, double top) {
    double r = engine_reading(v);
    if (r < 0) return 0.0;
    if (r <= top) return r;
    return wrapped_above(r, top);
}

double manifold_reading(double manifold, double oil_pressure) {
    // No oil pressure yet: the engine is not running and the gauge shows the air outside. A
    // pressure of minus infinity counts as none rather than lifting the pointer off the scale.
    if (oil_pressure <= 6000) return std::isfinite(oil_pressure) ? 2250 - oil_pressure * 0.11 : 2250;
    double r = engine_reading(manifold);
    if (r < 500) return 500;
    if (r <= 6000) return r;
    return wrapped_above(r, 6000);
}

double outside_air_reading(double v) {
    double x = v * 256;
    if (x > 50) return 50;
    if (x < -50) return -50;
    if (std::isnan(x)) return -50;  // no temperature: the pointer rests at the cold end
    return x;
}

double wrapped_pointer_reading(ELEMENT_NEEDLE& day, ELEMENT_NEEDLE& night, const MODULE_VAR* var, double top) {
    swap_twins({&day.header}, {&night.header});
    return wrapped_reading(var->var_value.n, top);
}

}  // namespace engine_dials
