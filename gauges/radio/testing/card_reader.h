// Reading a turning compass card's figures back from the renderer's canvas, without knowing how
// the art lays them out: a figure is recognised by comparing its ink with the figure that the
// top index shows when the card is set to each candidate value. The figures stand radially (tops
// towards the rim), so a patch sampled in the frame of its own direction looks the same wherever
// the card has turned it.
#pragma once

#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace radio::testing {

struct FigureWindow {
    double centre_x, centre_y;  // the card's turn point on the canvas
    double radius;              // where the figures' middles lie, canvas pixels from the centre
    int half_width, half_height;
};

// The brightness (0 .. 255) of the patch around the figure at `degrees` (clockwise from the right;
// 270 is the top index), sampled in the figure's own upright frame, row by row.
using Patch = std::vector<int>;
inline Patch figure_patch(const host::render::Renderer& r, const FigureWindow& w, double degrees, int margin = 0) {
    const double a = degrees * M_PI / 180.0;
    const double out_x = std::cos(a), out_y = std::sin(a);  // towards the rim: the figure's "up"
    const double across_x = -out_y, across_y = out_x;        // the figure's "right", clockwise
    Patch patch;
    for (int v = -w.half_height - margin; v <= w.half_height + margin; ++v)
        for (int u = -w.half_width - margin; u <= w.half_width + margin; ++u) {
            double x = w.centre_x + (w.radius - v) * out_x + u * across_x;
            double y = w.centre_y + (w.radius - v) * out_y + u * across_y;
            host::render::testing::Rgb c = host::render::testing::rgb(r.pixel(int(std::lround(x)), int(std::lround(y))));
            patch.push_back((c.r + c.g + c.b) / 3);
        }
    return patch;
}

// A figure drawn turned lands up to a pixel or two off where the same figure stands upright, so a
// patch read with a margin is laid over the upright one at every shift within it.
constexpr int kShift = 2;
inline long differences(const Patch& wide, const Patch& upright, const FigureWindow& w) {
    const int columns = 2 * w.half_width + 1, rows = 2 * w.half_height + 1, wide_columns = columns + 2 * kShift;
    long best = -1;
    for (int dy = 0; dy <= 2 * kShift; ++dy)
        for (int dx = 0; dx <= 2 * kShift; ++dx) {
            long n = 0;
            for (int v = 0; v < rows; ++v)
                for (int u = 0; u < columns; ++u)
                    n += std::abs(wide[size_t((v + dy) * wide_columns + u + dx)] - upright[size_t(v * columns + u)]);
            if (best < 0 || n < best) best = n;
        }
    return best;
}

// Which of the candidates (each a value and the top-index patch of a card set to it) the figure at
// `degrees` shows: the one it differs least from.
struct Candidate {
    int value;
    Patch patch;
};
inline int read_figure(const host::render::Renderer& r, const FigureWindow& w, double degrees,
                       const std::vector<Candidate>& candidates) {
    const Patch patch = figure_patch(r, w, degrees, kShift);
    int best = -1;
    long fewest = -1;
    for (const Candidate& c : candidates) {
        long d = differences(patch, c.patch, w);
        if (fewest < 0 || d < fewest) fewest = d, best = c.value;
    }
    return best;
}

// How wide the light ink of an upright patch is, in columns: a two-figure number is about twice
// as wide as a one-figure one.
inline int ink_width(const Patch& patch, const FigureWindow& w) {
    const int columns = 2 * w.half_width + 1, rows = 2 * w.half_height + 1;
    int first = -1, last = -1;
    for (int u = 0; u < columns; ++u)
        for (int v = 0; v < rows; ++v)
            if (patch[size_t(v * columns + u)] > 128) {
                if (first < 0) first = u;
                last = u;
            }
    return first < 0 ? 0 : last - first + 1;
}

}  // namespace radio::testing
