// A module's packed resources, as the platform layer finds them: the note segment walked for the
// pack, the pack's directory read, every entry's bytes bounded, and each picture and sound decoded
// as the host and the sound player decode them. Whatever comes out must lie inside the input.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "pictures.h"
#include "platform.h"
#include "resource_pack.h"
#include "sound/sound_player.h"

namespace {

bool inside(const respack::Span& part, const uint8_t* begin, size_t size) {
    return part.bytes >= begin && part.size <= size && part.bytes - begin <= std::ptrdiff_t(size - part.size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size > (8u << 20)) return 0;
    // An allocation of exactly the input's size, so that any read past it is caught.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(bytes.get(), input, size);

    // The input as a note segment holding the pack...
    respack::Span in_notes = respack::find_pack(bytes.get(), size);
    if (in_notes.bytes && !inside(in_notes, bytes.get(), size)) std::abort();
    // ...and as the pack itself, which is what the packer writes.
    respack::Directory directory = respack::read_directory({bytes.get(), uint32_t(size)});
    for (uint32_t i = 0; i < directory.count; ++i) {
        const respack::Entry& entry = directory.entries[i];
        respack::Span part = respack::entry_bytes(directory, entry);
        if (!part.bytes) continue;
        if (!inside(part, bytes.get(), size)) std::abort();
        if (entry.type == PLATFORM_RT_BITMAP) {
            std::string error;
            auto picture = host::decode_bmp(part.bytes, part.size, error);
            if (picture) (void)picture->pixel(picture->width - 1, picture->height - 1);
        } else if (entry.type == PLATFORM_RT_WAVE) {
            const void* format = nullptr;
            const uint8_t* data = nullptr;
            uint32_t data_size = 0;
            parse_wave(part.bytes, part.size, &format, &data, &data_size);
        }
    }
    return 0;
}
