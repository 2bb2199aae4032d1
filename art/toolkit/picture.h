// Pictures for panel elements: drawn with Cairo on a see-through canvas, then settled into the
// three kinds of pixel the host knows.
//
//   pure black (0, 0, 0)  not drawn (transparency)
//   (1, 1, 1)             window and mask pictures only: the moving picture shows through here
//   any other colour      drawn as it is
//
// Drawing goes onto an ARGB canvas cleared to nothing. settle() then turns every pixel that is
// mostly covered into its colour blended over a matte (the panel's colour at the antialiased edge),
// nudged off the two reserved colours, and every uncovered pixel into black, or into (1, 1, 1)
// where the picture's see-through area lies.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

namespace art {

struct Rgb {
    double r, g, b;
};

// The colours of one lighting: day (light markings on a dark face, lit by the cockpit) or night
// (the same instrument under the panel lights: dark face, luminous markings).
struct Look {
    Rgb face;       // dial face and card ground
    Rgb ink;        // markings, numerals, pointers
    Rgb accent;     // red or amber detail (pointer tips, limit marks)
    Rgb metal;      // bezels, lever bodies
    Rgb metal_dark; // shading on metal
    Rgb lamp_off;   // a lamp's dark lens
    bool night;
};
Look day_look();
Look night_look();

// The two colours with a meaning of their own.
inline constexpr uint32_t TRANSPARENT_RGB = 0x000000;
inline constexpr uint32_t SEE_THROUGH_RGB = 0x010101;

void set_colour(cairo_t* cr, Rgb c);
// The colour as a 0xRRGGBB pixel.
uint32_t to_rgb24(Rgb c);
Rgb mix(Rgb a, Rgb b, double t);  // a at t = 0, b at t = 1

// The pixels a picture pixel takes in the pictures made from now on: 1 for a module's own
// pictures, 2 for their larger copies, which the host takes where a gauge is drawn larger than
// its own size. Sets draw in picture pixels whatever the scale: the surface's device scale turns
// their coordinates into its pixels.
void set_picture_scale(int scale);
int picture_scale();

// An RGB24 picture under construction. Owns its surface and a context drawing on it.
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }    // in picture pixels; the surface has scale() times as many
    int height() const { return height_; }
    int scale() const { return scale_; }

    // Paints the whole picture one colour (an opaque picture's ground).
    void fill(Rgb c);
    // Marks the area that the path built by `path` encloses as see-through (window and mask
    // pictures). May be called more than once; the areas add up.
    void see_through(const std::function<void(cairo_t*)>& path);
    void see_through_rect(double x, double y, double w, double h);

    // Turns the drawing into final pixels (see the file comment). Matte: what antialiased edges
    // fade towards where nothing lies behind them. Coverage below `threshold` counts as empty.
    void settle(Rgb matte = {0.0, 0.0, 0.0}, double threshold = 0.35);
    bool settled() const { return settled_; }

    // Sets one picture pixel (scale x scale surface pixels) to an exact colour after settling
    // (for pixel-exact details).
    void put_pixel(int x, int y, uint32_t rgb);
    uint32_t pixel(int x, int y) const;  // the top left surface pixel of picture pixel (x, y)

private:
    int width_, height_, scale_;
    cairo_surface_t* surface_;  // ARGB32 while drawing, holds RGB in the low 24 bits once settled
    cairo_t* cr_;
    cairo_surface_t* see_through_;  // A8 mask of the see-through area, or null
    bool settled_ = false;
};

}  // namespace art
