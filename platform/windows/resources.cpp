// Resources on Windows: the module's own bitmap and "WAVE" resources, through its instance handle.
#include <windows.h>

#include "host_resources.h"
#include "platform.h"

namespace {

// Finds a resource in the module by number and type, then loads and locks it to reach its bytes,
// each step passing straight to the system. The found handle goes to both the load and the size
// call, while the lock takes the loaded one. platform_resource_bytes runs that whole chain itself,
// for PLATFORM_RT_BITMAP_2X alone.
HMODULE module_handle(void* module) { return static_cast<HMODULE>(module); }
LPCSTR resource_type(uint32_t type) { return type == PLATFORM_RT_BITMAP ? RT_BITMAP : "WAVE"; }

}  // namespace

extern "C" {

PLATFORM_RESOURCE platform_find_resource(void* module, uint32_t number, uint32_t type) {
    // An integer name is a pointer whose value fits in 16 bits, hence the mask.
    return reinterpret_cast<PLATFORM_RESOURCE>(
        FindResourceA(module_handle(module), MAKEINTRESOURCEA(number & 0xFFFF), resource_type(type)));
}

PLATFORM_RESOURCE platform_load_resource(void* module, PLATFORM_RESOURCE resource) {
    return reinterpret_cast<PLATFORM_RESOURCE>(
        LoadResource(module_handle(module), reinterpret_cast<HRSRC>(const_cast<platform_resource*>(resource))));
}

const void* platform_lock_resource(PLATFORM_RESOURCE loaded) {
    return LockResource(reinterpret_cast<HGLOBAL>(const_cast<platform_resource*>(loaded)));
}

uint32_t platform_sizeof_resource(void* module, PLATFORM_RESOURCE resource) {
    return SizeofResource(module_handle(module), reinterpret_cast<HRSRC>(const_cast<platform_resource*>(resource)));
}

bool platform_resource_bytes(void* module, uint32_t number, uint32_t type, const void** bytes, uint32_t* size) {
    if (type != PLATFORM_RT_BITMAP_2X) return false;
    HRSRC found = FindResourceA(module_handle(module), MAKEINTRESOURCEA(number & 0xFFFF), "BM2X");
    HGLOBAL loaded = found ? LoadResource(module_handle(module), found) : nullptr;
    const void* at = loaded ? LockResource(loaded) : nullptr;
    // A miss at any of the three steps leaves a null here, and *bytes and *size then stay as they
    // were.
    if (!at) return false;
    *bytes = at;
    *size = SizeofResource(module_handle(module), found);
    return true;
}

bool platform_resource_copy(void*, const void*, uint32_t, void*) { return false; }  // read where mapped
void platform_resources_idle(void*) {}

}  // extern "C"
