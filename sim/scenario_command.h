// The scenario lines of the built-in simulation: `sim SITUATION [OPTION ...]` starts it as the
// host's data source (with the wind, turbulence and seed options of apply_option), `pilot` moves
// the pilot's controls.
#pragma once

#include <memory>

#include "host.h"
#include "scenario.h"
#include "simulation.h"

namespace sim {

// Adds `sim SITUATION` and `pilot ELEVATOR AILERON RUDDER [BRAKES]` to the scenario. The simulation lives in `slot`, which must outlive the host's
// use of it (declare it before the host, so that the host goes first).
void add_sim_command(host::Scenario& scenario, host::Host& host, std::unique_ptr<Simulation>& slot);

}  // namespace sim
