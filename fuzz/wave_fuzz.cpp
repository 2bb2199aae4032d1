// libFuzzer target for parse_wave: any bytes, every combination of places asked for; whatever it
// finds must lie inside the bytes given.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sound/sound_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size > 1 << 20) return 0;
    // An allocation of exactly the input's size, so that any read past it is caught.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(bytes.get(), input, size);
    const uint8_t* end = bytes.get() + size;
    for (int asked = 0; asked < 8; ++asked) {
        const void* format = nullptr;
        const uint8_t* data = nullptr;
        uint32_t data_size = 0;
        bool ok = parse_wave(bytes.get(), uint32_t(size), asked & 1 ? &format : nullptr, asked & 2 ? &data : nullptr,
                             asked & 4 ? &data_size : nullptr);
        if (format && (static_cast<const uint8_t*>(format) < bytes.get() || static_cast<const uint8_t*>(format) + 14 > end))
            std::abort();
        if (data && (data < bytes.get() || data > end || data_size > uint32_t(end - data))) std::abort();
        if (ok && (asked & 1) && !format) std::abort();
    }
    return 0;
}
