// The help viewer: opens a help file, named relative to the asking module's help folder.
#pragma once

#include <cstdint>

extern "C" {

constexpr uint32_t PLATFORM_HELP_CONTENTS = 3;  // open the file at its contents topic

// Asks the viewer to open `file` for the module loaded at `module`. `file` is relative to the help
// folder: the folder above the one the module's file lies in (the simulator's folder, whose gauges
// folder holds the modules), or the working folder for an address that is no loaded module's. A
// help file "X.HLP" is shown from its page "X.html" when one lies beside it. Returns 1 when the
// request was taken, 0 when it failed or named a file outside the help folder (absolute, through
// "..", or through a link); the host hears of it either way.
int32_t platform_help_open(void* module, const char* file, uint32_t command, uintptr_t data);

// [SECTION] The host's side

typedef void (*platform_help_observer)(void* context, void* module, const char* file, uint32_t command);
// Told of every request; null removes the observer.
void platform_set_help_observer(platform_help_observer observer, void* context);
// Interactive use: when set, an existing file is also opened with the desktop's viewer: xdg-open,
// given the file's absolute path as its one argument.
void platform_set_help_desktop(int32_t enabled);

}  // extern "C"
