#include "turn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host::render {

namespace {

constexpr int fraction_bits = 16;
constexpr double one = 1 << fraction_bits;

// std::llround without the library call: the nearest integer, halves away from zero.
int64_t nearest(double v) {
    const int64_t t = int64_t(v);  // toward zero; v - t is then exact
    const double rest = v - double(t);
    return t + (rest >= 0.5) - (rest <= -0.5);
}

// std::floor of a value within [-1, count], as an int.
int floor_within(double v) {
    const int t = int(v);
    return t - (double(t) > v);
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
    // One pixel more each way: the samples that reach the picture are found exactly afterwards
    // (within), from the first pixel found here. A step near
    // zero puts the ends far off the row: held within it before they become integers.
    first = std::max(first, floor_within(std::clamp(a, -1.0, double(count))));
    last = std::min(last, -floor_within(-std::clamp(b, -1.0, double(count))));
}

// a / b rounded down, for b != 0.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Narrows [k0, k1] to the steps k at which a fixed-point coordinate start + k * step lies on a
// whole pixel in [low, high): (start + k * step) >> fraction_bits within it, exactly.
void within(int64_t start, int64_t step, int64_t low, int64_t high, int64_t& k0, int64_t& k1) {
    const int64_t from = low * (int64_t(1) << fraction_bits) - start, to = high * (int64_t(1) << fraction_bits) - start;
    if (step > 0) {  // k * step >= from and k * step < to
        k0 = std::max(k0, -floor_div(-from, step));
        k1 = std::min(k1, -floor_div(-to, step) - 1);
    } else if (step < 0) {
        k0 = std::max(k0, floor_div(to, step) + 1);
        k1 = std::min(k1, floor_div(from, step));
    } else if (!(from <= 0 && 0 < to)) {
        k1 = k0 - 1;
    }
}

// Bilinear sample between picture pixels upper[0], upper[1] (p00, p01) and lower[0], lower[1]
// (p10, p11), premultiplied, at fractions fx, fy in 0 .. 255 of a pixel: on each channel
// mix(mix(p00, p01, fx), mix(p10, p11, fx), fy) where mix(a, b, f) = (a * (256 - f) + b * f) / 256,
// rounded down. Weights summing to 256 keep each sum within 16 bits.
#if defined(__SSE2__)
// For each fraction f: 256 - f on the first four 16-bit lanes, f on the last four.
struct Weights {
    alignas(16) uint16_t lanes[256][8];
    Weights() {
        for (int f = 0; f < 256; ++f)
            for (int k = 0; k < 4; ++k) lanes[f][k] = uint16_t(256 - f), lanes[f][k + 4] = uint16_t(f);
    }
};
const Weights weights;

inline uint32_t sample(const uint32_t* upper, const uint32_t* lower, uint32_t fx, uint32_t fy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i wx = _mm_load_si128(reinterpret_cast<const __m128i*>(weights.lanes[fx]));
    const __m128i wy = _mm_load_si128(reinterpret_cast<const __m128i*>(weights.lanes[fy]));
    // Each row's pair on 16-bit lanes, the left pixel's channels first, weighted.
    const __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper)), zero), wx);
    const __m128i bottom = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower)), zero), wx);
    // The upper row's mix on the first four lanes, the lower row's on the last four.
    const __m128i rows = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(top, bottom), _mm_unpackhi_epi64(top, bottom)), 8);
    const __m128i column = _mm_mullo_epi16(rows, wy);
    const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(column, _mm_srli_si128(column, 8)), 8);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
}
#else
uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t red_blue = (((a & 0x00FF00FF) * g + (b & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    const uint32_t alpha_green = ((a >> 8 & 0x00FF00FF) * g + (b >> 8 & 0x00FF00FF) * f) & 0xFF00FF00;
    return red_blue | alpha_green;
}

inline uint32_t sample(const uint32_t* upper, const uint32_t* lower, uint32_t fx, uint32_t fy) {
    return mix(mix(upper[0], upper[1], fx), mix(lower[0], lower[1], fx), fy);
}
#endif

}  // namespace

TurnablePicture::TurnablePicture(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    width_ = cairo_image_surface_get_width(picture), height_ = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const uint8_t* data = cairo_image_surface_get_data(picture);
    const uint32_t opaque = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_RGB24 ? 0xFF000000u : 0;
    pixels_.assign(size_t(width_ + 2) * size_t(height_ + 2), 0);
    for (int y = 0; y < height_; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        uint32_t* out = pixels_.data() + size_t(y + 1) * size_t(width_ + 2) + 1;
        for (int x = 0; x < width_; ++x) {
            out[x] = in[x] | opaque;
            if (out[x] == 0) continue;
            if (right_ == 0) left_ = x, top_ = y;  // the first painted pixel
            left_ = std::min(left_, x), right_ = std::max(right_, x + 1);
            bottom_ = y + 1;
        }
    }
}

void turn_picture(cairo_surface_t* target, const TurnablePicture& picture, const cairo_matrix_t& picture_to_target,
                  std::vector<Span>* written) {
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    if (written) written->assign(size_t(height), Span{});
    cairo_matrix_t to_picture = picture_to_target;
    if (cairo_matrix_invert(&to_picture) != CAIRO_STATUS_SUCCESS) return;
    for (double v : {to_picture.xx, to_picture.yx, to_picture.xy, to_picture.yy, to_picture.x0, to_picture.y0})
        if (!std::isfinite(v) || std::abs(v) > 1e6) return;  // nothing sensible to draw
    cairo_surface_flush(target);
    const int target_stride = cairo_image_surface_get_stride(target);
    uint8_t* target_data = cairo_image_surface_get_data(target);
    const int w = picture.width(), h = picture.height();
    const int stride = picture.stride();
    const int left = picture.left(), top = picture.top(), right = picture.right(), bottom = picture.bottom();
    if (left >= right) return;  // all clear
    // Sample coordinates run half a pixel behind: picture pixel k has its centre at k + 0.5.
    const double step_x = to_picture.xx, step_y = to_picture.yx;
    const int64_t fixed_step_x = nearest(step_x * one), fixed_step_y = nearest(step_y * one);
    for (int row = 0; row < height; ++row) {
        // The row's first pixel centre in the picture, as cairo_matrix_transform_point has it.
        double x = (to_picture.xx * 0.5 + to_picture.xy * (row + 0.5)) + to_picture.x0;
        double y = (to_picture.yx * 0.5 + to_picture.yy * (row + 0.5)) + to_picture.y0;
        x -= 0.5, y -= 0.5;
        int first = 0, last = width - 1;
        narrow(x, step_x, -1, w, width, first, last);
        narrow(y, step_y, -1, h, width, first, last);
        if (first > last) continue;
        // Sample coordinates step on from the first pixel whose sample comes within a pixel of
        // the picture, whatever clear margin the picture has.
        const int64_t origin_x = nearest((x + first * step_x) * one), origin_y = nearest((y + first * step_y) * one);
        // Of those, the pixels whose sample's top left pixel lies within the painted rectangle
        // or a pixel up or left of it: the samples that may read a painted pixel.
        int64_t k0 = 0, k1 = last - first;
        within(origin_x, fixed_step_x, left - 1, right, k0, k1);
        within(origin_y, fixed_step_y, top - 1, bottom, k0, k1);
        if (k0 > k1) continue;
        int64_t sx = origin_x + k0 * fixed_step_x, sy = origin_y + k0 * fixed_step_y;
        last = first + int(k1), first += int(k0);
        if (written) (*written)[size_t(row)] = Span{first, last};
        auto* out = reinterpret_cast<uint32_t*>(target_data + size_t(row) * target_stride);
        for (int i = first; i <= last; ++i, sx += fixed_step_x, sy += fixed_step_y) {
            const int64_t px = sx >> fraction_bits, py = sy >> fraction_bits;
            const uint32_t* upper = picture.row(py) + px + 1;
            const uint32_t fx = uint32_t(sx >> (fraction_bits - 8)) & 0xFF, fy = uint32_t(sy >> (fraction_bits - 8)) & 0xFF;
            out[i] = sample(upper, upper + stride, fx, fy);
        }
    }
    cairo_surface_mark_dirty(target);
}

void turn_picture(cairo_surface_t* target, cairo_surface_t* picture, const cairo_matrix_t& picture_to_target) {
    turn_picture(target, TurnablePicture(picture), picture_to_target);
}

}  // namespace host::render
