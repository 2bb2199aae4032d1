// Picture decoding, on its own: any bytes as a module's bitmap resource. A decoded picture holds
// exactly its pixels; a refused one says why.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size > (8u << 20)) return 0;
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(bytes.get(), input, size);
    std::string error;
    auto picture = host::decode_bmp(bytes.get(), size, error);
    if (picture) {
        if (picture->width <= 0 || picture->height <= 0) std::abort();
        (void)picture->pixel(0, 0);
        (void)picture->pixel(picture->width - 1, picture->height - 1);
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
