// The platform layer: the desktop services that gauge modules call, behind one interface.
//
// Modules and the host both link this library, so one process has one platform state.
// Every call a module makes to the desktop goes through here.
#pragma once

#include <cstdint>

extern "C" {

// [SECTION] Resources, by type and number, packed inside the module file.
enum : uint32_t {
    PLATFORM_RT_BITMAP = 2,
    PLATFORM_RT_WAVE = 0x45564157,  // "WAVE"
};

typedef const struct platform_resource* PLATFORM_RESOURCE;

// Looks up a resource by its number's low 16 bits in the module loaded at `module`.
PLATFORM_RESOURCE platform_find_resource(void* module, uint32_t number, uint32_t type);
// Hands out a loaded-resource handle; resources stay in place while the module is loaded.
PLATFORM_RESOURCE platform_load_resource(void* module, PLATFORM_RESOURCE resource);
// The resource's bytes, or null.
const void* platform_lock_resource(PLATFORM_RESOURCE loaded);
uint32_t platform_sizeof_resource(void* module, PLATFORM_RESOURCE resource);
// The number of the resource of `type` whose bytes hold `address`, in the module loaded at `module`.
bool platform_resource_number_at(void* module, const void* address, uint32_t type, uint32_t* number);

}  // extern "C"

// [SECTION] The other desktop services, each behind its own header.
#include "failure.h"        // failure injection for tests
#include "help_viewer.h"    // help files
#include "shared_region.h"  // named shared regions and the run's session
#include "sound_device.h"   // sound device and buffers, audio backends
