// cockpit: the whole panel in a desktop window, or headless snapshots and scripts.
//
//   cockpit [PANEL_DIR] [--modules DIR] [--situation NAME] [--weather OPTIONS] [--light day|dusk|night]
//           [--joystick MAPPING] [--snapshot OUT.png [--frames N] [--window IDENT]] [--script FILE]
//           [--serve [ADDR:]PORT [--serve-view-only] [--no-window]]
//           [--size WxH] [--source builtin|flightgear[:PORT_IN,PORT_OUT[,PEER]]]
//
// The program is a thin loop over the cockpit library: it reads the command line, sets the
// cockpit up and hands it to a front end.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "front_end.h"
#include "platform.h"
#include "scenario.h"
#include "web/server.h"

#ifndef GAUGE_MODULE_DIR
#define GAUGE_MODULE_DIR "modules"
#endif
#ifndef DEFAULT_PANEL_DIR
// Has to be a quoted string literal, since usage_text joins it to the text around it at compile
// time.
#define DEFAULT_PANEL_DIR "panels/tessal"
#endif
#ifndef DEFAULT_JOYSTICK_MAPPING
#define DEFAULT_JOYSTICK_MAPPING "joystick.ini"
#endif

namespace {

const char* usage_text =
    "usage: cockpit [PANEL_DIR] [--modules DIR] [--situation NAME] [--weather OPTIONS] [--light day|dusk|night]\n"
    "               [--joystick MAPPING] [--snapshot OUT.png [--frames N] [--window IDENT]] [--script FILE]\n"
    "               [--serve [ADDR:]PORT [--serve-view-only] [--no-window]] [--size WxH]\n"
    "               [--source builtin|flightgear[:PORT_IN,PORT_OUT[,PEER]]]\n"
    "  Without --snapshot or --script it opens a desktop window. PANEL_DIR holds panel.cfg\n"
    "  (default " DEFAULT_PANEL_DIR "). --size draws the screen (or opens the window) at WxH\n"
    "  pixels instead of the size panel.cfg's windows span. --weather takes the situation's\n"
    "  wind=FROM/KNOTS, turbulence=LEVEL (0 calm .. 1 severe) and seed=N, comma-separated.\n"
    "  --serve shows every window in web browsers (default 127.0.0.1:8018; on any other address\n"
    "  they need the access key printed at start); --no-window serves without a desktop window\n"
    "  until stopped, printing the trace.\n"
    "  --source flightgear flies FlightGear's aircraft over UDP (default ports 5701 in, 5702 out,\n"
    "  peer 127.0.0.1; only the peer's packets are heard): see scripts/fly-flightgear.sh.\n";

// Returns 2 for main to pass straight on, so one return statement explains the mistake and ends
// the run; main's own later failures return 1. An empty problem, as --help gives, prints the text
// alone.
int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "cockpit: " << problem << "\n";
    std::cerr << usage_text;
    return 2;
}

// The pilot's own joystick mapping when there is one, else the one the build installs.
std::filesystem::path joystick_mapping() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // HOME is tried only when XDG_CONFIG_HOME is unset or empty: with XDG_CONFIG_HOME set but
    // holding no mapping, the installed file is used even if one lies under HOME.
    std::filesystem::path own = config && *config ? std::filesystem::path(config) / "cockpit/joystick.ini"
                                : home && *home   ? std::filesystem::path(home) / ".config/cockpit/joystick.ini"
                                                  : std::filesystem::path();
    // Taking an error_code keeps is_regular_file from throwing, so a place that cannot be examined
    // merely selects the installed mapping; this runs outside main's try block.
    std::error_code error;
    return !own.empty() && std::filesystem::is_regular_file(own, error) ? own : std::filesystem::path(DEFAULT_JOYSTICK_MAPPING);
}

// Works in double because idents reach 0xFFFFFFFF, beyond a 32-bit int, while a double holds whole
// numbers of that size exactly. Both limits are inclusive. Callers narrow the result only after a
// true return.
bool whole_number(const std::string& text, double lowest, double highest, double& out) {
    return host::parse_number(text, out) && out == double(int64_t(out)) && out >= lowest && out <= highest;
}

