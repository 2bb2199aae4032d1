// Failure injection: one plan per platform call, kept for the whole process.
#include "failure.h"

#include <cstring>
#include <mutex>

namespace {

// A plan with a count of zero injects nothing, whatever its skip, so a default Plan means the call
// is left alone.
struct Plan {
    int32_t code = 0;
    uint32_t skip = 0;
    uint32_t count = 0;
};

std::mutex plans_lock;
Plan plans[PLATFORM_CALL_COUNT];

// Must keep the order of platform_call, since platform_call_by_name returns the index as the
// call's number.
constexpr const char* call_names[PLATFORM_CALL_COUNT] = {
    "find_resource", "load_resource", "lock_resource", "sound_create",   "sound_cooperative_level",
    "sound_create_buffer", "sound_lock", "sound_play", "sound_restore", "shared_create",
    "shared_map", "help",
};

}  // namespace

extern "C" {

void platform_fail_call(uint32_t call, int32_t code, uint32_t skip, uint32_t count) {
    if (call >= PLATFORM_CALL_COUNT) return;
    std::lock_guard<std::mutex> guard(plans_lock);
    // Replaces what was left of an earlier plan for this call; plans don't queue up.
    plans[call] = Plan{code, skip, count};
}

void platform_clear_failures(void) {
    std::lock_guard<std::mutex> guard(plans_lock);
    for (Plan& p : plans) p = Plan{};
}

int32_t platform_call_by_name(const char* name) {
    for (uint32_t i = 0; i < PLATFORM_CALL_COUNT; ++i)
        if (name && std::strcmp(name, call_names[i]) == 0) return int32_t(i);
    return -1;
}

bool platform_injected_failure(uint32_t call, int32_t* code) {
    std::lock_guard<std::mutex> guard(plans_lock);
    Plan& p = plans[call];
    if (p.count == 0) return false;
    // With skip 2 and count 1, two calls pass, the third fails, and later ones pass because count
    // is back at zero.
    if (p.skip > 0) {
        --p.skip;
        return false;
    }
    --p.count;
    // Callers that need no code pass null.
    if (code) *code = p.code;
    return true;
}

}  // extern "C"
