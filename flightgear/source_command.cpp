#include "source_command.h"

#include <stdexcept>
#include <string>

namespace flightgear {

void add_source_command(host::Scenario& scenario, host::Host& host, std::unique_ptr<sim::Simulation>& simulation,
                        FlightGearSlot& slot) {
    scenario.add_command("source", 1, 2, "source builtin | flightgear[:PORT_IN,PORT_OUT[,PEER]] [SITUATION]",
                         [&host, &simulation, &slot](const host::Scenario::Args& a) {
        if (a[0] == "builtin") {
            if (a.size() > 1) throw host::HostError("source builtin takes nothing more; start it with 'sim SITUATION'");
            host.attach(simulation.get());
            slot = {};
            return;
        }
        std::string problem;
        auto options = parse_source(a[0], problem);
        if (!options) throw host::HostError(problem);
        sim::Situation situation = sim::Situation::cold_and_dark;
        if (a.size() > 1) {
            auto named = sim::situation_named(a[1]);
            if (!named) throw host::HostError("unknown situation '" + a[1] + "'");
            situation = *named;
        }
        FlightGearSlot next;
        next.panel = std::make_unique<sim::Simulation>(situation);
        try {
            next.source = std::make_unique<FlightGearSource>(*next.panel, *options);
        } catch (const std::runtime_error& e) {
            throw host::HostError(std::string("flightgear: ") + e.what());
        }
        host.attach(next.source.get());
        slot = std::move(next);
    });
}

}  // namespace flightgear
