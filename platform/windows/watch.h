// The host's side of the platform layer on Windows. A module calls the system's services itself;
// the host watches those calls by routing the module's imports of them through the platform
// layer, where injected failures apply (failure.h) and the help and sound observers hear them.
#pragma once

#include <windows.h>

extern "C" {

// Routes the module's imports of FindResourceA, LoadResource, LockResource, CreateFileMappingA,
// MapViewOfFile, WinHelpA and DirectSoundCreate (DSOUND.dll ordinal 1) through the host.
void platform_watch_module(HMODULE module);

}  // extern "C"
