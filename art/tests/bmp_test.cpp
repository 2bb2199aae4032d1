// BMP files read back by an independent decoder, at both depths.
#include <gtest/gtest.h>

#include <set>

#include "artset.h"
#include "bmp.h"
#include "decoded.h"

namespace {

// An odd-width picture (row padding) with every pixel distinct: 7 x 5 = 35 colours, or 30 x 20 =
// 600 colours beyond an 8-bit palette, plus the two reserved colours.
cairo_surface_t* gradient(int w, int h) {
    // Both callers own the surface they get back and must destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Red grows by 8 a column and green by 12 a row, so at 30 x 20 they end at 235 and 233. Beyond
    // 32 columns or 21 rows a channel would overflow its byte and spill into the next one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = uint32_t(x * 8 + 3) << 16 | uint32_t(y * 12 + 5) << 8 | 0x40;
    reinterpret_cast<uint32_t*>(data)[0] = 0x000000;
    reinterpret_cast<uint32_t*>(data)[1] = 0x010101;
    // The pixels were written behind cairo's back, so it has to be told before it uses the surface
    // again.
    cairo_surface_mark_dirty(s);
    return s;
}

// The mask drops the top byte, which carries no meaning in CAIRO_FORMAT_RGB24 and would spoil a
// comparison with decoded colours.
uint32_t source_pixel(cairo_surface_t* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x] &
           0xFFFFFF;
}

TEST(Bmp, RoundTripsExactlyAtBothDepths) {
    cairo_surface_t* s = gradient(7, 5);
    auto palette = art::bmp_palette8(s);
    ASSERT_TRUE(palette.has_value());
    // Offset 28 is the 14-byte file header plus 14 bytes into the info header, where the bit count
    // is kept.
    EXPECT_EQ((*palette)[28], 8);  // bits per pixel
    auto rgb = art::bmp_rgb24(s);
    EXPECT_EQ(rgb[28], 24);
    for (const auto* bytes : {&*palette, &rgb}) {
        arttest::Decoded d = arttest::decode_bmp(*bytes);
        ASSERT_EQ(d.width, 7);
        ASSERT_EQ(d.height, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) EXPECT_EQ(d.at(x, y), source_pixel(s, x, y)) << x << "," << y;
    }
    cairo_surface_destroy(s);
}

TEST(Bmp, ManyColoursAreQuantisedKeepingTheReservedOnes) {
    cairo_surface_t* original = gradient(30, 20);
    // The reference pixels come from a surface of their own, so nothing that writing does to this
    // one can alter what is expected.
    cairo_surface_t* s = gradient(30, 20);
    EXPECT_FALSE(art::bmp_palette8(s).has_value());
    arttest::ScratchDir dir("bmp");
    art::Output out(dir.path());
    out.bitmap(77, s, art::BitDepth::palette8);
    auto bytes = arttest::read_bytes(dir.path() / "bitmap_77.bmp");
    EXPECT_EQ(bytes[28], 8);
    arttest::Decoded d = arttest::decode_bmp(bytes);
    std::set<uint32_t> colours(d.rgb.begin(), d.rgb.end());
    EXPECT_LE(colours.size(), 256u);
    EXPECT_GT(colours.size(), 200u);  // the palette is used, not collapsed
    EXPECT_EQ(d.at(0, 0), 0x000000u);
    EXPECT_EQ(d.at(1, 0), 0x010101u);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // The two reserved pixels were checked exactly above. The rest may shift a little in
            // colour but must not land on a reserved value, which would change what kind of pixel
            // they are.
            if (x < 2 && y == 0) continue;
            uint32_t got = d.at(x, y), want = source_pixel(original, x, y);
            ASSERT_NE(got, 0x000000u);
            ASSERT_NE(got, 0x010101u);
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 16) << x << "," << y;
        }
    cairo_surface_destroy(s);
    cairo_surface_destroy(original);
}

}  // namespace
