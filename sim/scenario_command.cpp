#include "scenario_command.h"

#include <string>

namespace sim {

void add_sim_command(host::Scenario& scenario, host::Host& host, std::unique_ptr<Simulation>& slot) {
    scenario.add_command("sim", 1, 4, "sim SITUATION [wind=FROM/KNOTS] [turbulence=LEVEL 0..1] [seed=N]", [&host, &slot](const host::Scenario::Args& a) {
        auto situation = situation_named(a[0]);
        if (!situation) {
            std::string known;
            for (Situation s : situations()) known += (known.empty() ? "" : ", ") + std::string(situation_name(s));
            throw host::HostError("unknown situation '" + a[0] + "' (known: " + known + ")");
        }
        Config config;
        for (size_t i = 1; i < a.size(); ++i)
            if (std::string fault = apply_option(a[i], config); !fault.empty()) throw host::HostError(fault);
        auto next = std::make_unique<Simulation>(*situation, config);
        host.attach(next.get());
        slot = std::move(next);
    });
    // The pilot's hands and feet, as keys or a game controller would give them.
    // One brake value presses both toe brakes; two, the left and the right.
    scenario.add_command("pilot", 3, 5, "pilot ELEVATOR AILERON RUDDER [BRAKES [RIGHT_BRAKE]] (each -1..1, brakes 0..1)",
                         [&slot](const host::Scenario::Args& a) {
                             if (!slot) throw host::HostError("no simulation runs: start one with 'sim SITUATION'");
                             double v[5] = {0, 0, 0, 0, 0};
                             for (size_t i = 0; i < a.size(); ++i) {
                                 v[i] = host::Scenario::number(a[i]);
                                 if (v[i] < (i >= 3 ? 0 : -1) || v[i] > 1)
                                     throw host::HostError("pilot control '" + a[i] + "' lies outside " + (i >= 3 ? "0..1" : "-1..1"));
                             }
                             if (a.size() == 4) v[4] = v[3];
                             slot->set_pilot_controls({v[0], v[1], v[2], v[3], v[4]});
                         });
}

}  // namespace sim
