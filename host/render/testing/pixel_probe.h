// Reading the renderer's canvas back in the gauge picture tests: a pixel's colour channels, and the
// pixel some way out from a pivot towards another point, where a pointer aimed at it lies. What
// counts as "white" or "dark" stays with each test; its art sets its own thresholds.
#pragma once

#include <cmath>
#include <cstdint>

#include "renderer.h"

namespace host::render::testing {

struct Rgb {
    int r, g, b;
};

// The colour of a canvas pixel (0xAARRGGBB), alpha dropped.
inline Rgb rgb(uint32_t argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }

// The pixel `radius` out from (pivot_x, pivot_y) towards (to_x, to_y), rounded down to whole pixels.
inline Rgb towards(const Renderer& r, double pivot_x, double pivot_y, double to_x, double to_y, double radius) {
    double a = std::atan2(to_y - pivot_y, to_x - pivot_x);
    return rgb(r.pixel(int(std::floor(pivot_x + radius * std::cos(a))), int(std::floor(pivot_y + radius * std::sin(a)))));
}

// The pixel `radius` out from (pivot_x, pivot_y) in the direction `degrees`, clockwise from the right.
inline Rgb at_angle(const Renderer& r, double pivot_x, double pivot_y, double degrees, double radius) {
    double a = degrees * M_PI / 180.0;
    return towards(r, pivot_x, pivot_y, pivot_x + std::cos(a), pivot_y + std::sin(a), radius);
}

}  // namespace host::render::testing
