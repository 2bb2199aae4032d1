#include "electrics.h"

#include <algorithm>

namespace sim {

void Electrics::step(double dt, const Inputs& in) {
    bool generating = in.generator_switch &&
                      std::max(in.engine_rpm[0], in.engine_rpm[1]) >= kGeneratorCutInRpm;
    double starter_amps = kStarterAmps * (int(in.cranking[0]) + int(in.cranking[1]));
    double volts = 0;
    if (generating) {
        volts = 28.0;
    } else if (in.battery_switch && charge > 0) {
        // Open-circuit voltage falls with the charge; the starters pull it down further.
        volts = 22.0 + 3.0 * charge - 0.01 * starter_amps;
    }
    double battery_amps = 0;  // positive: discharging
    if (in.battery_switch) battery_amps = generating ? -10.0 * (1.0 - charge) - 0.5 : in.load_amps + starter_amps;
    charge = std::clamp(charge - battery_amps * dt / (kBatteryAmpHours * 3600.0), 0.0, 1.0);
    out_.bus_volts = std::max(volts, 0.0);
    out_.powered = out_.bus_volts >= 18.0;
    out_.generating = generating;
}

}  // namespace sim
