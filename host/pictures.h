// Pictures of a module, decoded from its bitmap resources.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class Picture {
public:
    uint32_t number = 0;
    int width = 0, height = 0;

    Picture() = default;
    // A picture made whole here, every pixel `fill_rgb` (0xRRGGBB).
    Picture(int width, int height, uint32_t fill_rgb = 0);
    Picture(const Picture& other);  // a whole copy
    Picture& operator=(const Picture&) = delete;

    // The pixels, width x height of them, a 32-bit word each, rows top down and unpadded, in the
    // form the renderer paints from: 0xFFRRGGBB, except pure black, stored as 0. Read with the
    // alpha byte ignored this is the picture as stored; read as premultiplied ARGB its pure black
    // is clear, as a picture drawn with transparency shows it. Either way the renderer paints
    // these very pixels, uncopied. A module's picture is decoded on the first call (see
    // load_picture), so that pictures never drawn cost no memory.
    const uint32_t* pixels() const;
    uint32_t pixel(int x, int y) const { return pixels()[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFFu; }  // 0xRRGGBB
    // Only for a picture made whole here, whose pixels are its own: to fill them, in the stored form.
    uint32_t* own_pixels() { return pixels_->data(); }
    void set_pixel(int x, int y, uint32_t rgb) { own_pixels()[size_t(y) * size_t(width) + size_t(x)] = stored(rgb); }
    static uint32_t stored(uint32_t rgb) {
        rgb &= 0xFFFFFFu;
        return rgb ? 0xFF000000u | rgb : 0u;
    }

    using Pixels = std::vector<uint32_t>;
    // A picture whose pixels `read` makes on first asking (once, whatever the thread).
    Picture(int width, int height, std::function<std::shared_ptr<Pixels>()> read);

private:
    mutable std::once_flag read_once_;
    mutable std::function<std::shared_ptr<Pixels>()> read_;
    mutable std::shared_ptr<Pixels> pixels_;  // shared by every picture of the same bytes
};

// Bitmap `number` of the module loaded at `instance`; null with a message when it is missing or
// not a readable BMP. Its header is read here; its pixels on first use, once for every install
// of the module, and shared by every module file carrying the same picture.
std::shared_ptr<const Picture> load_picture(void* instance, uint32_t number, std::string& error);
// The larger copy of bitmap `number` (twice its size each way), when the module carries one
// of exactly that size; null otherwise, silently: a module without larger copies draws from its
// own pictures.
std::shared_ptr<const Picture> load_large_picture(void* instance, const Picture& picture);
// Before the module at `instance` goes: its pictures still held are read from its bytes now.
void keep_pictures_past_unload(void* instance);

// Decodes BMP bytes (8 bits with palette or 24 bits), a whole file or a bitmap resource as the
// desktop platform stores it, without the file header; null with a message on failure.
std::shared_ptr<const Picture> decode_bmp(const uint8_t* bytes, size_t size, std::string& error);

}  // namespace host
