#include "pictures.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// Far beyond any gauge picture or panel background; a few header bytes cannot ask for gigabytes.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "host_resources.h"
#include "platform.h"

namespace host {

namespace {

uint32_t read_u32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Where the pixels of a bitmap resource lie from its start: past the info header, the colour
// masks and the palette; 0 when the header is not one of a BMP.
uint64_t pixels_offset(const uint8_t* dib, size_t size) {
    if (size < 40) return 0;
    const uint32_t header = read_u32(dib);
    if (header != 40 && header != 108 && header != 124) return 0;
    uint16_t bits;
    std::memcpy(&bits, dib + 14, 2);
    const uint32_t compression = read_u32(dib + 16), used = read_u32(dib + 32);
    const uint64_t colours = bits <= 8 ? (used ? used : 1u << bits) : used;
    const uint64_t masks = header == 40 && compression == 3 ? 12 : 0;  // BI_BITFIELDS
    return uint64_t(header) + masks + 4 * colours;
}

// A bitmap resource as the desktop platform's resource compiler stores it: a BMP file without its
// 14-byte file header. The header is put back, pointing past the info header and the palette, so
// that the general decoder reads both forms; anything else comes back empty.
std::vector<uint8_t> with_file_header(const uint8_t* dib, size_t size) {
    if (size > size_t(INT_MAX) - 14) return {};
    const uint64_t pixels_at = 14 + pixels_offset(dib, size);
    if (pixels_at == 14 || pixels_at > 14 + size) return {};
    std::vector<uint8_t> file(14 + size);
    const uint32_t file_size = uint32_t(file.size()), offset = uint32_t(pixels_at);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(&file[2], &file_size, 4);
    std::memcpy(&file[10], &offset, 4);
    std::memcpy(&file[14], dib, size);
    return file;
}

constexpr int max_dimension = STBI_MAX_DIMENSIONS;

// Gauge pictures are stored uncompressed, with 8 bits and a palette or 24 bits a pixel: these are
// read here straight into the renderer's form. Anything else (another form, or sizes that do not
// add up) is left to the general decoder.
struct PlainBitmap {
    const uint8_t* dib;  // the bitmap without its file header
    uint64_t pixels_at;  // where its pixels lie, from `dib`
    uint32_t header;     // the info header's size, the palette following it
    int width, rows, bits;
    bool top_down;
    uint64_t row_bytes;
};

// The plain bitmap `dib` holds, its sizes checked against `size`; false when it is not one.
bool read_header(const uint8_t* dib, size_t size, uint64_t pixels_at, PlainBitmap& out) {
    if (size < 40) return false;
    const uint32_t header = read_u32(dib);
    int32_t width, height;
    uint16_t planes, bits;
    std::memcpy(&width, dib + 4, 4);
    std::memcpy(&height, dib + 8, 4);
    std::memcpy(&planes, dib + 12, 2);
    std::memcpy(&bits, dib + 14, 2);
    const uint32_t compression = read_u32(dib + 16);
    if ((header != 40 && header != 108 && header != 124) || planes != 1 || compression != 0 || (bits != 8 && bits != 24))
        return false;
    if (width <= 0 || width > max_dimension || height == 0 || height < -max_dimension || height > max_dimension) return false;
    const int rows = height < 0 ? -height : height;
    const uint64_t row_bytes = (uint64_t(width) * bits + 31) / 32 * 4;
    if (pixels_at < header || pixels_at + row_bytes * uint64_t(rows) > size) return false;
    if (bits == 8 && pixels_at - header < 4) return false;  // no palette
    out = {dib, pixels_at, header, width, rows, bits, height < 0, row_bytes};
    return true;
}

void read_pixels(const PlainBitmap& b, uint32_t* out) {
    // The palette fills the space between the info header and the pixels; an index past its end
    // reads black.
    uint32_t palette[256] = {};
    const uint64_t colours = b.bits == 8 ? std::min<uint64_t>((b.pixels_at - b.header) / 4, 256) : 0;
    for (uint64_t i = 0; i < colours; ++i) {
        const uint8_t* entry = b.dib + b.header + 4 * i;  // blue, green, red, unused
        palette[i] = Picture::stored(uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0]);
    }
    for (int y = 0; y < b.rows; ++y) {
        // Rows are stored bottom up, unless the height is negative.
        const uint8_t* in = b.dib + b.pixels_at + b.row_bytes * uint64_t(b.top_down ? y : b.rows - 1 - y);
        uint32_t* row = out + size_t(y) * size_t(b.width);
        if (b.bits == 8)
            for (int x = 0; x < b.width; ++x) row[x] = palette[in[x]];
        else
            for (int x = 0; x < b.width; ++x, in += 3) row[x] = Picture::stored(uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0]);
    }
}

