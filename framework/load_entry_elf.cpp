// The load entry of a module built as an ELF shared object: the library's constructor.
#include "gauge.h"

// The ELF header of this object sits at its load address, which is the instance handle.
extern "C" const char __ehdr_start __attribute__((visibility("hidden")));

// Keeps the instance handle each time it runs.
__attribute__((constructor)) static void module_load_entry() {
    module_instance = const_cast<char*>(&__ehdr_start);
}
