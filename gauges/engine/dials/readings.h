// How the engine dials turn a simulator value into a reading on their scales.
#pragma once

#include "gauge.h"

namespace engine_dials {

// The raw value in dial units: v x 0.006103515625 x 24, multiplied in that order.
double engine_reading(double v);

// engine_reading(v), 0 below 0; above `top` it wraps round to the bottom of the scale (r modulo
// top) instead of stopping at the top. A reading that is not a number, or infinite, reads 0.
double wrapped_reading(double v, double top);

// The manifold pointer: while the engine has no more than 6000 of raw oil pressure it stands at
// 30 inches (2250), sinking a little as the pressure builds; with the engine running it follows
// the manifold value, never below 500 (the 10 mark) and wrapping above 6000.
double manifold_reading(double manifold, double oil_pressure);

// The outside-air pointer: v x 256, held within -50 ... 50 degrees.
double outside_air_reading(double v);

// One pointer of a wrapping scale: swaps its day and night pictures by the panel lights, then
// returns wrapped_reading of its variable.
double wrapped_pointer_reading(ELEMENT_NEEDLE& day, ELEMENT_NEEDLE& night, const MODULE_VAR* var, double top);

}  // namespace engine_dials
