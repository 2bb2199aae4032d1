// Gauge modules as ELF shared objects, through the dynamic loader.
#include <dlfcn.h>

#include "host.h"
#include "module_file.h"
#include "module_library.h"

namespace host {

const char module_file_suffix[] = ".so";

ModuleLibrary open_module_library(const std::filesystem::path& path) {
    if (std::string why = module_file_problem(path); !why.empty())
        throw HostError(path.string() + ": cannot load: " + why);
    // RTLD_NOW makes a missing symbol fail the load here instead of a later call. RTLD_LOCAL keeps
    // the modules' exports, which share the same names, from resolving to one another.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) throw HostError(path.string() + ": cannot load: " + dlerror());
    // Closes the library before throwing, since the caller never receives the handle.
    auto fail = [&](const std::string& why) {
        dlclose(lib);
        throw HostError(path.string() + ": not a gauge module: " + why);
    };
    ModuleLibrary m;
    m.handle = lib;
    m.linkage = static_cast<LINKAGE*>(dlsym(lib, "Linkage"));
    m.imports = static_cast<IMPORT_TABLE*>(dlsym(lib, "ImportTable"));
    if (!m.linkage) fail("it exports no Linkage");
    if (!m.imports) fail("it exports no ImportTable");
    Dl_info info{};
    // The base address is found through Linkage, which lies inside the module, so this follows the
    // null checks.
    if (!dladdr(m.linkage, &info) || !info.dli_fbase) fail("its load address is unknown");
    m.instance = info.dli_fbase;
    return m;
}

void close_module_library(void* handle) { dlclose(handle); }

}  // namespace host
