#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pictures.h"

namespace {

// A 24-bit BMP whose header says `width` x `height`, with a row of white pixels per row it holds.
std::vector<uint8_t> bmp(int32_t width, int32_t height) {
    const uint32_t row = (uint32_t(width > 0 ? width : 0) * 3 + 3) & ~3u;
    const uint32_t rows = uint32_t(height > 0 && height < 64 ? height : 1);
    std::vector<uint8_t> b(54 + row * rows, 0xFF);
    auto put = [&](size_t at, uint32_t v, int bytes) { std::memcpy(&b[at], &v, size_t(bytes)); };
    b[0] = 'B', b[1] = 'M';
    put(2, uint32_t(b.size()), 4), put(6, 0, 4), put(10, 54, 4);
    put(14, 40, 4), put(18, uint32_t(width), 4), put(22, uint32_t(height), 4);
    put(26, 1, 2), put(28, 24, 2), put(30, 0, 4), put(34, row * rows, 4);
    put(38, 2835, 4), put(42, 2835, 4), put(46, 0, 4), put(50, 0, 4);
    return b;
}

}  // namespace

TEST(DecodeBmp, DecodesWholePicturesAndRefusesEmptyOrOversizedOnesByName) {
    struct Case {
        int32_t width, height;
        const char* error;  // empty: decodes
    } cases[] = {
        {3, 2, ""},
        {0, 6, "BMP of 0 x 6 pixels has no pixels"},
        {6, 0, "BMP of 6 x 0 pixels has no pixels"},
        {9000, 1, "not a readable BMP"},  // beyond any gauge picture: no gigabytes for a few header bytes
        {1, 9000, "not a readable BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<uint8_t> bytes = bmp(c.width, c.height);
        std::string error;
        auto picture = host::decode_bmp(bytes.data(), bytes.size(), error);
        if (!*c.error) {
            ASSERT_TRUE(picture) << error;
            EXPECT_EQ(picture->width, c.width);
            EXPECT_EQ(picture->height, c.height);
            EXPECT_EQ(picture->pixel(c.width - 1, c.height - 1), 0xFFFFFFu);
        } else {
            EXPECT_FALSE(picture);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

namespace {

// An 8-bit BMP of 2 x 2 pixels with a two-colour palette: red on the top row, blue below.
std::vector<uint8_t> paletted_bmp(uint32_t colours_used) {
    std::vector<uint8_t> b(54 + 8 + 8, 0);
    auto put = [&](size_t at, uint32_t v, int bytes) { std::memcpy(&b[at], &v, size_t(bytes)); };
    b[0] = 'B', b[1] = 'M';
    put(2, uint32_t(b.size()), 4), put(10, 62, 4);
    put(14, 40, 4), put(18, 2, 4), put(22, 2, 4), put(26, 1, 2), put(28, 8, 2), put(46, colours_used, 4);
    put(54, 0x00FF0000, 4), put(58, 0x000000FF, 4);  // palette: blue-green-red-zero
    b[62] = b[63] = 1;                                // bottom row first: palette entry 1 (blue)
    b[66] = b[67] = 0;                                // top row: entry 0 (red)
    return b;
}

}  // namespace

TEST(DecodeBmp, ReadsBitmapResourcesWithoutTheFileHeaderAsTheWholeFile) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        uint32_t top_left, bottom_right;
    } cases[] = {
        {"24 bits", bmp(3, 2), 0xFFFFFF, 0xFFFFFF},
        {"8 bits, palette", paletted_bmp(2), 0xFF0000, 0x0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::vector<uint8_t> resource(c.file.begin() + 14, c.file.end());
        auto whole = host::decode_bmp(c.file.data(), c.file.size(), error);
        auto stripped = host::decode_bmp(resource.data(), resource.size(), error);
        ASSERT_TRUE(whole && stripped) << error;
        EXPECT_EQ(stripped->width, whole->width);
        EXPECT_EQ(stripped->height, whole->height);
        EXPECT_EQ(stripped->rgb, whole->rgb);
        EXPECT_EQ(stripped->pixel(0, 0), c.top_left);
        EXPECT_EQ(stripped->pixel(stripped->width - 1, stripped->height - 1), c.bottom_right);
    }
    // A palette said to be larger than the resource is refused, not read past its end.
    std::vector<uint8_t> file = paletted_bmp(4000);
    std::vector<uint8_t> resource(file.begin() + 14, file.end());
    std::string error;
    EXPECT_FALSE(host::decode_bmp(resource.data(), resource.size(), error));
    EXPECT_FALSE(error.empty());
}
