// A picture turned (and scaled) into a cleared image with smooth sampling, for needles.
#pragma once

#include <cairo.h>

namespace host::render {

// Paints `picture` (an ARGB32 or RGB24 image surface) into `target` (ARGB32, cleared) through
// `picture_to_target`. Each target pixel takes the picture's bilinear sample at its centre,
// picture pixels beyond the edge counting as clear; pixels whose sample lies a pixel or more off
// the picture are not touched. Only the span of each row where the sample reaches the picture is
// worked, so a thin turned needle costs its own pixels rather than its box. The same arguments
// give the same pixels.
void turn_picture(cairo_surface_t* target, cairo_surface_t* picture, const cairo_matrix_t& picture_to_target);

}  // namespace host::render
