// Named shared regions on Windows: file mappings backed by the paging file. The system keeps an
// object while any handle to it is open, so a region lives for the run of the process that
// holds it and starts zero-filled in the next.
#include <windows.h>

#include "platform.h"

namespace {

// Only the panel thread calls, so one value serves.
uint32_t last_error = PLATFORM_ERROR_NONE;

}  // namespace

extern "C" {

uint32_t platform_last_error(void) { return last_error; }

PLATFORM_SHARED_REGION platform_shared_create(const char* name, uint32_t size) {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    // 0 for a new object, ERROR_ALREADY_EXISTS for an existing one, the failure's code otherwise.
    last_error = GetLastError();
    return reinterpret_cast<PLATFORM_SHARED_REGION>(mapping);
}

void* platform_shared_map(PLATFORM_SHARED_REGION region, uint32_t bytes) {
    void* view = MapViewOfFile(reinterpret_cast<HANDLE>(region), FILE_MAP_ALL_ACCESS, 0, 0, bytes);
    last_error = view ? PLATFORM_ERROR_NONE : GetLastError();
    return view;
}

int32_t platform_shared_unmap(void* view) { return view && UnmapViewOfFile(view) ? 1 : 0; }

}  // extern "C"