// The plain bitmap of BMP bytes, a whole file or a bitmap resource; false when they hold none.
bool plain_bitmap(const uint8_t* bytes, size_t size, PlainBitmap& out) {
    if (size >= 14 && bytes[0] == 'B' && bytes[1] == 'M')
        return read_header(bytes + 14, size - 14, std::max<uint32_t>(read_u32(bytes + 10), 14) - 14, out);
    return read_header(bytes, size, pixels_offset(bytes, size), out);
}

std::shared_ptr<const Picture> decode_general(const uint8_t* bytes, size_t size, std::string& error) {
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
    auto picture = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = data + 3 * (size_t(y) * size_t(w) + size_t(x));
            picture->set_pixel(x, y, uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    stbi_image_free(data);
    return picture;
}

}  // namespace

Picture::Picture(int width, int height, uint32_t fill_rgb)
    : width(width), height(height), pixels_(std::make_shared<Pixels>(size_t(width) * size_t(height), stored(fill_rgb))) {}

Picture::Picture(int width, int height, std::function<std::shared_ptr<Pixels>()> read)
    : width(width), height(height), read_(std::move(read)) {}

Picture::Picture(const Picture& other) : number(other.number), width(other.width), height(other.height) {
    const uint32_t* from = other.pixels();
    pixels_ = std::make_shared<Pixels>(from, from + size_t(width) * size_t(height));
}

const uint32_t* Picture::pixels() const {
    std::call_once(read_once_, [this] {
        if (read_) pixels_ = read_();
        read_ = nullptr;
    });
    return pixels_->data();
}

std::shared_ptr<const Picture> decode_bmp(const uint8_t* bytes, size_t size, std::string& error) {
    if (size > size_t(INT_MAX)) {
        error = "bitmap too large";
        return nullptr;
    }
    PlainBitmap plain;
    if (!plain_bitmap(bytes, size, plain)) return decode_general(bytes, size, error);
    auto picture = std::make_shared<Picture>(plain.width, plain.rows);
    read_pixels(plain, picture->own_pixels());
    return picture;
}

