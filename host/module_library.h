// Opening a gauge module file and finding its two exported records, on the platform the host
// runs on: module_library_posix.cpp (ELF shared objects) or module_library_windows.cpp (DLLs).
#pragma once

#include <filesystem>

#include "panel.h"

namespace host {

struct ModuleLibrary {
    void* handle = nullptr;    // the platform's own, for close_module_library
    void* instance = nullptr;  // the module's instance handle: its load address
    LINKAGE* linkage = nullptr;
    IMPORT_TABLE* imports = nullptr;
};

// The file name of a gauge's module is the gauge name and this.
extern const char module_file_suffix[];

// Loads the file; throws HostError naming it and why when it cannot be loaded or lacks either
// export. What the records hold is the host's to check.
ModuleLibrary open_module_library(const std::filesystem::path& file);
void close_module_library(void* handle);

}  // namespace host
