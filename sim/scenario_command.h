// The scenario line `sim SITUATION`: starts the built-in simulation as the host's data source.
#pragma once

#include <memory>

#include "host.h"
#include "scenario.h"
#include "simulation.h"

namespace sim {

// Adds `sim SITUATION` to the scenario. The simulation lives in `slot`, which must outlive the host's
// use of it (declare it before the host, so that the host goes first).
void add_sim_command(host::Scenario& scenario, host::Host& host, std::unique_ptr<Simulation>& slot);

}  // namespace sim
