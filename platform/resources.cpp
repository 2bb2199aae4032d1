// Resources packed inside a module: found through the module's ELF notes.
#include <link.h>

#include <cstring>

#include "failure.h"
#include "host_resources.h"
#include "platform.h"
#include "resource_pack.h"

#include <map>
#include <mutex>

// A resource handle: where the bytes lie in the loaded module.
struct platform_resource {
    const uint8_t* bytes;
    uint32_t size;
};

namespace respack {

namespace {

constexpr uint32_t align4(uint32_t n) { return (n + 3u) & ~3u; }

}  // namespace

Span find_pack(const uint8_t* p, size_t size) {
    size_t pos = 0;
    while (pos + 12 <= size) {
        uint32_t namesz, descsz, type;
        std::memcpy(&namesz, p + pos, 4);
        std::memcpy(&descsz, p + pos + 4, 4);
        std::memcpy(&type, p + pos + 8, 4);
        size_t name_at = pos + 12, desc_at = name_at + align4(namesz);
        if (desc_at > size || descsz > size - desc_at) break;
        if (type == note_type && namesz == sizeof note_name && std::memcmp(p + name_at, note_name, namesz) == 0) {
            Span pack{p + desc_at, descsz};
            if (pack.size < sizeof(Header) || std::memcmp(pack.bytes, magic, sizeof magic) != 0) return {};
            return pack;
        }
        pos = desc_at + align4(descsz);
    }
    return {};
}

Directory read_directory(Span pack) {
    if (!pack.bytes || pack.size < sizeof(Header)) return {};
    Header h;
    std::memcpy(&h, pack.bytes, sizeof h);
    if (h.count > (pack.size - sizeof h) / sizeof(Entry)) return {};
    return {pack, reinterpret_cast<const Entry*>(pack.bytes + sizeof h), h.count};
}

Span entry_bytes(const Directory& directory, const Entry& e) {
    const Span& pack = directory.pack;
    if (e.offset > pack.size || e.size > pack.size - e.offset) return {};
    return {pack.bytes + e.offset, e.size};
}

}  // namespace respack

namespace {

struct Search {
    uintptr_t load_address;
    respack::Span pack;
};

int visit_object(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    if (info->dlpi_addr != search->load_address) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        respack::Span pack = respack::find_pack(reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr), ph.p_memsz);
        if (pack.bytes) {
            search->pack = pack;
            return 1;
        }
    }
    return 1;
}

// A module's resource directory, empty when it has none.
respack::Directory module_directory(void* module) {
    Search search{reinterpret_cast<uintptr_t>(module), {}};
    if (module) dl_iterate_phdr(visit_object, &search);
    return respack::read_directory(search.pack);
}

// The entry of `type` whose number's low 16 bits are those of `number`, with its bytes in the pack.
const respack::Entry* find_entry(const respack::Directory& directory, uint32_t number, uint32_t type) {
    for (uint32_t i = 0; i < directory.count; ++i) {
        const respack::Entry& e = directory.entries[i];
        if (e.type == type && (e.number & 0xFFFF) == (number & 0xFFFF) && respack::entry_bytes(directory, e).bytes) return &e;
    }
    return nullptr;
}

}  // namespace

extern "C" {

PLATFORM_RESOURCE platform_find_resource(void* module, uint32_t number, uint32_t type) {
    if (platform_injected_failure(PLATFORM_CALL_FIND_RESOURCE, nullptr)) return nullptr;
    const respack::Directory directory = module_directory(module);
    if (const respack::Entry* e = find_entry(directory, number, type)) {
        respack::Span bytes = respack::entry_bytes(directory, *e);
        {
            // One handle per entry address for the life of the process. A module loaded where an
            // unloaded one lay may hold other resources at the same addresses, so the handle is
            // brought up to date each time rather than kept from the first find.
            static std::mutex lock;
            static std::map<const respack::Entry*, platform_resource> handles;
            std::lock_guard<std::mutex> guard(lock);
            platform_resource& handle = handles[e];
            handle = platform_resource{bytes.bytes, bytes.size};
            return &handle;
        }
    }
    return nullptr;
}

bool platform_resource_bytes(void* module, uint32_t number, uint32_t type, const void** bytes, uint32_t* size) {
    const respack::Directory directory = module_directory(module);
    const respack::Entry* e = find_entry(directory, number, type);
    if (!e) return false;
    respack::Span span = respack::entry_bytes(directory, *e);
    *bytes = span.bytes;
    *size = span.size;
    return true;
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
    const respack::Directory directory = module_directory(module);
    auto at = static_cast<const uint8_t*>(address);
    for (uint32_t i = 0; i < directory.count; ++i) {
        const respack::Entry& e = directory.entries[i];
        respack::Span bytes = respack::entry_bytes(directory, e);
        if (e.type != type || !bytes.bytes) continue;
        if (at >= bytes.bytes && at < bytes.bytes + bytes.size) {
            *number = e.number;
            return true;
        }
    }
    return false;
}

}  // extern "C"
