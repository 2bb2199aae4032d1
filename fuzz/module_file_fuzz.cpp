// A module file's headers, read before the loader maps it: any bytes are either passed on to the
// loader (empty answer) or refused with a reason, and nothing is read past the file's end.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "module_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    // The check opens a file by name; an in-memory file, rewritten each run, stands in for it.
    static int fd = memfd_create("module.so", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || (size && pwrite(fd, input, size, 0) != ssize_t(size))) std::abort();
    (void)host::module_file_problem(path);
    return 0;
}
