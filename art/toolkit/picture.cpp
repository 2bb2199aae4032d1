/*
 * Holds the canvas that parts are drawn on and converts it in place to the host's pixel values. A
 * Picture takes the global scale when it is built, so set_picture_scale has to come first. Drawing
 * and see-through marking then go to two surfaces of equal size, in any order, and settle()
 * combines them pixel by pixel, once. put_pixel belongs after that, because settle() would treat
 * its pixels as drawn ink. Code that touches the pixel memory directly flushes the surface first
 * and marks it dirty after writing, as Cairo requires.
 */
#include "toolkit/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace art {

Look day_look() {
    return {
        .face = {0.07, 0.07, 0.08},
        .ink = {0.95, 0.95, 0.93},
        .accent = {0.85, 0.12, 0.10},
        .metal = {0.55, 0.56, 0.58},
        .metal_dark = {0.22, 0.23, 0.25},
        .lamp_off = {0.18, 0.17, 0.15},
        .night = false,
    };
}

Look night_look() {
    // Markings glow pale yellow-green like radium paint; everything unlit sinks into the dark.
    return {
        .face = {0.03, 0.03, 0.03},
        .ink = {1.00, 0.96, 0.62},
        .accent = {0.90, 0.45, 0.20},
        .metal = {0.20, 0.19, 0.17},
        .metal_dark = {0.09, 0.09, 0.08},
        .lamp_off = {0.08, 0.08, 0.07},
        .night = true,
    };
}

void set_colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The scaling to 16 bits and cut to the top byte matter: 0.07 becomes 4587 and then 17, where
// rounding 0.07 * 255 would give 18.
uint32_t to_rgb24(Rgb c) {
    // Rounded as Cairo rounds a source colour, so that a pixel set here matches one painted there.
    auto byte = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5) >> 8; };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

namespace {
// Read when a Picture is built; changing it leaves existing pictures as they are.
int current_scale = 1;
}

void set_picture_scale(int scale) {
    if (scale < 1 || scale > 4) throw std::invalid_argument("picture scale " + std::to_string(scale) + " is not 1 to 4");
    current_scale = scale;
}
int picture_scale() { return current_scale; }

Picture::Picture(int width, int height) : width_(width), height_(height), scale_(current_scale), see_through_(nullptr) {
    // Checked before anything is allocated, because the destructor does not run when a constructor
    // throws.
    if (width <= 0 || height <= 0)
        throw std::runtime_error("picture size " + std::to_string(width) + " x " + std::to_string(height) +
                                 " is empty");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale_, height * scale_);
    // With scale 2, a 100 x 50 picture has a 200 x 100 surface and a point drawn at (10, 10) lands
    // at (20, 20).
    cairo_surface_set_device_scale(surface_, scale_, scale_);
    cr_ = cairo_create(surface_);
}

Picture::~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    if (see_through_) cairo_surface_destroy(see_through_);
}

// The SOURCE operator replaces colour and alpha alike, wiping earlier drawing, so fill comes
// before the parts. The caller's colour and operator are restored.
void Picture::fill(Rgb c) {
    cairo_save(cr_);
    set_colour(cr_, c);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// The mask is made on first use and starts empty. It only decides pixels the drawing leaves
// uncovered, so ink over the area stays visible. Areas must be marked before settle(), which reads
// the mask once.
void Picture::see_through(const std::function<void(cairo_t*)>& path) {
    if (!see_through_) {
        see_through_ = cairo_image_surface_create(CAIRO_FORMAT_A8, width_ * scale_, height_ * scale_);
        cairo_surface_set_device_scale(see_through_, scale_, scale_);
    }
    cairo_t* m = cairo_create(see_through_);
    cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);  // the area is exact: a pixel is in or out
    path(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
}

void Picture::see_through_rect(double x, double y, double w, double h) {
    see_through([&](cairo_t* m) { cairo_rectangle(m, x, y, w, h); });
}

void Picture::settle(Rgb matte, double threshold) {
    // A second pass would find all pixels opaque and turn the transparent black into the visible
    // 0x020202.
    if (settled_) throw std::logic_error("picture settled twice");
    settled_ = true;
    cairo_surface_flush(surface_);
    uint8_t* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    const uint8_t* mask = nullptr;
    int mask_stride = 0;
    if (see_through_) {
        cairo_surface_flush(see_through_);
        mask = cairo_image_surface_get_data(see_through_);
        mask_stride = cairo_image_surface_get_stride(see_through_);
    }
    // Cairo stores colour already multiplied by alpha, so the matte's share is simply added: white
    // at alpha 128 over a matte of 0.2 gives 128 + 25.4, rounded to 153.
    auto channel = [](double premultiplied, double matte_part) {
        return uint32_t(std::lround(std::clamp(premultiplied + matte_part, 0.0, 255.0)));
    };
    for (int y = 0; y < height_ * scale_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_ * scale_; ++x) {
            uint32_t argb = row[x];
            double cover = (argb >> 24) / 255.0;
            uint32_t rgb;
            // At the default threshold alpha 89 is empty and 90 is kept. The second test keeps
            // untouched pixels empty even with a threshold of 0.
            if (cover >= threshold && cover > 0.0) {
                double rest = (1.0 - cover) * 255.0;
                rgb = channel((argb >> 16) & 0xFF, matte.r * rest) << 16 |
                      channel((argb >> 8) & 0xFF, matte.g * rest) << 8 | channel(argb & 0xFF, matte.b * rest);
                // Ink must never read as either reserved colour.
                if (rgb == TRANSPARENT_RGB || rgb == SEE_THROUGH_RGB) rgb = 0x020202;
            } else {
                // The mask has the surface's dimensions, so x and y index it directly, but its
                // rows have their own stride. Without a mask the pixel becomes transparent.
                bool open = mask && mask[y * mask_stride + x] >= 128;
                rgb = open ? SEE_THROUGH_RGB : TRANSPARENT_RGB;
            }
            row[x] = 0xFF000000u | rgb;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

// Writes the value as given, without the nudge settle() applies, so the reserved colours can be
// set on purpose. At scale 2, pixel (3, 1) covers surface columns 6 to 7 in rows 2 to 3.
void Picture::put_pixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a " +
                                std::to_string(width_) + " x " + std::to_string(height_) + " picture");
    cairo_surface_flush(surface_);
    for (int sy = y * scale_; sy < (y + 1) * scale_; ++sy) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                sy * cairo_image_surface_get_stride(surface_));
        for (int sx = x * scale_; sx < (x + 1) * scale_; ++sx) row[sx] = 0xFF000000u | rgb;
    }
    cairo_surface_mark_dirty(surface_);
}

// Alpha is masked off, so a settled pixel compares directly with the reserved colours. The caller
// keeps (x, y) inside the picture.
uint32_t Picture::pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                  y * scale_ * cairo_image_surface_get_stride(surface_));
    return row[x * scale_] & 0xFFFFFF;
}

}  // namespace art
