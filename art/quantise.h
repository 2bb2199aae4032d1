// Reduces a picture to at most 256 colours for an 8-bit palette, keeping the two colours with a
// meaning of their own exact: pure black (transparent) and (1, 1, 1) (see-through) stay where they
// are, and no other colour is ever turned into either.
#pragma once

#include <cairo.h>

namespace art {

// Median cut over the picture's colours, weighted by how often each occurs. Changes the surface
// in place only when it holds more than `max_colours` colours.
void quantise(cairo_surface_t* surface, int max_colours = 256);

}  // namespace art
