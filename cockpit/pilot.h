// The pilot's hands and feet: keys and a joystick's buttons name commands, a joystick's axes move
// the controls in proportion. Keys move the yoke and the pedals smoothly: while held, a control
// travels toward full deflection at a limited rate, and back to the centre when let go; a
// joystick's axis adds its own deflection. Front ends (the desktop window, the script's `key`
// line, the joystick) only say what is pressed, released or moved.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace cockpit {

class Cockpit;

enum class Action {
    // Held: act for as long as they are down.
    pitch_down, pitch_up, roll_left, roll_right, yaw_left, yaw_right,
    brakes, left_brake, right_brake, trim_nose_down, trim_nose_up,
    // Once a press.
    captains_seat, first_officers_seat, close_up,
    panel_lights, daylight, pause, slower, faster, gear, flaps_up, flaps_down, reset,
};

struct Command {
    Action action;
    uint32_t ident = 0;  // the close-up's window
    bool operator==(const Command&) const = default;
};

// Commands by name, as the mapping file and the README write them: "flaps up", "left brake",
// "close-up 32". Empty when the text names none.
std::optional<Command> command_named(const std::string& name);
std::string command_name(const Command& command);

// The keyboard, by the names the desktop gives its keys ("1", "L", "Up", "[", "F6").
struct KeyBinding {
    const char* key;
    Command command;
};
std::span<const KeyBinding> key_bindings();
std::optional<Command> key_command(const std::string& key);

// The controls a joystick's axis can move.
enum class Axis { elevator, aileron, rudder, throttle, left_brake, right_brake };
std::optional<Axis> axis_named(const std::string& name);

class Pilot {
public:
    explicit Pilot(Cockpit& cockpit) : c_(cockpit) {}

    void press(const Command& command);
    void release(const Command& command);
    // An axis's deflection: -1 .. 1 (elevator positive pulls the nose up, aileron positive rolls
    // right, rudder positive yaws right); the throttle and the brakes 0 .. 1. Out of range values
    // are held to the range, others than numbers taken as the centre.
    void move(Axis axis, double value);

    // Each gauge frame: the keys' controls travel, the trim turns while held, and the controls
    // reach the simulation.
    void tick();

    // Where the keys and the joystick hold the controls now.
    double elevator() const;
    double aileron() const;
    double rudder() const;

    static constexpr double key_travel = 1.5;   // of full deflection a second, while a key is held
    static constexpr double key_return = 3.0;   // back toward the centre, once let go
    static constexpr double trim_travel = 0.2;  // of full trim a second

private:
    struct KeyAxis {
        double position = 0;
        bool minus = false, plus = false;  // the keys held
        void travel(double seconds);
    };
    void held(Action action, bool down);
    void once(const Command& command);

    Cockpit& c_;
    KeyAxis elevator_, aileron_, rudder_;
    double stick_[3] = {0, 0, 0};  // the joystick's elevator, aileron, rudder
    bool brakes_ = false, left_brake_ = false, right_brake_ = false;
    double brake_axis_[2] = {0, 0};
    int trimming_ = 0;  // +1 nose up, -1 nose down
};

}  // namespace cockpit
