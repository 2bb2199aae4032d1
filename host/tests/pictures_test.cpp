#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "host.h"
#include "host_resources.h"
#include "module_library.h"
#include "pictures.h"
#include "platform.h"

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
        const size_t count = size_t(whole->width) * size_t(whole->height);
        EXPECT_TRUE(std::equal(stripped->pixels(), stripped->pixels() + count, whole->pixels()));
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

namespace {

// A BMP of `rows` (0xRRGGBB, top row first) with `bits` a pixel, stored bottom up or top down.
// With 8 bits the palette holds the colours met, in order of meeting.
std::vector<uint8_t> bmp_of(const std::vector<std::vector<uint32_t>>& rows, int bits, bool top_down) {
    const int width = int(rows[0].size()), height = int(rows.size());
    std::vector<uint32_t> palette;
    if (bits == 8)
        for (const auto& row : rows)
            for (uint32_t c : row)
                if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    const uint32_t row_bytes = (uint32_t(width * bits) + 31) / 32 * 4, pixels_at = 54 + 4 * uint32_t(palette.size());
    std::vector<uint8_t> b(pixels_at + row_bytes * uint32_t(height), 0);
    auto put = [&](size_t at, uint32_t v, int bytes) { std::memcpy(&b[at], &v, size_t(bytes)); };
    b[0] = 'B', b[1] = 'M';
    put(2, uint32_t(b.size()), 4), put(10, pixels_at, 4);
    put(14, 40, 4), put(18, uint32_t(width), 4), put(22, uint32_t(top_down ? -height : height), 4);
    put(26, 1, 2), put(28, uint32_t(bits), 2), put(46, uint32_t(palette.size()), 4);
    for (size_t i = 0; i < palette.size(); ++i) put(54 + 4 * i, palette[i], 4);  // blue, green, red, 0 in memory
    for (int y = 0; y < height; ++y) {
        uint8_t* out = &b[pixels_at + row_bytes * uint32_t(top_down ? y : height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const uint32_t c = rows[size_t(y)][size_t(x)];
            if (bits == 8)
                out[x] = uint8_t(std::find(palette.begin(), palette.end(), c) - palette.begin());
            else
                std::memcpy(out + x * (bits / 8), &c, size_t(bits / 8));  // blue, green, red (, 0)
        }
    }
    return b;
}

}  // namespace

// The art's own forms are read straight into the renderer's pixels, other forms through the
// general decoder; both give the same picture, pure black stored clear and the rest opaque.
TEST(DecodeBmp, EveryFormGivesThePictureAsStoredWithPureBlackClear) {
    const std::vector<std::vector<uint32_t>> rows = {
        {0xFF0000, 0x000000, 0x0000FF},
        {0x010101, 0x00FF00, 0xFFFFFF},
    };
    struct Case {
        const char* name;
        int bits;
        bool top_down;
    } cases[] = {
        {"24 bits, bottom up, rows padded", 24, false}, {"24 bits, top down", 24, true},
        {"8 bits, palette", 8, false},                  {"8 bits, top down", 8, true},
        {"32 bits (general decoder)", 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = bmp_of(rows, c.bits, c.top_down);
        std::string error;
        auto picture = host::decode_bmp(file.data(), file.size(), error);
        ASSERT_TRUE(picture) << error;
        ASSERT_EQ(picture->width, 3);
        ASSERT_EQ(picture->height, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const uint32_t rgb = rows[size_t(y)][size_t(x)];
                EXPECT_EQ(picture->pixel(x, y), rgb) << x << ", " << y;
                EXPECT_EQ(picture->pixels()[y * 3 + x], rgb ? 0xFF000000u | rgb : 0u) << x << ", " << y;
            }
    }
    // An index past the palette's end reads black rather than memory beyond it.
    std::vector<uint8_t> file = bmp_of({{0xFF0000, 0xFF0000}}, 8, false);
    file[file.size() - 4] = 200;
    std::string error;
    auto picture = host::decode_bmp(file.data(), file.size(), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->pixel(0, 0), 0u);
    EXPECT_EQ(picture->pixel(1, 0), 0xFF0000u);
}

// Two module files carry the same art: their pictures, read when first drawn, share one set of
// pixels; and a picture held past its module's unload can still be read.
TEST(ModulePictures, SameBytesShareTheirPixelsAndOutliveTheirModule) {
    host::Host host(GAUGE_MODULE_DIR);
    host::Gauge& plain = host.load("Test-Gauge-Plain");
    host::Gauge& full = host.load("Test-Gauge");
    ASSERT_FALSE(plain.elements.empty() || full.elements.empty());
    std::shared_ptr<const host::Picture> face = plain.elements[0]->pictures.at(0), same = full.elements[0]->pictures.at(0);
    ASSERT_TRUE(face && same);
    ASSERT_NE(face, same);  // one picture per module
    EXPECT_EQ(face->pixels(), same->pixels());
    const uint32_t middle = same->pixel(same->width / 2, same->height / 2);

    // A picture of the plain gauge nobody has read yet: read as its module goes.
    std::shared_ptr<const host::Picture> unread;
    for (const auto& element : plain.elements)
        for (const auto& picture : element->pictures)
            if (picture && picture != face) unread = picture;
    ASSERT_TRUE(unread);
    host.unload(plain);
    EXPECT_EQ(face->pixel(face->width / 2, face->height / 2), middle);
    std::string error;
    auto from_full = host::load_picture(full.instance, unread->number, error);
    ASSERT_TRUE(from_full) << error;
    const size_t count = size_t(unread->width) * size_t(unread->height);
    EXPECT_TRUE(std::equal(unread->pixels(), unread->pixels() + count, from_full->pixels()));
}

namespace {

// The mapped bytes of bitmap `number` of the module at `instance`.
const uint8_t* mapped_bytes(void* instance, uint32_t number, uint32_t& size) {
    PLATFORM_RESOURCE found = platform_find_resource(instance, number, PLATFORM_RT_BITMAP);
    size = found ? platform_sizeof_resource(instance, found) : 0;
    return static_cast<const uint8_t*>(found ? platform_lock_resource(platform_load_resource(instance, found)) : nullptr);
}

// The same picture decoded at once from those bytes.
std::shared_ptr<const host::Picture> decoded_where_mapped(void* instance, uint32_t number) {
    uint32_t size = 0;
    const uint8_t* bytes = mapped_bytes(instance, number, size);
    std::string error;
    auto picture = bytes ? host::decode_bmp(bytes, size, error) : nullptr;
    EXPECT_TRUE(picture) << error;
    return picture;
}

bool same_pixels(const host::Picture& a, const host::Picture& b) {
    return a.width == b.width && a.height == b.height &&
           std::equal(a.pixels(), a.pixels() + size_t(a.width) * size_t(a.height), b.pixels());
}

}  // namespace

// A module's pictures are read from its file on first use; when the file at the module's path is
// no longer the one loaded (replaced by another build), they are read from the loaded module.
TEST(ModulePictures, AreReadFromTheLoadedModuleEvenWhenItsFileWasReplaced) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pictures_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string suffix = host::module_file_suffix;
    std::filesystem::copy_file(std::string(GAUGE_MODULE_DIR) + "/Test-Gauge" + suffix, dir / ("Test-Gauge" + suffix));
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "file replaced" : "file as loaded");
        host::Host host(dir);
        host::Gauge& g = host.load("Test-Gauge");
        std::shared_ptr<const host::Picture> face = g.elements.at(0)->pictures.at(0);
        ASSERT_TRUE(face);
        if (replaced) {  // another build of the gauge under the same name, as a fresh file
            const std::filesystem::path fresh = dir / "fresh";
            std::filesystem::copy_file(std::string(GAUGE_MODULE_DIR) + "/Test-Gauge-Plain" + suffix, fresh);
            std::filesystem::rename(fresh, dir / ("Test-Gauge" + suffix));
        }
        uint32_t size = 0;
        const uint8_t* bytes = mapped_bytes(g.instance, face->number, size);
        std::vector<uint8_t> copy(size);
        EXPECT_EQ(platform_resource_copy(g.instance, bytes, size, copy.data()), !replaced);
        if (!replaced) {
            EXPECT_TRUE(std::equal(copy.begin(), copy.end(), bytes));
        }
        auto expected = decoded_where_mapped(g.instance, face->number);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(same_pixels(*face, *expected));
    }
    std::filesystem::remove_all(dir);
}