namespace {

// Values by key for as long as anyone holds them; the entries of those let go are swept out now
// and then, as the map grows.
template <class Key, class Value>
class WeakCache {
public:
    std::shared_ptr<Value> find(const Key& key) const {
        auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : found->second.lock();
    }
    void keep(const Key& key, const std::shared_ptr<Value>& value) {
        if (entries_.size() > 4 * live_) std::erase_if(entries_, [](const auto& entry) { return entry.second.expired(); });
        entries_[key] = value;
        live_ = std::max<size_t>(64, entries_.size());
    }
    // Takes out the entries whose key `matches`, handing `held` those still held.
    template <class Matches>
    void take_out(Matches matches, std::vector<std::shared_ptr<Value>>& held) {
        std::erase_if(entries_, [&](const auto& entry) {
            if (!matches(entry.first)) return false;
            if (auto value = entry.second.lock()) held.push_back(std::move(value));
            return true;
        });
    }

private:
    std::map<Key, std::weak_ptr<Value>> entries_;
    size_t live_ = 64;
};

// The pictures of the loaded modules, by module, resource and size, for as long as anyone holds
// them; and the pixels read from their bytes, by the bytes' contents, for as long as any picture
// holds them.
class ModulePictures {
public:
    std::shared_ptr<const Picture> load(void* instance, uint32_t number, bool large, const uint8_t* bytes, size_t size,
                                        std::string& error) {
        const Key key{instance, number, large};
        std::lock_guard<std::mutex> guard(lock_);
        if (auto picture = pictures_.find(key)) return picture;
        std::shared_ptr<const Picture> picture;
        PlainBitmap plain;
        if (size <= size_t(INT_MAX) && plain_bitmap(bytes, size, plain))
            picture = std::make_shared<Picture>(plain.width, plain.rows,
                                                [this, instance, plain, bytes, size] { return pixels_of(instance, plain, bytes, size); });
        else
            picture = decode_bmp(bytes, size, error);  // not the art's own form: decoded at once
        if (!picture) return nullptr;
        const_cast<Picture&>(*picture).number = number;
        pictures_.keep(key, picture);
        return picture;
    }

    void keep_past_unload(void* instance) {
        std::vector<std::shared_ptr<const Picture>> held;
        {
            std::lock_guard<std::mutex> guard(lock_);
            pictures_.take_out([&](const Key& key) { return std::get<0>(key) == instance; }, held);
        }
        for (const auto& picture : held) picture->pixels();
    }

private:
    std::shared_ptr<Picture::Pixels> pixels_of(void* instance, PlainBitmap plain, const uint8_t* bytes, size_t size) {
        // Read from the module file rather than its mapping where that can be done: the mapped
        // pages would stay in the process's memory long after.
        auto copy = std::make_unique_for_overwrite<uint8_t[]>(size);
        if (platform_resource_copy(instance, bytes, uint32_t(size), copy.get())) {
            plain.dib = copy.get() + (plain.dib - bytes);
            bytes = copy.get();
        }
        const std::pair<uint64_t, size_t> key{XXH3_64bits(bytes, size), size};
        {
            std::lock_guard<std::mutex> guard(pixels_lock_);
            if (auto pixels = pixels_.find(key)) return pixels;
        }
        auto pixels = std::make_shared<Picture::Pixels>(size_t(plain.width) * size_t(plain.rows));
        read_pixels(plain, pixels->data());
        std::lock_guard<std::mutex> guard(pixels_lock_);
        pixels_.keep(key, pixels);
        return pixels;
    }

    using Key = std::tuple<void*, uint32_t, bool>;  // the module, the picture's number, the larger copy
    std::mutex lock_;
    WeakCache<Key, const Picture> pictures_;
    std::mutex pixels_lock_;
    WeakCache<std::pair<uint64_t, size_t>, Picture::Pixels> pixels_;  // by hash and size of the bytes
};

ModulePictures& module_pictures() {
    static ModulePictures pictures;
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
    auto picture = module_pictures().load(instance, number, false, bytes, size, error);
    if (!picture) error = "bitmap resource " + std::to_string(number) + ": " + error;
    return picture;
}

std::shared_ptr<const Picture> load_large_picture(void* instance, const Picture& picture) {
    const void* bytes = nullptr;
    uint32_t size = 0;
    if (!platform_resource_bytes(instance, picture.number, PLATFORM_RT_BITMAP_2X, &bytes, &size)) return nullptr;
    std::string error;
    auto large = module_pictures().load(instance, picture.number, true, static_cast<const uint8_t*>(bytes), size, error);
    if (!large || large->width != 2 * picture.width || large->height != 2 * picture.height) return nullptr;
    return large;
}

void keep_pictures_past_unload(void* instance) { module_pictures().keep_past_unload(instance); }

}  // namespace host
