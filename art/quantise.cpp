/*
 * Reduces a surface's colours in place by median cut. A histogram of the distinct colours, without
 * the two reserved ones, becomes a single box, which is split again and again until the budget is
 * reached. Each box then yields one average colour, and a last pass over the pixels swaps every
 * colour for its box's average, keeping alpha.
 */
#include "quantise.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "toolkit/picture.h"

namespace art {
namespace {

struct Entry {
    uint32_t rgb;
    uint32_t count;
};

// Channels 0, 1 and 2 are red, green and blue: channel 1 of 0x102030 is 0x20.
int channel(uint32_t rgb, int c) { return int(rgb >> (16 - 8 * c)) & 0xFF; }

struct Box {
    std::vector<Entry> entries;
    // Needs at least one entry, since both extremes are dereferenced; on a tie the earlier channel
    // wins.
    int widest_channel() const {
        int best = 0, best_range = -1;
        for (int c = 0; c < 3; ++c) {
            auto [lo, hi] = std::minmax_element(entries.begin(), entries.end(), [&](auto& a, auto& b) {
                return channel(a.rgb, c) < channel(b.rgb, c);
            });
            int range = channel(hi->rgb, c) - channel(lo->rgb, c);
            if (range > best_range) best = c, best_range = range;
        }
        return best;
    }
    // Weights each colour by its pixel count and rounds: 100 seen three times and 200 seen once
    // give 125. An average that lands on a reserved colour is moved to a near-black neighbour, or
    // those pixels would take on its special meaning.
    uint32_t mean() const {
        double sum[3] = {0, 0, 0}, n = 0;
        for (auto& e : entries) {
            for (int c = 0; c < 3; ++c) sum[c] += double(channel(e.rgb, c)) * e.count;
            n += e.count;
        }
        uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c) rgb = rgb << 8 | uint32_t(sum[c] / n + 0.5);
        return rgb == TRANSPARENT_RGB || rgb == SEE_THROUGH_RGB ? 0x020202 : rgb;
    }
};

}  // namespace

void quantise(cairo_surface_t* surface, int max_colours) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    auto at = [&](int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(data + y * stride)[x]; };

    std::unordered_map<uint32_t, uint32_t> histogram;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ++histogram[at(x, y) & 0xFFFFFF];
    if (int(histogram.size()) <= max_colours) return;

    Box all;
    for (auto [rgb, count] : histogram)
        if (rgb != TRANSPARENT_RGB && rgb != SEE_THROUGH_RGB) all.entries.push_back({rgb, count});
    std::vector<Box> boxes{all};
    const size_t budget = size_t(max_colours) - 2;  // the two reserved colours keep their entries
    while (boxes.size() < budget) {
        // The box picked is the one with the most distinct colours, not the most pixels or the
        // greatest range; pixel counts matter only in the average.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](auto& a, auto& b) {
            return a.entries.size() < b.entries.size();
        });
        if (widest->entries.size() < 2) break;
        int c = widest->widest_channel();
        auto& e = widest->entries;
        std::sort(e.begin(), e.end(), [&](auto& a, auto& b) { return channel(a.rgb, c) < channel(b.rgb, c); });
        Box upper;
        // The cut halves the number of colours: of five, two stay and three move, so neither half
        // is empty.
        upper.entries.assign(e.begin() + e.size() / 2, e.end());
        e.resize(e.size() / 2);
        // This may move the boxes in memory, so `widest` and `e` must not be used afterwards.
        boxes.push_back(std::move(upper));
    }
    std::unordered_map<uint32_t, uint32_t> replacement;
    for (auto& box : boxes) {
        uint32_t m = box.mean();
        for (auto& e : box.entries) replacement[e.rgb] = m;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = at(x, y) & 0xFFFFFF;
            if (rgb != TRANSPARENT_RGB && rgb != SEE_THROUGH_RGB) at(x, y) = (at(x, y) & 0xFF000000u) | replacement[rgb];
        }
    // Cairo has to be told that the pixels were changed without its drawing calls.
    cairo_surface_mark_dirty(surface);
}

}  // namespace art
