// The help viewer on Windows: the system's own, opened on the file the module names.
#include <windows.h>

#include "platform.h"

extern "C" int32_t platform_help_open(void*, const char* file, uint32_t command, uintptr_t data) {
    return WinHelpA(nullptr, file, command, data) ? 1 : 0;
}
