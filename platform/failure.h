// Failure injection: lets a test make any platform call that the gauges rely on fail with the
// code the call would give on the desktop.
#pragma once

#include <cstdint>

extern "C" {

enum platform_call : uint32_t {
    PLATFORM_CALL_FIND_RESOURCE,           // gives no resource
    PLATFORM_CALL_LOAD_RESOURCE,           // gives no handle
    PLATFORM_CALL_LOCK_RESOURCE,           // gives no address
    PLATFORM_CALL_SOUND_CREATE,            // result = code, no device
    PLATFORM_CALL_SOUND_COOPERATIVE_LEVEL, // result = code
    PLATFORM_CALL_SOUND_CREATE_BUFFER,     // result = code, no buffer
    PLATFORM_CALL_SOUND_LOCK,              // result = code
    PLATFORM_CALL_SOUND_PLAY,              // result = code; the lost-buffer code also loses the samples
    PLATFORM_CALL_SOUND_RESTORE,           // result = code
    PLATFORM_CALL_SHARED_CREATE,           // no region, last error = code
    PLATFORM_CALL_SHARED_MAP,              // no view, last error = code
    PLATFORM_CALL_HELP,                    // viewer not opened, result 0
    PLATFORM_CALL_COUNT
};

// The next `count` calls of `call`, after `skip` calls that succeed, fail with `code`.
void platform_fail_call(uint32_t call, int32_t code, uint32_t skip, uint32_t count);
// Every call succeeds again.
void platform_clear_failures(void);
// "find_resource", "sound_play", "shared_map", ... as a platform_call, or -1 for an unknown name.
int32_t platform_call_by_name(const char* name);

// Inside the platform layer: whether this call of `call` is to fail, and with which code.
bool platform_injected_failure(uint32_t call, int32_t* code);

}  // extern "C"
