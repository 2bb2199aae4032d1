// The cockpit's front ends. Each is one file that says what it supports; all drive the same
// Cockpit through the same loop: poll, advance, draw, present.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "cockpit.h"

namespace cockpit {

struct HeadlessOptions {
    int frames = 18;                  // gauge frames before the script and the snapshot
    std::string script;               // scenario file, "-" for standard input; none when empty
    std::string snapshot;             // PNG to write at the end; none when empty
    std::optional<uint32_t> window;   // only this window in the snapshot
    std::filesystem::path joystick;   // the joystick mapping the script's virtual joystick reads
};
// Returns the exit status.
int run_headless(Cockpit& cockpit, const HeadlessOptions& options);

struct DesktopOptions {
    std::filesystem::path joystick;  // the joystick mapping
    std::function<void()> after_draw;  // each time round the loop, after the screen is drawn (the web server)
};
// Opens a window and runs until the pilot quits; returns the exit status.
int run_desktop(Cockpit& cockpit, const DesktopOptions& options);
// Why no desktop window can open here, naming the display that is missing or cannot be reached;
// empty when one can, and then the display stays open for run_desktop.
std::string missing_display();

}  // namespace cockpit
