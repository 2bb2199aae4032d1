/*
 * Compares what a module's ELF headers claim with the file's real size. It reads the file header,
 * then the program header table, then checks where each loadable or dynamic segment ends, each
 * step relying on the bounds checked before it. The first mismatch is returned as text.
 */
#include "module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace host {

namespace {

struct File {
    int fd;
    explicit File(const std::filesystem::path& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (fd >= 0) close(fd);
    }
    bool read_at(void* out, size_t bytes, off_t offset) const {
        // A read cut short by the end of the file counts as failed.
        return pread(fd, out, bytes, offset) == ssize_t(bytes);
    }
};

std::string ends_past(const char* what, uint64_t end, uint64_t size) {
    return std::string("truncated: ") + what + " ends at byte " + std::to_string(end) + ", the file has " +
           std::to_string(size);
}

}  // namespace

std::string module_file_problem(const std::filesystem::path& path) {
    File file(path);
    struct stat st {};
    if (file.fd < 0 || fstat(file.fd, &st) != 0) return std::string("cannot open: ") + std::strerror(errno);
    // A directory can be opened for reading too, so opening proves little.
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    const uint64_t size = uint64_t(st.st_size);

    ElfW(Ehdr) header;
    if (!file.read_at(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_phentsize != sizeof(ElfW(Phdr)))
        return {};  // not this machine's kind of ELF: the loader says what it is

    // With the table at byte 64 and 9 entries of 56 bytes, it ends at 568.
    const uint64_t table_end = uint64_t(header.e_phoff) + uint64_t(header.e_phnum) * sizeof(ElfW(Phdr));
    if (table_end > size) return ends_past("the program header table", table_end, size);
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!segments.empty() && !file.read_at(segments.data(), segments.size() * sizeof(ElfW(Phdr)), off_t(header.e_phoff)))
        return "cannot read its program headers";
    for (size_t i = 0; i < segments.size(); ++i) {
        const ElfW(Phdr)& s = segments[i];
        if (s.p_type != PT_LOAD && s.p_type != PT_DYNAMIC) continue;
        // The sum can wrap around, which shows as an end below the offset. Memory beyond p_filesz
        // is zero-filled and needs no file bytes.
        const uint64_t end = uint64_t(s.p_offset) + uint64_t(s.p_filesz);
        if (end < s.p_offset || end > size) return ends_past(("segment " + std::to_string(i)).c_str(), end, size);
    }
    return {};
}

}  // namespace host
