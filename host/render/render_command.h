// gaugehost's rendering: the `render` subcommand and the scenario line `render G FILE`.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "renderer.h"
#include "scenario.h"

namespace host::render {

// How a gauge is photographed.
struct Snapshot {
    double scale = 1;
    int width = 0, height = 0;  // canvas; 0 = the scaled root picture
    CabinLight light = CabinLight::day;
    std::optional<uint32_t> background;  // 0xRRGGBB; none = transparent
    uint32_t selection = 0;
};

// Draws the gauge's current state at (0, 0) and writes it as PNG; throws HostError. The panel's
// flood lamps are on while the host's panel lights are.
void render_to_png(Host& h, const Gauge& g, const Snapshot& how, const std::filesystem::path& file);

// Adds the scenario line "render G FILE", taking its settings from `how`.
void add_render_command(Scenario& scenario, Host& h, const Snapshot& how);

// gaugehost render G FILE [options]; returns the exit status.
int render_main(const std::vector<std::string>& args, const std::string& default_modules);

}  // namespace host::render
