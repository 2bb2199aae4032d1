#include "pictures.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// Far beyond any gauge picture or panel background; a few header bytes cannot ask for gigabytes.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#include "platform.h"

namespace host {

std::shared_ptr<const Picture> decode_bmp(const uint8_t* bytes, size_t size, std::string& error) {
    if (size > size_t(INT_MAX)) {
        error = "bitmap too large";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 3);
    if (!data) {
        error = std::string("not a readable BMP: ") + stbi_failure_reason();
        return nullptr;
    }
    if (w <= 0 || h <= 0) {
        stbi_image_free(data);
        error = "BMP of " + std::to_string(w) + " x " + std::to_string(h) + " pixels has no pixels";
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    picture->rgb.assign(data, data + size_t(w) * size_t(h) * 3);
    stbi_image_free(data);
    return picture;
}

std::shared_ptr<const Picture> load_picture(void* instance, uint32_t number, std::string& error) {
    PLATFORM_RESOURCE found = platform_find_resource(instance, number, PLATFORM_RT_BITMAP);
    PLATFORM_RESOURCE loaded = found ? platform_load_resource(instance, found) : nullptr;
    const void* bytes = loaded ? platform_lock_resource(loaded) : nullptr;
    if (!bytes) {
        error = "bitmap resource " + std::to_string(number) + " is missing";
        return nullptr;
    }
    auto picture = decode_bmp(static_cast<const uint8_t*>(bytes), platform_sizeof_resource(instance, found), error);
    if (!picture) {
        error = "bitmap resource " + std::to_string(number) + ": " + error;
        return nullptr;
    }
    const_cast<Picture&>(*picture).number = number;
    return picture;
}

}  // namespace host
