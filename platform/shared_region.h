// Named shared regions: small records that every module of the host, and any other process of
// the same run, sees as one.
//
// A region lives for the host's run. Its name is kept apart per run (a session), so a new run
// never finds the values of an earlier one, even one that was killed. The host starts the run's
// session; a process that joins the run (a test tool, a second program) finds the session id in
// the environment variable PLATFORM_SESSION_VARIABLE, which the host's children inherit.
#pragma once

#include <cstdint>

extern "C" {

typedef struct platform_shared_region* PLATFORM_SHARED_REGION;

// Codes of platform_last_error().
constexpr uint32_t PLATFORM_ERROR_NONE = 0;
constexpr uint32_t PLATFORM_ERROR_ACCESS_DENIED = 5;
constexpr uint32_t PLATFORM_ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t PLATFORM_ERROR_GEN_FAILURE = 31;
constexpr uint32_t PLATFORM_ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t PLATFORM_ERROR_ALREADY_EXISTS = 183;

#define PLATFORM_SESSION_VARIABLE "GAUGE_PLATFORM_SESSION"

// The outcome of this thread's latest platform_shared_create or platform_shared_map.
uint32_t platform_last_error(void);

// Creates the region `name` of `size` bytes, zero-filled (last error 0), or opens the existing one
// (last error PLATFORM_ERROR_ALREADY_EXISTS). Null on failure. The handle stays valid for the run.
// An existing object that another program left unfit for the record is refused, and said so on
// standard error with its name: PLATFORM_ERROR_INVALID_PARAMETER when it is smaller than `size`,
// PLATFORM_ERROR_ACCESS_DENIED when it is not a regular object, not this user's, or open to
// group or others (mode & 077).
PLATFORM_SHARED_REGION platform_shared_create(const char* name, uint32_t size);
// Maps `bytes` of the region (0: all of it) for reading and writing; null on failure.
void* platform_shared_map(PLATFORM_SHARED_REGION region, uint32_t bytes);
// Unmaps a view; the region itself stays for the rest of the run. Returns 1, or 0 for no view.
int32_t platform_shared_unmap(void* view);

// [SECTION] The host's side

// Starts a new run: a session id no earlier run had (this process's id and start time, and a count), exported
// to child processes; regions that killed runs left behind are removed. The session ends, and its
// regions are removed, when this process exits. Returns the session id.
const char* platform_begin_session(void);
// The run's session id: the one begun or joined; joins the environment's session while the
// process that began it lives, or else begins one, when there is none yet.
const char* platform_session(void);
// Copies up to `capacity` bytes of the region `name` of this run into `out`, without creating it.
// Returns the region's size, or -1 when the run has no such region.
int32_t platform_shared_read(const char* name, void* out, uint32_t capacity);

}  // extern "C"
