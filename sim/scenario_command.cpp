#include "scenario_command.h"

#include <string>

namespace sim {

void add_sim_command(host::Scenario& scenario, host::Host& host, std::unique_ptr<Simulation>& slot) {
    scenario.add_command("sim", 1, 1, "sim SITUATION", [&host, &slot](const host::Scenario::Args& a) {
        auto situation = situation_named(a[0]);
        if (!situation) {
            std::string known;
            for (Situation s : situations()) known += (known.empty() ? "" : ", ") + std::string(situation_name(s));
            throw host::HostError("unknown situation '" + a[0] + "' (known: " + known + ")");
        }
        auto next = std::make_unique<Simulation>(*situation);
        host.attach(next.get());
        slot = std::move(next);
    });
}

}  // namespace sim
