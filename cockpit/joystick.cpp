/*
 * Turns an ini mapping of axes and buttons, and SDL's device events, into moves, presses and
 * releases on a Pilot. The parser fills a JoystickMapping, which Joysticks then looks up for each
 * motion or button event. Events reach handle() from a caller's own loop or from poll(), and go on
 * through axis() or button(). start() has to succeed before poll() does anything; handle() opens
 * devices as SDL announces them and remembers by instance id which kind each one is. The virtual
 * joystick's setters poll at once, so its input takes the same path as real hardware.
 */
#include "joystick.h"

#include <SDL.h>
#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host.h"

namespace cockpit {

namespace {

std::string lower(std::string s) {
    // Taking each char as unsigned keeps bytes above 127 from reaching tolower as negative
    // numbers, which it does not accept.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// "axis 3" -> 3 for the word given; -1 when the key is not the word and a number below 256.
int numbered(const std::string& key, const std::string& word) {
    if (key.rfind(word + " ", 0) != 0) return -1;
    const std::string n = key.substr(word.size() + 1);
    // At most three digits, so stoi cannot overflow. "axis 007" gives 7; "axis 256" passes here
    // and is refused by the range test below.
    if (n.empty() || n.size() > 3 || !std::all_of(n.begin(), n.end(), ::isdigit)) return -1;
    const int v = std::stoi(n);
    return v < 256 ? v : -1;
}

// The state carried through inih's C callbacks: read_line counts lines as it feeds them in, and
// on_entry passes each entry on. A bad entry is reported and skipped, and the ones after it still
// count.
struct MappingParser {
    JoystickMapping mapping;
    // Borrowed from the caller of read_joystick_mapping, so it must outlive the parse.
    const std::function<void(const std::string&)>* report;
    std::FILE* stream = nullptr;
    int line = 0;
    // False while the rest of a long line is still to be read.
    bool at_line_start = true;

    void fail(const std::string& key, const std::string& why) {
        (*report)(mapping.file.string() + ":" + std::to_string(line) + ": " + key + ": " + why);
    }

    // Splits at the first comma, ignoring case and blanks around it: "Throttle , Reversed" gives
    // the throttle, reversed. "throttle," with nothing after the comma counts as not reversed.
    std::optional<JoystickMapping::AxisBinding> axis_binding(const std::string& key, const std::string& value) {
        std::string name = lower(value), option;
        if (size_t comma = name.find(','); comma != std::string::npos) {
            option = name.substr(comma + 1);
            name = name.substr(0, comma);
            // When only blanks are left, npos erases the whole option; for the name below, npos +
            // 1 wraps to 0 and does the same.
            option.erase(0, option.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
        }
        auto axis = axis_named(name);
        if (!axis) {
            fail(key, "'" + value + "' is no control an axis moves (elevator, aileron, rudder, throttle, left brake, right brake)");
            return std::nullopt;
        }
        if (!option.empty() && option != "reversed") {
            fail(key, "'" + option + "' is not 'reversed'");
            return std::nullopt;
        }
        return JoystickMapping::AxisBinding{*axis, option == "reversed"};
    }

    std::optional<Command> command(const std::string& key, const std::string& value) {
        auto c = command_named(value);
        if (!c) fail(key, "'" + value + "' is no command (brakes, flaps up, trim nose up, gear, pause, close-up 32, ...)");
        return c;
    }

    // Sections and keys are matched in lower case, but messages quote them as written. A valid
    // later entry for the same key replaces the earlier one; an invalid one leaves it in place.
    void entry(const std::string& section_name, const std::string& raw_key, const std::string& value) {
        const std::string section = lower(section_name), key = lower(raw_key);
        if (section == "game controller") {
            if (SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(key.c_str()); a != SDL_CONTROLLER_AXIS_INVALID) {
                if (auto b = axis_binding(raw_key, value)) mapping.controller_axes[a] = *b;
            } else if (SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(key.c_str());
                       b != SDL_CONTROLLER_BUTTON_INVALID) {
                if (auto c = command(raw_key, value)) mapping.controller_buttons[b] = *c;
            } else {
                fail(raw_key, "not an axis or button of a game controller (leftx, lefty, rightx, righty, lefttrigger, "
                              "righttrigger, a, b, x, y, back, start, leftshoulder, rightshoulder, dpup, ...)");
            }
        } else if (section == "joystick") {
            // Zero is a real axis number, so only -1 sends the key on to the button test.
            if (int n = numbered(key, "axis"); n >= 0) {
                if (auto b = axis_binding(raw_key, value)) mapping.joystick_axes[n] = *b;
            } else if (int m = numbered(key, "button"); m >= 0) {
                if (auto c = command(raw_key, value)) mapping.joystick_buttons[m] = *c;
            } else {
                fail(raw_key, "not 'axis N' or 'button N' (N from 0 to 255)");
            }
        } else {
            fail(raw_key, section.empty() ? "comes before any [Section]"
                                          : "in unknown section [" + section_name + "] (sections are [game controller] and [joystick])");
        }
    }

    static int on_entry(void* user, const char* section, const char* name, const char* value) {
        static_cast<MappingParser*>(user)->entry(section, name, value);
        // inih takes 0 for a failed line and would report it again through its result, on top of
        // the message from fail.
        return 1;
    }

    static char* read_line(char* str, int num, void* user) {
        auto* p = static_cast<MappingParser*>(user);
        if (!std::fgets(str, num, p->stream)) return nullptr;
        // A line longer than the buffer comes in several pieces but counts once: only the piece
        // that follows a newline, or the first of the file, adds one.
        if (p->at_line_start) ++p->line;
        size_t n = std::strlen(str);
        p->at_line_start = n > 0 && str[n - 1] == '\n';
        return str;
    }
};

// SDL's range is lopsided: 32767 gives 1, while -32768 gives slightly less than -1 and is clamped.
double normalised(int value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

}  // namespace

// Never fails outright: problems go to report, and a file that cannot be opened yields a mapping
// to which no bindings were added.
JoystickMapping read_joystick_mapping(const std::filesystem::path& file, const std::function<void(const std::string&)>& report) {
    MappingParser p;
    p.mapping.file = file;
    p.report = &report;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "r"), std::fclose);
    if (!stream) {
        report(file.string() + ": cannot open the joystick mapping: " + std::strerror(errno));
        return p.mapping;
    }
    p.stream = stream.get();
    // The same parser is passed twice, once for the reader and once for the entry handler. A
    // positive result is the first line in error, so just one such line is reported.
    if (int result = ini_parse_stream(MappingParser::read_line, &p, MappingParser::on_entry, &p); result > 0)
        report(file.string() + ":" + std::to_string(result) + ": neither [Section] nor key = value");
    return p.mapping;
}

// [SECTION] Devices

Joysticks::Joysticks(Pilot& pilot, JoystickMapping mapping) : pilot_(pilot), mapping_(std::move(mapping)) {}

// Devices are closed before the subsystem quits. They are stored without their type, so
// is_controller_ decides which close function fits.
Joysticks::~Joysticks() {
    for (auto& [id, device] : open_) {
        if (is_controller_[id])
            SDL_GameControllerClose(static_cast<SDL_GameController*>(device));
        else
            SDL_JoystickClose(static_cast<SDL_Joystick*>(device));
    }
    // This is an open of its own, besides the one handle() may hold in open_; SDL counts opens, so
    // each needs its close.
    if (virtual_) SDL_JoystickClose(static_cast<SDL_Joystick*>(virtual_));
    if (virtual_index_ >= 0) SDL_JoystickDetachVirtual(virtual_index_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

// A repeated call returns early, so the single quit in the destructor matches a single init. SDL
// announces devices already plugged in as added, so no scan is needed here.
bool Joysticks::start(std::string& why) {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        why = SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

void Joysticks::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_JOYDEVICEADDED: {
        // For this event `which` is a device index; in the removal, axis and button events it is
        // the instance id, which is what open_ is keyed by.
        const int index = e.jdevice.which;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (id < 0 || open_.count(id)) break;
        if (SDL_IsGameController(index)) {
            if (SDL_GameController* c = SDL_GameControllerOpen(index)) open_[id] = c, is_controller_[id] = true;
        } else if (SDL_Joystick* j = SDL_JoystickOpen(index)) {
            open_[id] = j, is_controller_[id] = false;
        }
        break;
    }
    case SDL_JOYDEVICEREMOVED: {
        auto it = open_.find(e.jdevice.which);
        if (it == open_.end()) break;
        if (is_controller_[it->first])
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        else
            SDL_JoystickClose(static_cast<SDL_Joystick*>(it->second));
        // Erased last, since the iterator is needed to close the device. Its is_controller_ entry
        // stays, so joystick events of a removed controller still in the queue are passed over.
        open_.erase(it);
        break;
    }
    // A game controller's own events; SDL also sends the joystick events beneath them, left here.
    case SDL_CONTROLLERAXISMOTION:
        if (auto b = mapping_.controller_axes.find(e.caxis.axis); b != mapping_.controller_axes.end())
            axis(b->second, normalised(e.caxis.value),
                 e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto c = mapping_.controller_buttons.find(e.cbutton.button); c != mapping_.controller_buttons.end())
            button(c->second, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_JOYAXISMOTION:
        // Without this, a controller's stick could also move whatever the [joystick] section binds
        // to the same axis number. An id not seen before counts as a plain joystick.
        if (is_controller_[e.jaxis.which]) break;
        if (auto b = mapping_.joystick_axes.find(e.jaxis.axis); b != mapping_.joystick_axes.end())
            axis(b->second, normalised(e.jaxis.value), false);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (is_controller_[e.jbutton.which]) break;
        if (auto c = mapping_.joystick_buttons.find(e.jbutton.button); c != mapping_.joystick_buttons.end())
            button(c->second, e.type == SDL_JOYBUTTONDOWN);
        break;
    }
}

// A centred axis keeps a small dead zone about its centre; the throttle and the brakes run from
// one end of the axis to the other (a trigger from its rest to its full pull).
void Joysticks::axis(const JoystickMapping::AxisBinding& b, double value, bool trigger) {
    // A trigger runs from 0 to 1, so reversing mirrors it within that range (0.25 becomes 0.75); a
    // stick changes sign (0.25 becomes -0.25).
    if (b.reversed) value = trigger ? 1.0 - value : -value;
    switch (b.axis) {
    case Axis::throttle:
    case Axis::left_brake:
    // A full axis is mapped from -1..1 to 0..1, so its centre means half.
    case Axis::right_brake: pilot_.move(b.axis, trigger ? value : (value + 1) / 2); break;
    default: {
        // Rescaled so that movement starts from 0 at the zone's edge and still reaches 1: with a
        // dead zone of 0.1, 0.55 would give 0.45 / 0.9 = 0.5. copysign then restores the side.
        const double beyond = std::max(0.0, std::fabs(value) - dead_zone) / (1 - dead_zone);
        pilot_.move(b.axis, std::copysign(beyond, value));
    }
    }
}

void Joysticks::button(const Command& command, bool down) {
    if (down)
        pilot_.press(command);
    else
        pilot_.release(command);
}

void Joysticks::poll() {
    if (!started_) return;
    SDL_PumpEvents();
    SDL_Event events[64];
    int n;
    // Takes only joystick and controller events, leaving window, key and quit events queued. It
    // repeats until none are left: 100 events come as 64, then 36.
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) > 0)
        for (int i = 0; i < n; ++i) handle(events[i]);
}

// [SECTION] The virtual joystick

void Joysticks::attach_virtual(int axes, int buttons) {
    // Starts the subsystem itself if need be. If opening fails after attaching, virtual_index_ is
    // already set, so the destructor still detaches the device.
    std::string why;
    if (!start(why)) throw host::HostError("no joystick support: " + why);
    if (virtual_) throw host::HostError("a virtual joystick is attached already");
    virtual_index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, axes, buttons, 0);
    if (virtual_index_ < 0) throw host::HostError(std::string("cannot attach a virtual joystick: ") + SDL_GetError());
    virtual_ = SDL_JoystickOpen(virtual_index_);
    if (!virtual_) throw host::HostError(std::string("cannot open the virtual joystick: ") + SDL_GetError());
    // Lets handle() see the new device's announcement before any input is set on it.
    poll();
}

void Joysticks::set_virtual_axis(int axis, int value) {
    // Clamped before narrowing: 40000 becomes 32767 instead of wrapping to -25536. A missing
    // device and an axis SDL refuses give the same error.
    if (!virtual_ || SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(virtual_), axis, Sint16(std::clamp(value, -32768, 32767))) != 0)
        throw host::HostError("no virtual joystick axis " + std::to_string(axis));
    poll();
}

void Joysticks::set_virtual_button(int button, bool down) {
    if (!virtual_ || SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(virtual_), button, down) != 0)
        throw host::HostError("no virtual joystick button " + std::to_string(button));
    // SDL only stores the new state until events are pumped; polling here delivers a mapped
    // command to the Pilot before this returns.
    poll();
}

}  // namespace cockpit