// "WxH", each side 1 to 16384 pixels.
bool screen_size(const std::string& text, int& width, int& height) {
    // Splits at the first x of either case: "1280X800" gives "1280" and "800". The sides go to w
    // and h first, so width and height keep their earlier values when either one is refused.
    const size_t x = text.find_first_of("xX");
    double w, h;
    if (x == std::string::npos || !whole_number(text.substr(0, x), 1, 16384, w) || !whole_number(text.substr(x + 1), 1, 16384, h))
        return false;
    width = int(w), height = int(h);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    cockpit::CockpitOptions options;
    options.panel_dir = DEFAULT_PANEL_DIR;
    options.modules_dir = GAUGE_MODULE_DIR;
    cockpit::HeadlessOptions headless;
    headless.joystick = joystick_mapping();
    // Holding a value is what means serving: --serve and --serve-view-only both create it, and the
    // checks after the loop test it.
    std::optional<cockpit::web::ServeOptions> serve;
    bool panel_given = false, no_window = false;
    // Each option here has a branch in the chain below. A new one needs both: without its name
    // here it is refused as unknown, and without a branch its value would be swallowed in silence.
    const std::set<std::string> with_value = {"--modules", "--situation", "--weather", "--light",  "--snapshot",
                                              "--frames",  "--window",    "--joystick", "--script", "--serve", "--size", "--source"};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return usage("");
        // Options that take no value end here. --serve is among them when it comes last or before
        // another "--" option, and then keeps the default address; in "--serve panels/tessal" the
        // next word is read as its address, so a panel folder has to stand elsewhere.
        if (a == "--no-window" || a == "--serve-view-only" || (a == "--serve" && (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0))) {
            if (a == "--no-window") no_window = true;
            else if (!serve) serve.emplace();
            // The line above has created serve if need be, so this option works without --serve;
            // an address parsed earlier is kept, because emplace runs only when serve is empty.
            if (a == "--serve-view-only") serve->view_only = true;
            continue;
        }
        if (a.size() > 1 && a[0] == '-' && !with_value.count(a)) return usage("unknown option " + a);
        if (a[0] != '-' || a.size() == 1) {
            if (panel_given) return usage("one panel folder only ('" + options.panel_dir.string() + "' and '" + a + "')");
            options.panel_dir = a;
            panel_given = true;
            continue;
        }
        if (i + 1 >= args.size()) return usage(a + " needs a value");
        const std::string& value = args[++i];
        double number;
        if (a == "--modules") {
            options.modules_dir = value;
        } else if (a == "--situation") {
            auto situation = sim::situation_named(value);
            if (!situation) {
                std::string names;
                for (sim::Situation s : sim::situations()) names += (names.empty() ? "" : ", ") + std::string(sim::situation_name(s));
                return usage("situation '" + value + "' is unknown (" + names + ")");
            }
            options.situation = *situation;
        } else if (a == "--weather") {
            // Cuts at each comma and applies the pieces in turn to the same options. For
            // "wind=270/15,seed=3" (18 characters) the pieces are 0 to 11 and 12 to 18; a missing
            // comma counts as the end, start becomes 19 and the loop stops.
            for (size_t start = 0; start <= value.size();) {
                const size_t comma = std::min(value.find(',', start), value.size());
                if (std::string fault = sim::apply_option(std::string_view(value).substr(start, comma - start), options.simulation); !fault.empty())
                    return usage(fault);
                start = comma + 1;
            }
        } else if (a == "--light") {
            auto light = host::render::parse_cabin_light(value);
            if (!light) return usage("light '" + value + "' is not day, dusk or night");
            options.light = *light;
        } else if (a == "--snapshot") {
            headless.snapshot = value;
        } else if (a == "--frames") {
            if (!whole_number(value, 0, 1e6, number)) return usage("frames '" + value + "' is not a count");
            headless.frames = int(number);
        } else if (a == "--window") {
            // The range matches what panel.cfg accepts for ident=; whether the panel has such a
            // window can be told only once it is read, further down.
            if (!whole_number(value, 1, 0xFFFFFFFFu, number)) return usage("window '" + value + "' is not an ident");
            headless.window = uint32_t(number);
        } else if (a == "--joystick") {
            headless.joystick = value;
        } else if (a == "--size") {
            if (!screen_size(value, options.screen_width, options.screen_height))
                return usage("size '" + value + "' is not WIDTHxHEIGHT in pixels (1 to 16384 each)");
        } else if (a == "--source") {
            if (value == "builtin") {
                // Undoes an earlier --source flightgear, so the last --source given wins.
                options.flightgear.reset();
            } else {
                std::string problem;
                options.flightgear = flightgear::parse_source(value, problem);
                if (!options.flightgear) return usage(problem);
            }
        } else if (a == "--script") {
            headless.script = value;
        } else if (a == "--serve") {
            if (!serve) serve.emplace();
            std::string problem;
            if (!cockpit::web::parse_serve_address(value, *serve, problem)) return usage("--serve: " + problem);
        }
    }
    if (headless.window && headless.snapshot.empty()) return usage("--window chooses what --snapshot draws");
    // Mistakes that would only show after the frames have run are told at once.
    if (!headless.snapshot.empty())
        if (std::string why = cockpit::unwritable(headless.snapshot); !why.empty()) {
            std::cerr << "cockpit: cannot write the snapshot " << headless.snapshot << ": " << why << "\n";
            return 1;
        }

    // The two refusals below leave no_window true only with serve set and no snapshot or script,
    // which is what lets the call of run_served dereference server later.
    const bool headless_run = !headless.snapshot.empty() || !headless.script.empty();
    if (no_window && !serve) return usage("--no-window runs the cockpit for --serve");
    if (serve && headless_run) return usage("--serve runs with the desktop window or --no-window, not with --snapshot or --script");
    const bool desktop = !headless_run && !no_window;
    if (desktop) {
        if (std::string missing = cockpit::missing_display(); !missing.empty()) {
            std::cerr << "cockpit: " << missing << "; --snapshot OUT.png draws the panel without one\n";
            return 1;
        }
        options.audio = "device";
    }
    // The trace goes to standard output while problems go to standard error, so either can be
    // redirected alone. It has to be set before the Cockpit is constructed from these options.
    if (!headless.script.empty() || no_window) options.trace = &std::cout;
    try {
        cockpit::Cockpit c(options, [](const std::string& m) { std::cerr << "cockpit: " << m << "\n"; });
        // The cockpit is flown by a person, also through a script: a gauge's help opens in the
        // desktop's viewer.
        if (!no_window) platform_set_help_desktop(1);
        if (headless.window && !c.config().window_with_ident(*headless.window)) {
            std::cerr << "cockpit: the panel has no window with ident " << *headless.window << " (its windows: "
                      << c.config().idents() << ")\n";
            return 1;
        }
        // Declared after c, which it is built on, so that it is destroyed before c. It stays null
        // without --serve.
        std::unique_ptr<cockpit::web::Server> server;
        if (serve) {
            // The key has to be in place before the Server is constructed from these options; one
            // is made for this run only where the address calls for it.
            if (cockpit::web::needs_key(serve->address)) serve->key = cockpit::web::random_key();
            server = std::make_unique<cockpit::web::Server>(c, *serve);
            std::cout << "cockpit: serving the panel at " << server->url()
                      << (serve->key.empty() ? "" : " (the access key is required on this address)")
                      << (serve->view_only ? ", view only" : "") << std::endl;
        }
        int status = no_window ? cockpit::web::run_served(c, *server)
                     : desktop ? cockpit::run_desktop(c, {headless.joystick, [&] { if (server) server->frame(); }})
                               : cockpit::run_headless(c, headless);
        // A front end's own non-zero status is passed on first; a run that finished with 0 still
        // gives 1 when the cockpit had problems, so a calling script notices them.
        return status != 0 ? status : c.had_problems() ? 1 : 0;
    } catch (const std::exception& e) {  // a panel that cannot be read, or a host that cannot start
        std::cerr << "cockpit: " << e.what() << "\n";
        return 1;
    }
}
