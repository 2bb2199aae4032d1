// Gauge modules as Windows DLLs, through the system's loader. The module's imports of the
// services the platform layer watches are routed through the host (platform/windows/watch.h),
// so that its trace hears them and tests can make them fail.
#include <windows.h>

#include "host.h"
#include "module_library.h"
#include "windows/watch.h"

namespace host {

const char module_file_suffix[] = ".dll";

namespace {

std::string system_message(DWORD code) {
    char text[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == '.')) text[--n] = 0;
    return n ? std::string(text) : "error " + std::to_string(code);
}

}  // namespace

ModuleLibrary open_module_library(const std::filesystem::path& path) {
    // No search along the path and no error boxes: the named file or a message.
    UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE lib = LoadLibraryExW(std::filesystem::absolute(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    DWORD error = GetLastError();
    SetErrorMode(old_mode);
    if (!lib) throw HostError(path.string() + ": cannot load: " + system_message(error));
    auto fail = [&](const std::string& why) {
        FreeLibrary(lib);
        throw HostError(path.string() + ": not a gauge module: " + why);
    };
    ModuleLibrary m;
    m.handle = lib;
    m.instance = lib;  // a DLL's handle is its load address
    m.linkage = reinterpret_cast<LINKAGE*>(GetProcAddress(lib, "Linkage"));
    m.imports = reinterpret_cast<IMPORT_TABLE*>(GetProcAddress(lib, "ImportTable"));
    if (!m.linkage) fail("it exports no Linkage");
    if (!m.imports) fail("it exports no ImportTable");
    platform_watch_module(lib);
    return m;
}

void close_module_library(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace host
