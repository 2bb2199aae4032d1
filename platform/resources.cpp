// Resources packed inside a module: found through the module's ELF notes.
#include <link.h>

#include <cstring>

#include "failure.h"
#include "platform.h"
#include "resource_pack.h"

#include <map>
#include <mutex>

// A resource handle: where the bytes lie in the loaded module.
struct platform_resource {
    const uint8_t* bytes;
    uint32_t size;
};

namespace {

struct Blob {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
};

struct Search {
    uintptr_t load_address;
    Blob blob;
};

constexpr uint32_t align4(uint32_t n) { return (n + 3u) & ~3u; }

// Walks one PT_NOTE segment for the resource note.
Blob find_in_notes(const uint8_t* p, size_t size) {
    size_t pos = 0;
    while (pos + 12 <= size) {
        uint32_t namesz, descsz, type;
        std::memcpy(&namesz, p + pos, 4);
        std::memcpy(&descsz, p + pos + 4, 4);
        std::memcpy(&type, p + pos + 8, 4);
        size_t name_at = pos + 12, desc_at = name_at + align4(namesz);
        if (desc_at > size || descsz > size - desc_at) break;
        if (type == respack::note_type && namesz == sizeof respack::note_name &&
            std::memcmp(p + name_at, respack::note_name, namesz) == 0)
            return Blob{p + desc_at, descsz};
        pos = desc_at + align4(descsz);
    }
    return {};
}

int visit_object(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    if (info->dlpi_addr != search->load_address) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        Blob b = find_in_notes(reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr), ph.p_memsz);
        if (b.bytes) {
            search->blob = b;
            return 1;
        }
    }
    return 1;
}

Blob module_blob(void* module) {
    Search search{reinterpret_cast<uintptr_t>(module), {}};
    if (module) dl_iterate_phdr(visit_object, &search);
    const Blob& b = search.blob;
    if (b.size < sizeof(respack::Header) || std::memcmp(b.bytes, respack::magic, 8) != 0) return {};
    return b;
}

// A module's pack: its entry table, left empty when the module has none or its header counts
// more entries than the note holds.
struct Pack {
    Blob blob;
    const respack::Entry* entries = nullptr;
    uint32_t count = 0;
};

Pack module_pack(void* module) {
    Blob b = module_blob(module);
    if (!b.bytes) return {};
    respack::Header h;
    std::memcpy(&h, b.bytes, sizeof h);
    if (h.count > (b.size - sizeof h) / sizeof(respack::Entry)) return {};
    return {b, reinterpret_cast<const respack::Entry*>(b.bytes + sizeof h), h.count};
}

// Whether an entry's bytes lie wholly inside the note.
bool within(const Blob& b, const respack::Entry& e) { return e.offset <= b.size && e.size <= b.size - e.offset; }

}  // namespace

extern "C" {

PLATFORM_RESOURCE platform_find_resource(void* module, uint32_t number, uint32_t type) {
    if (platform_injected_failure(PLATFORM_CALL_FIND_RESOURCE, nullptr)) return nullptr;
    const Pack pack = module_pack(module);
    const Blob& b = pack.blob;
    for (uint32_t i = 0; i < pack.count; ++i) {
        const respack::Entry& e = pack.entries[i];
        if (e.type == type && (e.number & 0xFFFF) == (number & 0xFFFF) && within(b, e)) {
            // One handle per entry address for the life of the process. A module loaded where an
            // unloaded one lay may hold other resources at the same addresses, so the handle is
            // brought up to date each time rather than kept from the first find.
            static std::mutex lock;
            static std::map<const respack::Entry*, platform_resource> handles;
            std::lock_guard<std::mutex> guard(lock);
            platform_resource& handle = handles[&e];
            handle = platform_resource{b.bytes + e.offset, e.size};
            return &handle;
        }
    }
    return nullptr;
}

PLATFORM_RESOURCE platform_load_resource(void*, PLATFORM_RESOURCE resource) {
    if (platform_injected_failure(PLATFORM_CALL_LOAD_RESOURCE, nullptr)) return nullptr;
    return resource;
}

const void* platform_lock_resource(PLATFORM_RESOURCE loaded) {
    if (platform_injected_failure(PLATFORM_CALL_LOCK_RESOURCE, nullptr)) return nullptr;
    return loaded ? loaded->bytes : nullptr;
}

uint32_t platform_sizeof_resource(void*, PLATFORM_RESOURCE resource) { return resource ? resource->size : 0; }

bool platform_resource_number_at(void* module, const void* address, uint32_t type, uint32_t* number) {
    const Pack pack = module_pack(module);
    const Blob& b = pack.blob;
    auto at = static_cast<const uint8_t*>(address);
    for (uint32_t i = 0; i < pack.count; ++i) {
        const respack::Entry& e = pack.entries[i];
        if (e.type != type || !within(b, e)) continue;
        if (at >= b.bytes + e.offset && at < b.bytes + e.offset + e.size) {
            *number = e.number;
            return true;
        }
    }
    return false;
}

}  // extern "C"
