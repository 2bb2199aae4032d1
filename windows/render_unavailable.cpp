// The Windows scenario runner draws nothing: its `render` lines and subcommand say so.
#include <iostream>

#include "host.h"
#include "render_command.h"

namespace host::render {

namespace {
constexpr char unavailable[] = "this build of gaugehost draws no pictures (the renderer is built on Linux only)";
}

void add_render_command(Scenario& scenario, Host&, const Snapshot&) {
    scenario.add_command("render", 0, 100, "render (unavailable)",
                         [](const Scenario::Args&) { throw HostError(unavailable); });
}

int render_main(const std::vector<std::string>&, const std::string&) {
    std::cerr << "gaugehost: " << unavailable << "\n";
    return 2;
}

}  // namespace host::render
