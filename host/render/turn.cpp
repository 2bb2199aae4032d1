#include "turn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host::render {

namespace {

constexpr int fraction_bits = 16;
constexpr double one = 1 << fraction_bits;

// (a * (256 - f) + b * f) / 256 on each channel of two premultiplied pixels; f in 0 .. 255.
// Weights summing to 256 keep each product within its 16 bits.
uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t red_blue = (((a & 0x00FF00FF) * g + (b & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    const uint32_t alpha_green = ((a >> 8 & 0x00FF00FF) * g + (b >> 8 & 0x00FF00FF) * f) & 0xFF00FF00;
    return red_blue | alpha_green;
}

// Where along a row (pixel i at start + i * step) a sample coordinate lies strictly between
// `low` and `high`: the pixels [first, last], clipped to [0, count).
void narrow(double start, double step, double low, double high, int count, int& first, int& last) {
    if (step == 0) {
        if (!(start > low && start < high)) first = 0, last = -1;
        return;
    }
    double a = (low - start) / step, b = (high - start) / step;
    if (a > b) std::swap(a, b);
    // One pixel more each way: the pixel loop checks the picture's edges itself. A step near
    // zero puts the ends far off the row: held within it before they become integers.
    first = std::max(first, int(std::clamp(std::floor(a), -1.0, double(count))));
    last = std::min(last, int(std::clamp(std::ceil(b), -1.0, double(count))));
}

}  // namespace

void turn_picture(cairo_surface_t* target, cairo_surface_t* picture, const cairo_matrix_t& picture_to_target) {
    cairo_matrix_t to_picture = picture_to_target;
    if (cairo_matrix_invert(&to_picture) != CAIRO_STATUS_SUCCESS) return;
    for (double v : {to_picture.xx, to_picture.yx, to_picture.xy, to_picture.yy, to_picture.x0, to_picture.y0})
        if (!std::isfinite(v) || std::abs(v) > 1e6) return;  // nothing sensible to draw
    cairo_surface_flush(target);
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    const int target_stride = cairo_image_surface_get_stride(target);
    uint8_t* target_data = cairo_image_surface_get_data(target);
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const uint8_t* data = cairo_image_surface_get_data(picture);
    const uint32_t opaque = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_RGB24 ? 0xFF000000u : 0;

    auto pixel = [&](int64_t x, int64_t y) -> uint32_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return reinterpret_cast<const uint32_t*>(data + y * stride)[x] | opaque;
    };
    // Sample coordinates run half a pixel behind: picture pixel k has its centre at k + 0.5.
    const double step_x = to_picture.xx, step_y = to_picture.yx;
    const int64_t fixed_step_x = std::llround(step_x * one), fixed_step_y = std::llround(step_y * one);
    for (int row = 0; row < height; ++row) {
        double x = 0.5, y = row + 0.5;
        cairo_matrix_transform_point(&to_picture, &x, &y);
        x -= 0.5, y -= 0.5;
        int first = 0, last = width - 1;
        narrow(x, step_x, -1, w, width, first, last);
        narrow(y, step_y, -1, h, width, first, last);
        if (first > last) continue;
        int64_t sx = std::llround((x + first * step_x) * one), sy = std::llround((y + first * step_y) * one);
        auto* out = reinterpret_cast<uint32_t*>(target_data + size_t(row) * target_stride);
        for (int i = first; i <= last; ++i, sx += fixed_step_x, sy += fixed_step_y) {
            const int64_t px = sx >> fraction_bits, py = sy >> fraction_bits;  // floor
            if (px < -1 || py < -1 || px >= w || py >= h) continue;
            uint32_t p00, p01, p10, p11;
            if (px >= 0 && py >= 0 && px + 1 < w && py + 1 < h) {
                const auto* upper = reinterpret_cast<const uint32_t*>(data + py * stride) + px;
                const auto* lower = reinterpret_cast<const uint32_t*>(data + (py + 1) * stride) + px;
                p00 = upper[0] | opaque, p01 = upper[1] | opaque, p10 = lower[0] | opaque, p11 = lower[1] | opaque;
            } else {
                p00 = pixel(px, py), p01 = pixel(px + 1, py), p10 = pixel(px, py + 1), p11 = pixel(px + 1, py + 1);
            }
            if ((p00 | p01 | p10 | p11) == 0) continue;  // clear picture around a needle's shape
            const uint32_t fx = uint32_t(sx >> (fraction_bits - 8)) & 0xFF, fy = uint32_t(sy >> (fraction_bits - 8)) & 0xFF;
            out[i] = mix(mix(p00, p01, fx), mix(p10, p11, fx), fy);
        }
    }
    cairo_surface_mark_dirty(target);
}

}  // namespace host::render
