/*
 * Runs a text script against the cockpit by registering a handler for each command word and
 * letting the Scenario read the input and call them. The handlers drive the same calls as a user
 * at the panel would, and those that report write JSON records, one to a line, to the cockpit's
 * trace stream. Time passes in the commands defined here only through frame and hold, so what
 * needs a tick to take effect shows after one of these.
 */
#include "script.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "joystick.h"
#include "pilot.h"
#include "platform_link.h"
#include "scenario.h"

namespace cockpit {

using host::HostError;
using host::Scenario;

namespace {

// The last test rejects fractions such as 2.5 and also NaN, which passes both range tests but is
// unequal to itself. The range is checked before the cast because converting an out-of-range
// double is undefined.
uint32_t ident(const std::string& text) {
    double v = Scenario::number(text);
    if (v < 1 || v > 0xFFFFFFFFu || v != std::floor(v)) throw HostError("'" + text + "' is not a window ident");
    return uint32_t(v);
}

}  // namespace

int run_script(Cockpit& c, std::istream& in, const std::filesystem::path& joystick_mapping) {
    using json = nlohmann::ordered_json;
    std::ostream& records = c.trace_stream();
    // Cockpit messages join the same stream as the other records, in the order they occur. The
    // ordered JSON type keeps the keys as written, with "t" first.
    c.on_message = [&records](const std::string& text) { records << json{{"t", "message"}, {"text", text}}.dump() << '\n'; };
    Scenario s(c.host(), c.trace());
    c.platform().add_commands(s);
    s.add_command("frame", 0, 1, "frame [N]", [&](const Scenario::Args& a) {
        int n = a.empty() ? 1 : Scenario::integer(a[0]);
        if (n < 0) throw HostError("frame count " + a[0] + " is negative");
        for (int i = 0; i < n; ++i) c.tick();
    });
    s.add_command("click", 2, 2, "click X Y", [&](const Scenario::Args& a) {
        c.press(Scenario::integer(a[0]), Scenario::integer(a[1]));
        c.release();
    });
    s.add_command("hold", 3, 3, "hold X Y N", [&](const Scenario::Args& a) {
        int n = Scenario::integer(a[2]);
        if (n < 1) throw HostError("hold count " + a[2] + " must be at least 1");
        c.press(Scenario::integer(a[0]), Scenario::integer(a[1]));
        // The press counts as the first of the N, so "hold X Y 5" ticks at most four times and N =
        // 1 does the same as a click. It ends early once the cockpit no longer holds anything.
        for (int i = 1; i < n && c.holding(); ++i) c.tick();
        c.release();
    });
    s.add_command("drag", 4, 4, "drag X0 Y0 X1 Y1", [&](const Scenario::Args& a) {
        c.press(Scenario::integer(a[0]), Scenario::integer(a[1]));
        c.move(Scenario::integer(a[2]), Scenario::integer(a[3]));
        c.release();
    });
    s.add_command("tooltip", 2, 2, "tooltip X Y", [&](const Scenario::Args& a) {
        int x = Scenario::integer(a[0]), y = Scenario::integer(a[1]);
        Pointing p = c.pointing(x, y);
        c.trace().tooltip(x, y, p.gauge ? p.gauge->name : "", c.tooltip(x, y));
    });
    s.add_command("window", 1, 1, "window IDENT", [&](const Scenario::Args& a) { c.toggle_window(ident(a[0])); });
    s.add_command("snapshot", 1, 2, "snapshot FILE [IDENT]", [&](const Scenario::Args& a) {
        if (a.size() == 2)
            c.write_png(a[0], ident(a[1]));
        else
            c.write_png(a[0]);
    });
    s.add_command("key", 1, 2, "key NAME [down|up]", [&](const Scenario::Args& a) {
        auto command = key_command(a[0]);
        if (!command) throw HostError("'" + a[0] + "' is not a key of the cockpit's");
        // Both words are checked before anything is pressed, so a mistyped line leaves no key
        // stuck down.
        if (a.size() == 2 && a[1] != "down" && a[1] != "up") throw HostError("'" + a[1] + "' is not down or up");
        // Without a second word the key goes down and up with no tick between. That is enough for
        // "key G", but a held command such as "Up" needs down, some frames, then up to move
        // anything.
        if (a.size() == 1 || a[1] == "down") c.pilot().press(*command);
        if (a.size() == 1 || a[1] == "up") c.pilot().release(*command);
    });
    s.add_command("view", 0, 0, "view", [&](const Scenario::Args&) {
        json shown = json::array();
        for (uint32_t ident : c.shown_windows()) {
            // Dereferenced without a test, which counts on each shown window having a place.
            auto [x, y] = *c.window_place(ident);
            shown.push_back(json{{"ident", ident}, {"x", x}, {"y", y}});
        }
        records << json{{"t", "view"}, {"title", c.view_title()}, {"shown", shown}}.dump() << '\n';
    });
    s.add_command("controls", 0, 0, "controls", [&](const Scenario::Args&) {
        // These are the simulation's values, not the Pilot's own: Pilot::tick hands them over, so
        // a key pressed since the last tick does not show yet.
        const sim::PilotControls& p = c.simulation().cockpit().pilot;
        records << json{{"t", "controls"},          {"elevator", p.elevator},     {"aileron", p.aileron},
                        {"rudder", p.rudder},       {"left_brake", p.left_brake}, {"right_brake", p.right_brake},
                        {"paused", c.simulation().paused()}, {"time_scale", c.simulation().time_scale()}}
                       .dump()
                << '\n';
    });
    // Outlives the single command line, so later axis and button lines reach the joystick attached
    // earlier.
    std::unique_ptr<Joysticks> joysticks;
    s.add_command("joystick", 3, 3, "joystick attach AXES BUTTONS | axis N VALUE | button N 0|1", [&](const Scenario::Args& a) {
        if (a[0] == "attach") {
            // The mapping is read at the first attach only; further attaches add to the same
            // Joysticks.
            if (!joysticks)
                joysticks = std::make_unique<Joysticks>(
                    c.pilot(), read_joystick_mapping(joystick_mapping, [&c](const std::string& m) { c.report(m); }));
            joysticks->attach_virtual(Scenario::integer(a[1]), Scenario::integer(a[2]));
            return;
        }
        if (!joysticks) throw HostError("no joystick: attach one first with 'joystick attach AXES BUTTONS'");
        if (a[0] == "axis")
            joysticks->set_virtual_axis(Scenario::integer(a[1]), Scenario::integer(a[2]));
        else if (a[0] == "button")
            joysticks->set_virtual_button(Scenario::integer(a[1]), Scenario::integer(a[2]) != 0);
        else
            throw HostError("'" + a[0] + "' is not attach, axis or button");
    });
    // The handlers capture locals of this function by reference, so the whole script has to run
    // before it returns.
    int status = s.run(in);
    c.on_message = nullptr;
    return status;
}

}  // namespace cockpit
