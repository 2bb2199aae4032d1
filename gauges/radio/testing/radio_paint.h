// The paint of the radio instruments' shared art, as their picture tests read it back: the white of
// figures, needles and bars, and the red of the turning card's north wedge and the flags.
#pragma once

#include <cstdlib>

#include "host/render/testing/pixel_probe.h"

namespace radio::testing {

using host::render::testing::Rgb;

inline bool ink(Rgb c) { return c.r > 180 && c.g > 170 && c.b > 100 && std::abs(c.r - c.g) < 40; }
inline bool red(Rgb c) { return c.r > 150 && c.r - c.g > 90 && c.b < 90; }

}  // namespace radio::testing
