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

// Which of an element's pictures are drawn: its own, or the larger copies (twice the size) for a
// gauge drawn larger than its own size.
enum class Resolution { own, large };

struct ElementArt {
    struct AtResolution {
        bool made = false;
        TintedPictures as_stored;
        TintedPictures tinted;  // made on first use under another tint, remade when the tint changes
        // Moving images and sprites: an A8 mask, opaque where the window or mask picture is (1, 1, 1).
        Surface see_through;
    };
    AtResolution at[2];     // own, large
    double font_size = 0;   // strings: chosen once from the box
};

// The element's converted art, made on first call.
ElementArt& element_art(const ElementState& s);
// Whether the element has a larger copy of every picture it draws.
bool has_large_pictures(const ElementState& s);
// The resolution to draw the element at through `gauge_to_target`: the larger copies where the
// gauge is drawn larger than its own size and the module carries them.
Resolution resolution_for(const ElementState& s, const cairo_matrix_t& gauge_to_target);
// Gauge pixels a picture pixel takes at that resolution.
inline double picture_unit(Resolution r) { return r == Resolution::large ? 0.5 : 1.0; }
// Its pictures under `tint`, and the see-through mask of a moving image's window or sprite's mask.
const TintedPictures& pictures_under(const ElementState& s, Tint tint, Resolution r = Resolution::own);
cairo_surface_t* see_through(const ElementState& s, Resolution r = Resolution::own);

// Conversions, exposed for tests of the pixel rules. A picture seen as stored, opaque or with its
// pure black clear, is painted from its own pixels: the surface holds the picture, not a copy.
enum class PixelRule { opaque, transparent_black, drawn_over_window };
Surface convert_picture(const std::shared_ptr<const Picture>& p, PixelRule rule, Tint tint);
Surface see_through_mask(const Picture& p);

}  // namespace host::render
