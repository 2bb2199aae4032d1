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

}  // extern "C"
