// A picture turned (and scaled) into a cleared image with smooth sampling, for needles.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace host::render {

// A picture made ready to be turned many times: its pixels as premultiplied ARGB with a clear
// pixel all round, so that the sampler reads the neighbours of an edge pixel without a test.
class TurnablePicture {
public:
    TurnablePicture() = default;
    explicit TurnablePicture(cairo_surface_t* picture);  // ARGB32 or RGB24
    int width() const { return width_; }
    int height() const { return height_; }
    // Picture row y (-1 .. height) from column -1 on: the pixel (x, y) is at row(y)[x + 1].
    const uint32_t* row(int64_t y) const { return pixels_.data() + (y + 1) * (width_ + 2); }
    int stride() const { return width_ + 2; }
    // The smallest rectangle holding every pixel that is not clear: [left, right) x [top, bottom),
    // empty (left == right) when the whole picture is clear.
    int left() const { return left_; }
    int top() const { return top_; }
    int right() const { return right_; }
    int bottom() const { return bottom_; }

private:
    int width_ = 0, height_ = 0;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    std::vector<uint32_t> pixels_;  // (width + 2) x (height + 2)
};

// The pixels of one target row that a turn wrote: [first, last], none when first > last.
struct Span {
    int first = 0, last = -1;
};

// Paints `picture` into `target` (ARGB32, cleared) through `picture_to_target`. Each target
// pixel takes the picture's bilinear sample at its centre, picture pixels beyond the edge
// counting as clear; pixels whose sample lies a pixel or more off the rectangle of the picture's
// painted (not clear) pixels are not touched.
// Only the span of each row where the sample reaches the picture is worked, so a thin turned
// needle costs its own pixels rather than its box. When `written` is given, it receives the
// span of each target row written, to clear the target again by. The same arguments give the
// same pixels.
void turn_picture(cairo_surface_t* target, const TurnablePicture& picture, const cairo_matrix_t& picture_to_target,
                  std::vector<Span>* written = nullptr);
// The same for a picture turned once (an ARGB32 or RGB24 image surface).
void turn_picture(cairo_surface_t* target, cairo_surface_t* picture, const cairo_matrix_t& picture_to_target);

}  // namespace host::render
