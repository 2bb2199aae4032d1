// Resources that only the host reads from a module file, beside the modules' own (platform.h).
#pragma once

#include <cstdint>

extern "C" {

enum : uint32_t {
    // The larger copy of bitmap N, drawn at twice its size, under the same number: the host's
    // addition for gauges drawn larger than their own size. Modules never ask for it.
    PLATFORM_RT_BITMAP_2X = 0x58324D42,  // "BM2X"
};

// The host's own look-up of a resource's bytes, beside the modules' calls: never failed by
// injection (failure.h), so that tests counting the modules' calls see only theirs. False when
// the module has no such resource.
bool platform_resource_bytes(void* module, uint32_t number, uint32_t type, const void** bytes, uint32_t* size);

// Copies `size` bytes of a module's resources, found at `bytes` by the calls above, into `out`
// from the module's file, not through its mapping: reading them so leaves no pages of the module
// file in the process's memory. False when the file cannot be read or is no longer the one
// loaded; the caller then reads the mapped bytes.
bool platform_resource_copy(void* module, const void* bytes, uint32_t size, void* out);

// The host has read what it needs of a module's resources for now: the memory holding the mapped
// resources may be given back to the system, to be read afresh from the module file if touched
// again. Nothing changes for the caller.
void platform_resources_idle(void* module);

}  // extern "C"
