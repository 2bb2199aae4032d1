#include "script_runner.h"

#include <iostream>
#include <memory>

#include "host.h"
#include "platform_link.h"
#include "render_command.h"
#include "scenario_command.h"
#include "source_command.h"
#include "simulation.h"
#include "trace.h"

namespace host {

int run_script(std::istream& in, std::ostream& out, const ScriptOptions& options) {
    std::unique_ptr<sim::Simulation> simulation;  // before the host: the host lets go of it first
    flightgear::FlightGearSlot flightgear;
    Host h(options.modules);
    Trace trace(out);
    PlatformLink platform(h, trace);
    try {
        platform.set_audio(options.audio);
    } catch (const HostError& e) {
        std::cerr << "gaugehost: " << e.what() << "\n";
        return 2;
    }
    trace.follow(h);
    Scenario scenario(h, trace);
    platform.add_commands(scenario);
    sim::add_sim_command(scenario, h, simulation);
    flightgear::add_source_command(scenario, h, simulation, flightgear);
    render::add_render_command(scenario, h, {});
    if (options.adjust) options.adjust(scenario, h);
    int status = scenario.run(in);
    h.unload_all();  // while the trace and the scenario still hear what the gauges do as they end
    return status;
}

}  // namespace host
