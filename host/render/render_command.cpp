/*
 * Renders one gauge to a PNG from the command line. The arguments are first parsed in full into a
 * Snapshot and a list of token settings, so a usage error in them ends the run before a host
 * exists. Then a host is built, the tokens are set, the optional scenario runs, and the gauge is
 * found or loaded and drawn. The scenario's own render command and the final picture share one
 * drawing function and one Snapshot, so both come out at the same scale, light and background.
 */
#include "render_command.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "host.h"
#include "platform_link.h"

namespace host::render {

namespace {

constexpr uint32_t PANEL_LIGHTS_TOKEN = 0x0a;  // non-zero: the panel lights, and their flood lamps, are on

const char* usage_text =
    "usage: gaugehost render GAUGE FILE.png [--scale S] [--size WxH] [--light day|dusk|night]\n"
    "                        [--background RRGGBB] [--selection N] [--set TOKEN=VALUE ...]\n"
    "                        [--script FILE] [--modules DIR]\n"
    "  Sets the tokens, runs the scenario FILE if given (it may load GAUGE, set tokens, click and\n"
    "  run frames), loads GAUGE with one frame if the scenario has not, and draws the result.\n";

// Returns 2, the exit status for a bad command line; failures while running give 1. An empty
// problem prints the usage text alone.
int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "gaugehost render: " << problem << "\n";
    std::cerr << usage_text;
    return 2;
}

// Splits at the first x, so 640x480 gives 640 and 480. The outputs are written only once both
// numbers pass, so a refused text leaves them as they were.
bool parse_size(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    double w, h;
    if (!parse_number(text.substr(0, x), w) || !parse_number(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 32767 || h > 32767 || w != std::floor(w) || h != std::floor(h)) return false;
    width = int(w), height = int(h);
    return true;
}

}  // namespace

void render_to_png(Host& h, const Gauge& g, const Snapshot& how, const std::filesystem::path& file) {
    int width = how.width, height = how.height;
    // Without a full size the canvas is fitted to the scaled root picture, rounded up so that a
    // partly covered last pixel is kept: 101 pixels at scale 0.5 make 50.5, hence 51.
    if (width == 0 || height == 0) {
        if (g.root_size.x <= 0 || g.root_size.y <= 0)
            throw HostError("gauge " + g.name + " has no root picture; give the canvas size");
        width = int(std::ceil(g.root_size.x * how.scale));
        height = int(std::ceil(g.root_size.y * how.scale));
    }
    Renderer renderer(width, height);
    renderer.set_cabin_light(how.light);
    // Read at drawing time, so the flood follows whatever the settings, the scenario and its
    // frames have left in the token.
    renderer.set_panel_flood(h.tokens().get(PANEL_LIGHTS_TOKEN).n != 0.0);
    renderer.set_selection(how.selection);
    if (how.background) renderer.set_background(*how.background);
    // The scale applies even when a size was given: the gauge sits at the top left and is not
    // stretched to the canvas.
    renderer.place(g, 0, 0, how.scale);
    renderer.redraw();
    renderer.write_png(file);
}

void add_render_command(Scenario& scenario, Host& h, const Snapshot& how) {
    // The Snapshot is copied into the command, but the scenario and host are held by reference and
    // must outlive it.
    scenario.add_command("render", 2, 2, "render GAUGE FILE", [&scenario, &h, how](const Scenario::Args& a) {
        render_to_png(h, scenario.gauge(a[0]), how, a[1]);
    });
}

int render_main(const std::vector<std::string>& args, const std::string& default_modules) {
    Snapshot how;
    std::string modules = default_modules, script;
    std::vector<std::string> positional;
    std::vector<std::pair<uint32_t, double>> settings;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            positional.push_back(a);
            continue;
        }
        // Each option takes a value, and the next argument is used as such even if it starts with
        // dashes.
        if (i + 1 >= args.size()) return usage(a + " needs a value");
        const std::string& value = args[++i];
        double number;
        if (a == "--scale") {
            // Written as !(number > 0) so that a NaN is refused too.
            if (!parse_number(value, number) || !(number > 0) || number > 64) return usage("scale '" + value + "' is not a number in (0, 64]");
            how.scale = number;
        } else if (a == "--size") {
            if (!parse_size(value, how.width, how.height)) return usage("size '" + value + "' is not WIDTHxHEIGHT");
        } else if (a == "--light") {
            auto light = parse_cabin_light(value);
            if (!light) return usage("light '" + value + "' is not day, dusk or night");
            how.light = *light;
        } else if (a == "--background") {
            char* end = nullptr;
            unsigned long rgb = std::strtoul(value.c_str(), &end, 16);
            // strtoul stops at the first character it cannot use, so 12345g leaves end at the g
            // and is refused.
            if (value.size() != 6 || *end) return usage("background '" + value + "' is not RRGGBB");
            how.background = uint32_t(rgb);
        } else if (a == "--selection") {
            if (!parse_number(value, number) || number < 0 || number > 0xFFFFFFFFu) return usage("selection '" + value + "' is not a number");
            // The cast drops a fraction: 2.7 selects 2.
            how.selection = uint32_t(number);
        } else if (a == "--set") {
            auto equals = value.find('=');
            uint32_t token;
            double number_value;
            if (equals == std::string::npos || !parse_token(value.substr(0, equals), token) ||
                !parse_number(value.substr(equals + 1), number_value))
                return usage("setting '" + value + "' is not TOKEN=VALUE");
            // Kept until the host exists, then applied in the order given, so the last setting of
            // a repeated token is applied last.
            settings.emplace_back(token, number_value);
        } else if (a == "--script") {
            script = value;
        } else if (a == "--modules") {
            modules = value;
        } else {
            return usage("unknown option " + a);
        }
    }
    if (positional.size() != 2) return usage("");
    const std::string& gauge_name = positional[0];
    const std::string& file = positional[1];

    try {
        // The same host as a scenario run gets, so that any scenario runs here as well.
        Trace trace(std::cout);  // before the host: gauges still send events as the host unloads them
        Host h(modules);
        PlatformLink platform(h, trace);
        trace.follow(h);
        // Set before the scenario and the load, so both start from these values.
        for (auto [token, value] : settings)
            if (auto error = h.tokens().set(token, value)) throw HostError("--set: " + *error);
        Scenario scenario(h, trace);
        platform.add_commands(scenario);
        add_render_command(scenario, h, how);
        if (!script.empty()) {
            std::ifstream in(script);
            if (!in) return usage("cannot open scenario " + script);
            if (scenario.run(in) != 0) return 1;
        }
        // A gauge the scenario has already loaded is drawn in the state it was left in, without
        // another frame.
        Gauge* g = h.find(gauge_name);
        if (!g) {
            g = &h.load(gauge_name);  // loading installs
            h.frame();
        }
        if (!g->installed) throw HostError("gauge " + gauge_name + " is loaded but not installed");
        render_to_png(h, *g, how, file);
    } catch (const HostError& e) {
        std::cerr << "gaugehost render: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace host::render
