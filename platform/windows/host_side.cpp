// The host's side of the platform layer on Windows: the calls a module makes to the system are
// routed through here (platform_watch_module), and the host-side calls of platform.h are answered
// from what was seen.
//
// What it lacks against the Linux back end: sounds play on the system's own device whatever the
// audio choice (no WAV file), and no sound is reported to the observer; the failures that can be
// injected are those of the watched imports (resources, shared regions, help, device creation).
#include <windows.h>

#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform.h"
#include "watch.h"

namespace {

std::mutex lock;
platform_help_observer help_observer = nullptr;
void* help_context = nullptr;
bool help_desktop = false;
std::map<std::string, uint32_t> region_sizes;  // every region a module made or opened, by name
bool audio_refused = false;

// The module whose code called the watched function.
void* calling_module(void* return_address) {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(return_address), &module);
    return module;
}

// [SECTION] The watched imports

HRSRC WINAPI watched_find_resource(HMODULE module, LPCSTR name, LPCSTR type) {
    if (platform_injected_failure(PLATFORM_CALL_FIND_RESOURCE, nullptr)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return FindResourceA(module, name, type);
}

HGLOBAL WINAPI watched_load_resource(HMODULE module, HRSRC resource) {
    if (platform_injected_failure(PLATFORM_CALL_LOAD_RESOURCE, nullptr)) return nullptr;
    return LoadResource(module, resource);
}

LPVOID WINAPI watched_lock_resource(HGLOBAL loaded) {
    if (platform_injected_failure(PLATFORM_CALL_LOCK_RESOURCE, nullptr)) return nullptr;
    return LockResource(loaded);
}

HANDLE WINAPI watched_create_file_mapping(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD size_high,
                                          DWORD size_low, LPCSTR name) {
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SHARED_CREATE, &code)) {
        SetLastError(DWORD(code));
        return nullptr;
    }
    HANDLE mapping = CreateFileMappingA(file, security, protect, size_high, size_low, name);
    DWORD error = GetLastError();  // what the module reads next
    if (mapping && name) {
        std::lock_guard<std::mutex> guard(lock);
        region_sizes.try_emplace(name, size_low);
    }
    SetLastError(error);
    return mapping;
}

LPVOID WINAPI watched_map_view(HANDLE mapping, DWORD access, DWORD offset_high, DWORD offset_low, SIZE_T bytes) {
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SHARED_MAP, &code)) {
        SetLastError(DWORD(code));
        return nullptr;
    }
    return MapViewOfFile(mapping, access, offset_high, offset_low, bytes);
}

BOOL WINAPI watched_win_help(HWND owner, LPCSTR file, UINT command, ULONG_PTR data) {
    if (platform_injected_failure(PLATFORM_CALL_HELP, nullptr)) return FALSE;
    void* module = calling_module(__builtin_return_address(0));
    platform_help_observer observer;
    void* context;
    bool desktop;
    {
        std::lock_guard<std::mutex> guard(lock);
        observer = help_observer;
        context = help_context;
        desktop = help_desktop;
    }
    if (observer) observer(context, module, file, command);
    // Unattended runs only report the request, as the Linux back end does.
    return desktop ? WinHelpA(owner, file, command, data) : TRUE;
}

using DirectSoundCreateFunction = HRESULT(WINAPI*)(const GUID*, void**, void*);

HRESULT WINAPI watched_direct_sound_create(const GUID* device_id, void** device, void* outer) {
    int32_t code;
    if (device) *device = nullptr;
    if (platform_injected_failure(PLATFORM_CALL_SOUND_CREATE, &code)) return code;
    static const auto create = reinterpret_cast<DirectSoundCreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("dsound.dll"), MAKEINTRESOURCEA(1))));
    if (!create) return SOUND_ERR_NO_DRIVER;
    return create(device_id, device, outer);
}

// The replacement for one import, or null when it is not watched.
void* replacement(const char* library, const IMAGE_IMPORT_BY_NAME* by_name, ULONG_PTR ordinal) {
    auto same = [](const char* a, const char* b) {
        for (; *a && *b; ++a, ++b)
            if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
                return false;
        return *a == *b;
    };
    if (same(library, "dsound.dll")) return !by_name && ordinal == 1 ? reinterpret_cast<void*>(watched_direct_sound_create) : nullptr;
    if (!by_name) return nullptr;
    const char* name = reinterpret_cast<const char*>(by_name->Name);
    static const struct {
        const char* library;
        const char* name;
        void* function;
    } watched[] = {
        {"kernel32.dll", "FindResourceA", reinterpret_cast<void*>(watched_find_resource)},
        {"kernel32.dll", "LoadResource", reinterpret_cast<void*>(watched_load_resource)},
        {"kernel32.dll", "LockResource", reinterpret_cast<void*>(watched_lock_resource)},
        {"kernel32.dll", "CreateFileMappingA", reinterpret_cast<void*>(watched_create_file_mapping)},
        {"kernel32.dll", "MapViewOfFile", reinterpret_cast<void*>(watched_map_view)},
        {"user32.dll", "WinHelpA", reinterpret_cast<void*>(watched_win_help)},
    };
    for (const auto& w : watched)
        if (same(library, w.library) && std::strcmp(name, w.name) == 0) return w.function;
    return nullptr;
}

}  // namespace

extern "C" {

void platform_watch_module(HMODULE module) {
    auto base = reinterpret_cast<uint8_t*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    for (auto d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        const char* library = reinterpret_cast<const char*>(base + d->Name);
        auto names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + (d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk));
        auto slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            bool by_ordinal = IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal);
            auto by_name = by_ordinal ? nullptr : reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            void* function = replacement(library, by_name, by_ordinal ? IMAGE_ORDINAL(names->u1.Ordinal) : 0);
            if (!function) continue;
            DWORD protection;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(function);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
        }
    }
}

// [SECTION] The host's calls of platform.h

const char* platform_begin_session(void) { return platform_session(); }
// Named objects end with the last handle to them, so every run is a session of its own.
const char* platform_session(void) { return "process"; }

int32_t platform_shared_read(const char* name, void* out, uint32_t capacity) {
    uint32_t size;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto found = region_sizes.find(name ? name : "");
        if (found == region_sizes.end()) return -1;
        size = found->second;
    }
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (!mapping) return -1;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size);
    if (view && out) std::memcpy(out, view, capacity < size ? capacity : size);
    if (view) UnmapViewOfFile(view);
    CloseHandle(mapping);
    return view ? int32_t(size) : -1;
}

void platform_set_help_observer(platform_help_observer observer, void* context) {
    std::lock_guard<std::mutex> guard(lock);
    help_observer = observer;
    help_context = context;
}

void platform_set_help_desktop(int32_t enabled) {
    std::lock_guard<std::mutex> guard(lock);
    help_desktop = enabled != 0;
}

// Sounds play on the system's device: "record" and "device" both leave them to it.
int32_t platform_set_audio_backend(int32_t backend, const char*) {
    audio_refused = backend != PLATFORM_AUDIO_RECORD && backend != PLATFORM_AUDIO_DEVICE;
    return audio_refused ? -1 : 0;
}
const char* platform_audio_error(void) {
    return audio_refused ? "this platform plays sounds on its own device only" : "";
}
void platform_audio_advance(double) {}
void platform_audio_close(void) {}
void platform_set_sound_observer(platform_sound_observer, void*) {}
void platform_sound_forget_module(void*) {}

}  // extern "C"
