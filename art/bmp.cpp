/*
 * Builds a complete uncompressed BMP file in memory from a Cairo image surface, whose pixels it
 * leaves unchanged. Both writers flush pending drawing, then emit the shared header and the rows
 * from the bottom up, each padded to a multiple of four bytes. The 8-bit writer reads the picture
 * twice, first to gather its colours and then to write their palette indices.
 */
#include "bmp.h"

#include <map>

#include "little_endian.h"

namespace art {
namespace {

// Reads the surface as opaque RGB, ignoring alpha: pictures are drawn on a solid ground.
uint32_t pixel_rgb(cairo_surface_t* s, int x, int y) {
    // Cairo keeps each pixel as a native-endian 32-bit word, so the surface must have a 32-bit
    // format.
    const uint8_t* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    uint32_t argb;
    __builtin_memcpy(&argb, row + 4 * x, 4);
    return argb & 0xFFFFFF;
}

std::vector<uint8_t> header(int w, int h, int bits, uint32_t palette_entries, uint32_t image_bytes) {
    std::vector<uint8_t> b;
    // The pixels follow both fixed headers and the palette: at byte 54 without a palette, at 54 +
    // 4 * 256 = 1078 with a full one.
    uint32_t data_offset = 14 + 40 + 4 * palette_entries;
    b.push_back('B');
    b.push_back('M');
    put32(b, data_offset + image_bytes);
    put32(b, 0);
    put32(b, data_offset);
    put32(b, 40);
    put32(b, uint32_t(w));
    put32(b, uint32_t(h));  // positive: rows stored bottom up
    put16(b, 1);
    put16(b, uint32_t(bits));
    put32(b, 0);
    put32(b, image_bytes);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, palette_entries);
    put32(b, 0);
    return b;
}

}  // namespace

std::vector<uint8_t> bmp_rgb24(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u;
    std::vector<uint8_t> b = header(w, h, 24, 0, stride * uint32_t(h));
    for (int y = h - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int x = 0; x < w; ++x) {
            uint32_t c = pixel_rgb(s, x, y);
            b.push_back(uint8_t(c));
            b.push_back(uint8_t(c >> 8));
            b.push_back(uint8_t(c >> 16));
        }
        b.resize(start + stride, 0);
    }
    return b;
}

std::optional<std::vector<uint8_t>> bmp_palette8(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    std::map<uint32_t, uint8_t> palette;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = pixel_rgb(s, x, y);
            if (!palette.count(c)) {
                // The 257th distinct colour ends the search, as an index has only eight bits.
                if (palette.size() == 256) return std::nullopt;
                palette.emplace(c, 0);
            }
        }
    uint8_t index = 0;
    // Indices follow the map's ascending colour order, in which the palette is also written below,
    // so each index finds its own entry.
    for (auto& [c, i] : palette) i = index++;
    uint32_t stride = (uint32_t(w) + 3) & ~3u;
    std::vector<uint8_t> b = header(w, h, 8, uint32_t(palette.size()), stride * uint32_t(h));
    for (auto& [c, i] : palette) put32(b, c);  // B, G, R, 0
    for (int y = h - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int x = 0; x < w; ++x) b.push_back(palette[pixel_rgb(s, x, y)]);
        b.resize(start + stride, 0);
    }
    return b;
}

}  // namespace art
