// Resources packed inside a module: found through the module's ELF notes.
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "failure.h"
#include "host_resources.h"
#include "platform.h"
#include "resource_pack.h"

// A resource handle: where the bytes lie in the loaded module.
struct platform_resource {
    const uint8_t* bytes;
    uint32_t size;
};

namespace respack {

namespace {

constexpr uint32_t align4(uint32_t n) { return (n + 3u) & ~3u; }

}  // namespace

Span find_note(const uint8_t* p, size_t size, const char* name, uint32_t name_size, uint32_t type) {
    size_t pos = 0;
    while (pos + 12 <= size) {
        uint32_t namesz, descsz, note;
        std::memcpy(&namesz, p + pos, 4);
        std::memcpy(&descsz, p + pos + 4, 4);
        std::memcpy(&note, p + pos + 8, 4);
        size_t name_at = pos + 12, desc_at = name_at + align4(namesz);
        if (desc_at > size || descsz > size - desc_at) break;
        if (note == type && namesz == name_size && std::memcmp(p + name_at, name, namesz) == 0) return Span{p + desc_at, descsz};
        pos = desc_at + align4(descsz);
    }
    return {};
}

Span find_pack(const uint8_t* p, size_t size) {
    Span pack = find_note(p, size, note_name, sizeof note_name, note_type);
    if (!pack.bytes || pack.size < sizeof(Header) || std::memcmp(pack.bytes, magic, sizeof magic) != 0) return {};
    return pack;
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

// The loaded segment whose part read from the file holds a module's bytes [vaddr, vaddr + size).
const ElfW(Phdr)* segment_holding(const dl_phdr_info* info, uintptr_t vaddr, uint64_t size) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && vaddr >= ph.p_vaddr && size <= ph.p_filesz && vaddr - ph.p_vaddr <= ph.p_filesz - size)
            return &ph;
    }
    return nullptr;
}

// The first span `find` (a note reader, given one note segment's bytes and size) finds among a
// loaded object's note segments; empty when none holds one.
template <class Find>
respack::Span in_notes(const dl_phdr_info* info, Find find) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const respack::Span found = find(reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr), size_t(ph.p_memsz));
        if (found.bytes) return found;
    }
    return {};
}

struct Search {
    uintptr_t load_address;
    respack::Span pack;
    bool read_only = false;  // the pack lies in a segment mapped without write access
};

int visit_object(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    if (info->dlpi_addr != search->load_address) return 0;
    search->pack = in_notes(info, respack::find_pack);
    if (search->pack.bytes) {
        const ElfW(Phdr)* load = segment_holding(info, uintptr_t(search->pack.bytes) - info->dlpi_addr, search->pack.size);
        search->read_only = load && !(load->p_flags & PF_W);
    }
    return 1;
}

// Where a module's bytes lie in its file, to read them without touching its mapping.
struct FileSearch {
    uintptr_t load_address;
    const uint8_t* bytes;
    uint32_t size;
    std::string path;
    uint64_t offset = 0;  // of `bytes` in the file
    bool found = false;
    respack::Span build_id;  // as mapped, with its offset in the file
    uint64_t build_id_offset = 0;
};

// The file offset of the mapped bytes [at, at + size) of a module, when one loaded segment holds them.
bool file_offset(const dl_phdr_info* info, const uint8_t* at, uint64_t size, uint64_t& offset) {
    const uintptr_t vaddr = uintptr_t(at) - info->dlpi_addr;
    const ElfW(Phdr)* load = segment_holding(info, vaddr, size);
    if (load) offset = load->p_offset + (vaddr - load->p_vaddr);
    return load != nullptr;
}

int visit_file(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<FileSearch*>(data);
    if (info->dlpi_addr != search->load_address) return 0;
    if (!info->dlpi_name || !*info->dlpi_name || !file_offset(info, search->bytes, search->size, search->offset)) return 1;
    search->path = info->dlpi_name;
    // The build's identity note, to make sure the file at that path is still the one mapped.
    const respack::Span id =
        in_notes(info, [](const uint8_t* notes, size_t size) { return respack::find_note(notes, size, "GNU", 4, NT_GNU_BUILD_ID); });
    if (id.size > 0 && file_offset(info, id.bytes, id.size, search->build_id_offset)) search->build_id = id;
    search->found = search->build_id.bytes != nullptr;
    return 1;
}

bool read_whole(int fd, uint8_t* out, size_t size, uint64_t offset) {
    while (size > 0) {
        const ssize_t n = pread(fd, out, size, off_t(offset));
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return false;
        }
        out += n, size -= size_t(n), offset += uint64_t(n);
    }
    return true;
}

Search find_module_pack(void* module) {
    Search search{reinterpret_cast<uintptr_t>(module), {}};
    if (module) dl_iterate_phdr(visit_object, &search);
    return search;
}

// A module's resource directory, empty when it has none.
respack::Directory module_directory(void* module) { return respack::read_directory(find_module_pack(module).pack); }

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

bool platform_resource_copy(void* module, const void* bytes, uint32_t size, void* out) {
    FileSearch search{reinterpret_cast<uintptr_t>(module), static_cast<const uint8_t*>(bytes), size, {}};
    if (!module || !bytes) return false;
    dl_iterate_phdr(visit_file, &search);
    if (!search.found) return false;
    const int fd = open(search.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<uint8_t> build_id(search.build_id.size);
    const bool same_file = read_whole(fd, build_id.data(), build_id.size(), search.build_id_offset) &&
                           std::memcmp(build_id.data(), search.build_id.bytes, build_id.size()) == 0;
    const bool copied = same_file && read_whole(fd, static_cast<uint8_t*>(out), size, search.offset);
    close(fd);
    return copied;
}

void platform_resources_idle(void* module) {
    const Search search = find_module_pack(module);
    if (!search.pack.bytes || !search.read_only) return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(search.pack.bytes) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(search.pack.bytes) + search.pack.size) & ~(page - 1);
    // Clean pages of the module file, mapped without write access: dropping them loses nothing.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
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
