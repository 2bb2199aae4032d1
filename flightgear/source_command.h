// The scenario line that chooses the data source: `source builtin` flies the built-in
// simulation (started by `sim SITUATION`), `source flightgear[:PORT_IN,PORT_OUT[,PEER]] [SITUATION]`
// FlightGear over UDP, the panel's own side of the cockpit starting as SITUATION
// (cold_and_dark unless given).
#pragma once

#include <memory>

#include "flightgear_source.h"
#include "host.h"
#include "scenario.h"
#include "simulation.h"

namespace flightgear {

// What `source flightgear` runs: the panel's keeper and the source over it.
struct FlightGearSlot {
    std::unique_ptr<sim::Simulation> panel;
    std::unique_ptr<FlightGearSource> source;
};

// `simulation` is the `sim` line's slot; both slots must outlive the host's use of them (declare
// them before the host).
void add_source_command(host::Scenario& scenario, host::Host& host, std::unique_ptr<sim::Simulation>& simulation,
                        FlightGearSlot& slot);

}  // namespace flightgear
