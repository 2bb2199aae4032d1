// Joysticks, yokes and game controllers through SDL2: their axes move the pilot's controls in
// proportion, their buttons give the pilot's commands, as a mapping file says.
//
// The mapping file (an INI file; see cockpit/joystick.ini, the one the build installs):
//
//   [game controller]         a device SDL knows as a game controller, by SDL's names
//   lefty = elevator          an axis (leftx, lefty, rightx, righty, lefttrigger, righttrigger)
//   a = brakes                a button (a, b, x, y, back, start, leftshoulder, dpup, ...)
//
//   [joystick]                any other joystick or yoke, by SDL's numbers
//   axis 2 = throttle, reversed
//   button 0 = brakes
//
// An axis moves elevator, aileron, rudder, throttle, left brake or right brake ("reversed" turns
// it round); a button gives a command of the keyboard's ("flaps up", "trim nose up",
// "close-up 32"; see pilot.h). A line that cannot be understood is reported with the file and
// line, and the others still apply.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pilot.h"

union SDL_Event;

namespace cockpit {

struct JoystickMapping {
    struct AxisBinding {
        Axis axis;
        bool reversed = false;
    };
    std::filesystem::path file;
    // By SDL's game-controller axis or button number, and by joystick axis or button number.
    std::map<int, AxisBinding> controller_axes, joystick_axes;
    std::map<int, Command> controller_buttons, joystick_buttons;
};

// Reads a mapping file; each line it cannot use goes to `report` as "FILE:LINE: KEY: why". An
// unreadable file is reported once and maps nothing.
JoystickMapping read_joystick_mapping(const std::filesystem::path& file, const std::function<void(const std::string&)>& report);

// The open devices, read through SDL's event queue.
class Joysticks {
public:
    Joysticks(Pilot& pilot, JoystickMapping mapping);
    ~Joysticks();
    Joysticks(const Joysticks&) = delete;
    Joysticks& operator=(const Joysticks&) = delete;

    // Starts SDL's joystick and game-controller support; false (with SDL's reason) when it cannot.
    bool start(std::string& why);
    // Takes a device's arrival and departure, an axis's motion and a button; other events are left.
    void handle(const SDL_Event& event);
    // Without a window's event loop: pumps SDL's queue and takes the devices' events from it.
    void poll();

    // A virtual joystick of `axes` axes and `buttons` buttons, as a test's stand-in for a yoke;
    // its axes and buttons are then set by number. Throws HostError when SDL refuses.
    void attach_virtual(int axes, int buttons);
    void set_virtual_axis(int axis, int value);      // -32768 .. 32767
    void set_virtual_button(int button, bool down);

    static constexpr double dead_zone = 0.04;  // of an axis's travel about its centre

private:
    void axis(const JoystickMapping::AxisBinding& b, double value, bool trigger);
    void button(const Command& command, bool down);

    Pilot& pilot_;
    JoystickMapping mapping_;
    bool started_ = false;
    std::map<int, void*> open_;  // instance id -> SDL_GameController* or SDL_Joystick*
    std::map<int, bool> is_controller_;
    void* virtual_ = nullptr;    // the virtual joystick, opened
    int virtual_index_ = -1;
};

}  // namespace cockpit
