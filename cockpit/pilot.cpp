/*
 * Turns named commands and joystick axes into simulator events, simulation settings and control
 * deflections. Text is first looked up as a Command; press then splits it by kind, a held one
 * setting state that tick reads later, a momentary one acting at once. Axis values are stored for
 * tick too, except the throttle's, which goes out as events straight away. Elevator, aileron,
 * rudder and brakes reach the simulation only in tick, so a key pressed and let go between two
 * ticks moves none of them.
 */
#include "pilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "cockpit.h"
#include "units.h"

namespace cockpit {

namespace {

// The simulator events the pilot's commands send, each as a gauge would.
constexpr uint32_t GEAR_LEVER = 0x10022, ELEVATOR_TRIM_SET = 0x100aa, FLAPS_UP = 0x11000, FLAPS_DOWN = 0x11001;
// One event for each throttle lever; a joystick's throttle axis sends both with the same value.
constexpr uint32_t THROTTLE_SET[2] = {0x1011c, 0x1011d};
constexpr uint32_t PANEL_LIGHTS_ON = 0x10208, PANEL_LIGHTS_OFF = 0x10209;

// clang-format off
struct Named {
    Action action;
    const char* name;
};
// Serves both directions, text to Command and back. Names must be in lower case: command_named
// lowers its input before comparing, so an entry with a capital would never match.
constexpr Named kNames[] = {
    {Action::pitch_down,          "pitch down"},
    {Action::pitch_up,            "pitch up"},
    {Action::roll_left,           "roll left"},
    {Action::roll_right,          "roll right"},
    {Action::yaw_left,            "yaw left"},
    {Action::yaw_right,           "yaw right"},
    {Action::brakes,              "brakes"},
    {Action::left_brake,          "left brake"},
    {Action::right_brake,         "right brake"},
    {Action::trim_nose_down,      "trim nose down"},
    {Action::trim_nose_up,        "trim nose up"},
    {Action::captains_seat,       "captain's seat"},
    {Action::first_officers_seat, "first officer's seat"},
    {Action::close_up,            "close-up"},
    {Action::panel_lights,        "panel lights"},
    {Action::daylight,            "daylight"},
    {Action::pause,               "pause"},
    {Action::slower,              "slower"},
    {Action::faster,              "faster"},
    {Action::gear,                "gear"},
    {Action::flaps_up,            "flaps up"},
    {Action::flaps_down,          "flaps down"},
    {Action::reset,               "reset"},
};

constexpr KeyBinding kKeys[] = {
    {"1",     {Action::captains_seat}},
    {"4",     {Action::first_officers_seat}},
    {"2",     {Action::close_up, 2}},    // radio and autopilot
    {"5",     {Action::close_up, 5}},    // pedestal
    {"6",     {Action::close_up, 6}},    // engine instruments
    {"7",     {Action::close_up, 32}},   // carburettor and suction
    {"Up",    {Action::pitch_down}},
    {"Down",  {Action::pitch_up}},
    {"Left",  {Action::roll_left}},
    {"Right", {Action::roll_right}},
    {"Z",     {Action::yaw_left}},
    {"X",     {Action::yaw_right}},
    {"B",     {Action::brakes}},
    {",",     {Action::left_brake}},
    {".",     {Action::right_brake}},
    {"Home",  {Action::trim_nose_down}},
    {"End",   {Action::trim_nose_up}},
    {"F6",    {Action::flaps_up}},
    {"F7",    {Action::flaps_down}},
    {"G",     {Action::gear}},
    {"L",     {Action::panel_lights}},
    {"N",     {Action::daylight}},
    {"P",     {Action::pause}},
    {"[",     {Action::slower}},
    {"]",     {Action::faster}},
    {"R",     {Action::reset}},
};

constexpr const char* kAxisNames[] = {"elevator", "aileron", "rudder", "throttle", "left brake", "right brake"};
// clang-format on

std::string lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative character values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Relies on the order of Action: the held ones come first and trim_nose_up is the last of them. A
// held action added after it would be handled as a momentary one, and its release ignored.
bool held_action(Action a) { return a <= Action::trim_nose_up; }

double finite_or(double v, double otherwise) { return std::isfinite(v) ? v : otherwise; }

}  // namespace

// [SECTION] Names

std::optional<Command> command_named(const std::string& text) {
    std::string name = lower(text);
    for (const Named& n : kNames) {
        if (n.action == Action::close_up) {
            // The prefix includes the blank, so a bare "close-up" does not match it and ends up
            // naming no command.
            const std::string prefix = std::string(n.name) + " ";
            if (name.rfind(prefix, 0) != 0) continue;
            const std::string number = name.substr(prefix.size());
            // Nine digits at most keep the value, up to 999999999, within uint32_t and stoul from
            // overflowing. The empty test is needed because all_of is true for an empty range.
            if (number.empty() || number.size() > 9 || !std::all_of(number.begin(), number.end(), ::isdigit)) return std::nullopt;
            const unsigned long ident = std::stoul(number);
            if (ident == 0) return std::nullopt;
            return Command{Action::close_up, uint32_t(ident)};
        }
        if (name == n.name) return Command{n.action};
    }
    return std::nullopt;
}

// The inverse of command_named: close_up with ident 32 gives "close-up 32". An action that is not
// in the table gives an empty string.
std::string command_name(const Command& command) {
    for (const Named& n : kNames)
        if (n.action == command.action)
            return command.action == Action::close_up ? std::string(n.name) + " " + std::to_string(command.ident) : n.name;
    return "";
}

std::span<const KeyBinding> key_bindings() { return kKeys; }

// Both sides are lowered because the table itself has capitals: "f6" and "F6" both find flaps up.
std::optional<Command> key_command(const std::string& key) {
    for (const KeyBinding& k : kKeys)
        if (lower(key) == lower(k.key)) return k.command;
    return std::nullopt;
}

// The index in kAxisNames is cast straight to Axis, so the two lists must keep the same order:
// "throttle" is at index 3, which is Axis::throttle.
std::optional<Axis> axis_named(const std::string& name) {
    for (size_t i = 0; i < std::size(kAxisNames); ++i)
        if (lower(name) == kAxisNames[i]) return Axis(i);
    return std::nullopt;
}

// [SECTION] Commands

void Pilot::press(const Command& command) {
    if (held_action(command.action))
        held(command.action, true);
    else
        once(command);
}

// Momentary commands did all their work in press, so letting go of them has no effect.
void Pilot::release(const Command& command) {
    if (held_action(command.action)) held(command.action, false);
}

void Pilot::held(Action action, bool down) {
    switch (action) {
    case Action::pitch_down: elevator_.minus = down; break;
    case Action::pitch_up: elevator_.plus = down; break;
    case Action::roll_left: aileron_.minus = down; break;
    case Action::roll_right: aileron_.plus = down; break;
    case Action::yaw_left: rudder_.minus = down; break;
    case Action::yaw_right: rudder_.plus = down; break;
    case Action::brakes: brakes_ = down; break;
    case Action::left_brake: left_brake_ = down; break;
    case Action::right_brake: right_brake_ = down; break;
    // Letting go stops the trim only if it still turns this key's way. With nose down held (-1),
    // pressing nose up makes it +1, and releasing nose down then leaves +1 in place.
    case Action::trim_nose_down: trimming_ = down ? -1 : trimming_ == -1 ? 0 : trimming_; break;
    case Action::trim_nose_up: trimming_ = down ? +1 : trimming_ == +1 ? 0 : trimming_; break;
    default: break;
    }
}

void Pilot::once(const Command& command) {
    sim::Simulation& sim = c_.simulation();
    auto send = [&](uint32_t id, int32_t value = 0) { c_.host().send(host::SimEvent{"", id, uint32_t(value), host::EventSource::script}); };
    switch (command.action) {
    case Action::captains_seat: c_.take_seat(Cockpit::captains_view); break;
    case Action::first_officers_seat: c_.take_seat(Cockpit::first_officers_view); break;
    case Action::close_up: c_.toggle_window(command.ident); break;  // a panel without that window: nothing happens
    case Action::panel_lights: {
        // Worked out before the event goes out, so that the event and the message below follow the
        // same value.
        const bool on = !sim.cockpit().panel_lights;
        send(on ? PANEL_LIGHTS_ON : PANEL_LIGHTS_OFF);
        if (on && !sim.electrics().outputs().powered)
            c_.say(sim.cockpit().battery ? "Panel lights: no power on the bus" : "Panel lights: no power, the battery is off");
        break;
    }
    case Action::daylight: {
        using host::render::CabinLight;
        const CabinLight now = c_.cabin_light();
        c_.set_cabin_light(now == CabinLight::day ? CabinLight::dusk : now == CabinLight::dusk ? CabinLight::night : CabinLight::day);
        break;
    }
    case Action::pause: sim.set_paused(!sim.paused()); break;
    case Action::slower:
    case Action::faster: {
        const bool faster = command.action == Action::faster;
        const double before = sim.time_scale();
        sim.set_time_scale(before * (faster ? 2.0 : 0.5));
        // The limits belong to the simulation: a scale that reads back unchanged means the request
        // hit one. At 16, asking for 32 and still reading 16 brings the message.
        if (sim.time_scale() == before) c_.say(faster ? "Time runs 16 times as fast at most" : "Time runs a quarter as fast at least");
        break;
    }
    case Action::gear:
        send(GEAR_LEVER);
        // Read after the send, so this counts on the event having moved the lever by now; the
        // message is for a lever that is up.
        if (!sim.cockpit().gear_down && sim.flight().outputs().on_ground)
            c_.say("Gear lever up: the squat switch holds the gear down on the ground");
        break;
    case Action::flaps_up: send(FLAPS_UP); break;
    case Action::flaps_down: send(FLAPS_DOWN); break;
    case Action::reset:
        sim.start(c_.situation());
        // Clears the held flags along with the positions, so a key still down counts as let go
        // until it is pressed again. The joystick's deflections, the brakes and the trim direction
        // stay as they are.
        elevator_ = aileron_ = rudder_ = KeyAxis{};
        c_.say("Back to the start: " + std::string(sim::situation_name(c_.situation())));
        break;
    default: break;
    }
}

// [SECTION] Axes

void Pilot::move(Axis axis, double value) {
    // Values that are not finite are replaced first, since clamp would hand a NaN through; an
    // infinity therefore gives the centre, not the end of the range. An input of -0.4 gives -0.4
    // for centred and 0 for positive.
    const double centred = std::clamp(finite_or(value, 0), -1.0, 1.0), positive = std::clamp(finite_or(value, 0), 0.0, 1.0);
    switch (axis) {
    case Axis::elevator: stick_[0] = centred; break;
    case Axis::aileron: stick_[1] = centred; break;
    case Axis::rudder: stick_[2] = centred; break;
    case Axis::left_brake: brake_axis_[0] = positive; break;
    case Axis::right_brake: brake_axis_[1] = positive; break;
    case Axis::throttle:
        for (uint32_t event : THROTTLE_SET)
            c_.host().send(host::SimEvent{"", event, uint32_t(int32_t(std::lround(positive * sim::Cockpit::kLeverFull))),
                                          host::EventSource::script});
        break;
    }
}

void Pilot::KeyAxis::travel(double seconds) {
    // The target is -1, 0 or 1; both keys held together cancel out and bring the control back to
    // the centre.
    const double target = double(plus) - double(minus);
    // The faster rate also applies while the control is still on the side opposite the key held,
    // so a reversal first returns at 3.0 and then deflects at 1.5. From the centre, full
    // deflection takes two thirds of a second; the way back takes one third.
    const double rate = target == 0.0 || (position != 0.0 && std::signbit(target) != std::signbit(position)) ? key_return : key_travel;
    const double step = rate * seconds;
    // min and max stop the last step at the target. Released at 0.1 with a step of 0.15, the
    // control lands on 0 rather than swinging to -0.05.
    position = position < target ? std::min(position + step, target) : std::max(position - step, target);
}

// Keys and stick add up before the limit: full nose-up keys with the stick at -0.5 give 0.5, with
// the stick at +0.5 they give 1.
double Pilot::elevator() const { return std::clamp(elevator_.position + stick_[0], -1.0, 1.0); }
double Pilot::aileron() const { return std::clamp(aileron_.position + stick_[1], -1.0, 1.0); }
double Pilot::rudder() const { return std::clamp(rudder_.position + stick_[2], -1.0, 1.0); }

void Pilot::tick() {
    const double seconds = Cockpit::frame_seconds;
    for (KeyAxis* a : {&elevator_, &aileron_, &rudder_}) a->travel(seconds);
    sim::Simulation& sim = c_.simulation();
    if (trimming_ != 0) {
        // Starts from the simulation's own trim, not a copy kept here, so changes from other
        // sources are built on. At 0.2 of full trim a second, going from one limit to the other
        // takes ten seconds.
        const double trim = std::clamp(sim.cockpit().elevator_trim + trimming_ * trim_travel * sim::kTrimFull * seconds,
                                       -sim::kTrimFull, sim::kTrimFull);
        // Trim can be negative, so it goes through int32_t into the event's unsigned value;
        // ParkedAircraft::receive casts it back the same way.
        c_.host().send(host::SimEvent{"", ELEVATOR_TRIM_SET, uint32_t(int32_t(std::lround(trim))), host::EventSource::script});
    }
    const double both = brakes_ ? 1.0 : 0.0;
    // For each brake the strongest source wins instead of adding up: with the axis at 0.3 and its
    // key down the result is 1, and letting go of the key returns it to 0.3.
    sim.set_pilot_controls({.elevator = elevator(),
                            .aileron = aileron(),
                            .rudder = rudder(),
                            .left_brake = std::max({both, left_brake_ ? 1.0 : 0.0, brake_axis_[0]}),
                            .right_brake = std::max({both, right_brake_ ? 1.0 : 0.0, brake_axis_[1]})});
}

}  // namespace cockpit
