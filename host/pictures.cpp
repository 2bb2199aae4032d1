#include "pictures.h"

#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// Far beyond any gauge picture or panel background; a few header bytes cannot ask for gigabytes.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#include "host_resources.h"
#include "platform.h"

namespace host {

namespace {

uint32_t read_u32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A bitmap resource as the desktop platform's resource compiler stores it: a BMP file without its
// 14-byte file header. The header is put back, pointing past the info header and the palette, so
// that one decoder reads both forms; anything else comes back empty.
std::vector<uint8_t> with_file_header(const uint8_t* dib, size_t size) {
    if (size < 40 || size > size_t(INT_MAX) - 14) return {};
    const uint32_t header = read_u32(dib);
    if (header != 40 && header != 108 && header != 124) return {};
    uint16_t bits;
    std::memcpy(&bits, dib + 14, 2);
    const uint32_t compression = read_u32(dib + 16), used = read_u32(dib + 32);
    const uint64_t colours = bits <= 8 ? (used ? used : 1u << bits) : used;
    const uint64_t masks = header == 40 && compression == 3 ? 12 : 0;  // BI_BITFIELDS
    const uint64_t pixels_at = 14 + uint64_t(header) + masks + 4 * colours;
    if (pixels_at > 14 + size) return {};
    std::vector<uint8_t> file(14 + size);
    const uint32_t file_size = uint32_t(file.size()), offset = uint32_t(pixels_at);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(&file[2], &file_size, 4);
    std::memcpy(&file[10], &offset, 4);
    std::memcpy(&file[14], dib, size);
    return file;
}

}  // namespace

std::shared_ptr<const Picture> decode_bmp(const uint8_t* bytes, size_t size, std::string& error) {
    if (size > size_t(INT_MAX)) {
        error = "bitmap too large";
        return nullptr;
    }
    std::vector<uint8_t> file;
    if (size >= 2 && !(bytes[0] == 'B' && bytes[1] == 'M')) {
        file = with_file_header(bytes, size);
        if (!file.empty()) {
            bytes = file.data();
            size = file.size();
        }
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

namespace {

// Pictures decoded from resource bytes, by the bytes' contents, for as long as anyone holds them.
class DecodedPictures {
public:
    std::shared_ptr<const Picture> decode(const uint8_t* bytes, size_t size, uint32_t number, std::string& error) {
        const Key key{std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes), size)), size, number};
        std::lock_guard<std::mutex> guard(lock_);
        auto found = pictures_.find(key);
        if (found != pictures_.end())
            if (auto picture = found->second.lock()) return picture;
        auto decoded = decode_bmp(bytes, size, error);
        if (!decoded) return nullptr;
        const_cast<Picture&>(*decoded).number = number;
        if (pictures_.size() > 4 * live_) std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
        pictures_[key] = decoded;
        live_ = std::max<size_t>(64, pictures_.size());
        return decoded;
    }

private:
    using Key = std::tuple<size_t, size_t, uint32_t>;  // hash of the bytes, their size, the picture's number
    std::mutex lock_;
    std::map<Key, std::weak_ptr<const Picture>> pictures_;
    size_t live_ = 64;
};

DecodedPictures& decoded_pictures() {
    static DecodedPictures pictures;
    return pictures;
}

}  // namespace

std::shared_ptr<const Picture> load_picture(void* instance, uint32_t number, std::string& error) {
    // Through the calls a module makes, so that a test's injected failures reach the host too.
    PLATFORM_RESOURCE found = platform_find_resource(instance, number, PLATFORM_RT_BITMAP);
    PLATFORM_RESOURCE loaded = found ? platform_load_resource(instance, found) : nullptr;
    const auto* bytes = static_cast<const uint8_t*>(loaded ? platform_lock_resource(loaded) : nullptr);
    const size_t size = bytes ? platform_sizeof_resource(instance, found) : 0;
    if (!bytes) {
        error = "bitmap resource " + std::to_string(number) + " is missing";
        return nullptr;
    }
    auto picture = decoded_pictures().decode(bytes, size, number, error);
    if (!picture) error = "bitmap resource " + std::to_string(number) + ": " + error;
    return picture;
}

std::shared_ptr<const Picture> load_large_picture(void* instance, const Picture& picture) {
    const void* bytes = nullptr;
    uint32_t size = 0;
    if (!platform_resource_bytes(instance, picture.number, PLATFORM_RT_BITMAP_2X, &bytes, &size)) return nullptr;
    std::string error;
    auto large = decoded_pictures().decode(static_cast<const uint8_t*>(bytes), size, picture.number, error);
    if (!large || large->width != 2 * picture.width || large->height != 2 * picture.height) return nullptr;
    return large;
}

}  // namespace host
