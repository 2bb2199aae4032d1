// Pictures of a module, decoded from its bitmap resources.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct Picture {
    uint32_t number = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top down
    uint32_t pixel(int x, int y) const {  // 0xRRGGBB
        const uint8_t* p = &rgb[3 * (size_t(y) * width + x)];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// Decodes bitmap `number` of the module loaded at `instance`; null with a message on failure.
// The same bytes are decoded once: every install of the module, and every module file carrying
// the same picture, shares one Picture while any holds it.
std::shared_ptr<const Picture> load_picture(void* instance, uint32_t number, std::string& error);
// The larger copy of bitmap `number` (twice its size each way), when the module carries one
// of exactly that size; null otherwise, silently: a module without larger copies draws from its
// own pictures.
std::shared_ptr<const Picture> load_large_picture(void* instance, const Picture& picture);

// Decodes BMP bytes (8 bits with palette or 24 bits), a whole file or a bitmap resource as the
// desktop platform stores it, without the file header; null with a message on failure.
std::shared_ptr<const Picture> decode_bmp(const uint8_t* bytes, size_t size, std::string& error);

}  // namespace host
