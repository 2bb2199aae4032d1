// Layout of the resources packed inside a module file.
//
// The packer writes one blob: a header, a directory of entries, then the resource bytes.
// The blob travels as the descriptor of an ELF note named "GaugeRes", so the platform layer
// finds it through the program headers of the module loaded at a given address.
#pragma once

#include <cstdint>

namespace respack {

constexpr char note_name[] = "GaugeRes";
constexpr uint32_t note_type = 1;
constexpr char magic[8] = {'G', 'A', 'U', 'G', 'R', 'E', 'S', '1'};

struct Header {
    char magic[8];
    uint32_t count;
    uint32_t reserved;
};

struct Entry {
    uint32_t type;    // resource type, below
    uint32_t number;  // resource number (16 bits used)
    uint32_t offset;  // from the start of the blob
    uint32_t size;
};

// Bytes of a whole pack, or of one resource in it.
struct Span {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
};

// The descriptor of the first note named `name` (`name_size` bytes, its closing zero counted) of
// `type` among the notes of one note segment; empty when there is none.
Span find_note(const uint8_t* notes, size_t size, const char* name, uint32_t name_size, uint32_t type);

// The pack among the notes of one note segment: empty when there is none, or when it does not
// open with the magic and a whole header.
Span find_pack(const uint8_t* notes, size_t size);

// The entries of a pack: none when its header counts more entries than the pack holds.
struct Directory {
    Span pack;
    const Entry* entries = nullptr;
    uint32_t count = 0;
};
Directory read_directory(Span pack);

// The bytes of an entry, when they lie wholly inside the pack; empty otherwise.
Span entry_bytes(const Directory& directory, const Entry& entry);

}  // namespace respack
