// The load entry of a module built as a Windows DLL: the library's entry point, which the
// system calls with the module's instance handle on every attach and detach.
#include <windows.h>

#include "gauge.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
    module_instance = instance;
    return TRUE;
}
