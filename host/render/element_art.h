// An element's pictures as Cairo surfaces, converted once with the element model's pixel rules
// baked into alpha. Kept on the ElementState, so they live and die with the installed element.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "gauge.h"

namespace host::render {

// Colour factors of the light an unlit picture is seen in; {1, 1, 1} shows it as stored.
struct Tint {
    float r = 1, g = 1, b = 1;
    bool operator==(const Tint&) const = default;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Pictures ready to paint under one tint.
struct TintedPictures {
    Tint tint;
    // One per picture of the element (null where the module had none). Opaque pictures are RGB24;
    // under IMAGE_USE_TRANSPARENCY pure black is transparent. For moving images and sprites the
    // window or mask picture stands here with both pure black and (1, 1, 1) transparent: the
    // colours drawn over the moving picture.
    std::vector<Surface> pictures;
};

struct ElementArt {
    TintedPictures as_stored;
    TintedPictures tinted;  // made on first use under another tint, remade when the tint changes
    // Moving images and sprites: an A8 mask, opaque where the window or mask picture is (1, 1, 1).
    Surface see_through;
    double font_size = 0;   // strings: chosen once from the box
};

// The element's converted art, made on first call.
ElementArt& element_art(const ElementState& s);
// Its pictures under `tint`.
const TintedPictures& pictures_under(const ElementState& s, Tint tint);

// Conversions, exposed for tests of the pixel rules.
enum class PixelRule { opaque, transparent_black, drawn_over_window };
Surface convert_picture(const Picture& p, PixelRule rule, Tint tint);
Surface see_through_mask(const Picture& p);

}  // namespace host::render
