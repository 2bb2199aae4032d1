// Painting one element from its drawing state, and the canvas pixels it may touch.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "element_art.h"
#include "gauge.h"
#include "renderer.h"

namespace host::render {

// Everything that decides an element's pixels this frame: equal looks paint equal pixels.
struct Look {
    bool visible = false;
    int32_t picture = -1;              // icon
    double angle = 0, dx = 0, dy = 0, turn = 0;
    std::string text;                  // string
    int32_t highlight_first = -1, highlight_last = -1;
    Rect box;                          // canvas pixels the element may touch
    bool layered = false;              // turned, scaled or off the pixel grid: painted through a layer
    Rect opaque;                       // canvas pixels it covers with opaque paint (a part of box, or none)
    bool operator==(const Look&) const = default;
};

struct Lighting {
    Tint unlit;          // the cabin light on elements without IMAGE_USE_BRIGHT
    uint32_t selection;  // the host's current selection, for highlight lists
};

// `gauge_to_canvas` maps gauge pixels to canvas pixels; `canvas` bounds the box.
Look look_of(const ElementState& s, const cairo_matrix_t& gauge_to_canvas, const Rect& canvas, const Lighting& light);
// Paints a visible element; `cr` carries the gauge-to-canvas transform.
void paint_element(cairo_t* cr, const ElementState& s, const Look& look, const Lighting& light);

}  // namespace host::render
