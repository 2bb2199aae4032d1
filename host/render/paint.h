// Painting one element from its drawing state, and the canvas pixels it may touch.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "element_art.h"
#include "gauge.h"
#include "renderer.h"
#include "turn.h"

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
// A plain picture at whole canvas pixels: a static image, icon or slider that is not layered
// (its gauge drawn at scale 1), ready to copy or blend as it stands. Null surface for the rest.
struct PlainPicture {
    cairo_surface_t* surface = nullptr;
    int x = 0, y = 0;  // its top left on the canvas
};
PlainPicture plain_picture(const ElementState& s, const Look& look, const cairo_matrix_t& gauge_to_canvas, const Lighting& light);
// The art of a needle, moving image or sprite as it is drawn into its layer at its placement,
// made once (layer_art) and kept while the placement, size and light hold. Its moving picture
// is sampled once, smoothly, down to about the layer's scale; each new look then only turns and
// shifts that copy with a bilinear sample (turn.h), instead of filtering the whole picture again.
// A moving image's window or a sprite's mask, and their own colours, do not move with the
// reading: they are sampled once at the layer's size.
struct LayerArt {
    Surface moving;                    // the needle's, moving image's or sprite's picture, resampled
    TurnablePicture turnable;          // the same, ready to turn
    double moving_x = 1, moving_y = 1;  // its pixels per picture pixel (of the resolution drawn)
    Surface mask;                      // A8 at the layer's size: where the moving picture shows
    Surface colours;                   // the window's own colours at the layer's size, drawn over it
    Surface scratch;                   // the turned moving picture before the mask (not for needles)
    bool made() const { return moving != nullptr; }
};
// Whether the element is drawn into its layer through LayerArt (needles, moving images, sprites).
bool has_layer_art(const ElementState& s);
// `gauge_to_layer` maps gauge pixels to layer pixels.
LayerArt layer_art(const ElementState& s, const Look& look, const cairo_matrix_t& gauge_to_layer, const Lighting& light);
// Paints the element at `look` into `layer` (ARGB32 of the look's box, cleared); `written`
// receives the span of each layer row it wrote, to clear the layer again by.
void paint_layer_art(cairo_surface_t* layer, const ElementState& s, const Look& look, const cairo_matrix_t& gauge_to_layer,
                     LayerArt& art, std::vector<Span>& written);
// Adds to `rects` the canvas pixels a visible element at `look` may touch: its box, or for a
// turned needle bands of a few rows each along the needle, since most of a turned needle's box
// is empty and painting or repainting it all would cost several times the needle itself. The
// rectangles may overlap; make a region of them all at once (cairo_region_create_rectangles).
void add_footprint(std::vector<cairo_rectangle_int_t>& rects, const ElementState& s, const Look& look,
                   const cairo_matrix_t& gauge_to_canvas);

}  // namespace host::render
