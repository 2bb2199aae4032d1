// BMP files from Cairo surfaces: 24 bits, or 8 bits with the exact palette of the picture.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace art {

std::vector<uint8_t> bmp_rgb24(cairo_surface_t* surface);
// Empty when the picture holds more than 256 colours.
std::optional<std::vector<uint8_t>> bmp_palette8(cairo_surface_t* surface);

}  // namespace art
