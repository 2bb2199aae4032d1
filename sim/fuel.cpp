#include "fuel.h"

#include <algorithm>

#include "units.h"

namespace sim {

bool FuelSystem::selected(int selector, Tank tank) {
    switch (selector) {
    case selector_all: return true;
    case selector_left_main: return tank == left_main;
    case selector_right_main: return tank == right_main;
    case selector_left_aux: return tank == left_aux;
    case selector_right_aux: return tank == right_aux;
    default: return false;  // OFF, or a position the valve does not have
    }
}

void FuelSystem::step(double dt, const Inputs& in) {
    int sources = 0;
    for (int t = 0; t < tank_count; ++t) sources += selected(in.selector, Tank(t)) && gallons[t] > 0;
    out_.feeding = sources > 0;
    // Both engines draw alike from every selected tank that still holds fuel.
    double burnt_gal = (in.flow_kg_s[0] + in.flow_kg_s[1]) * dt / (kFuelDensity * kGallon);
    if (sources > 0) {
        for (int t = 0; t < tank_count; ++t)
            if (selected(in.selector, Tank(t)) && gallons[t] > 0) gallons[t] = std::max(0.0, gallons[t] - burnt_gal / sources);
    }
    for (int e = 0; e < 2; ++e) {
        double engine_driven = kPumpPsi * std::clamp(in.engine_rpm[e] / kEngineDrivenFullRpm, 0.0, 1.0);
        double boost = in.boost_pump[e] && in.bus_powered ? kPumpPsi : 0.0;
        out_.pressure_psi[e] = out_.feeding ? std::max(engine_driven, boost) : 0.0;
    }
}

}  // namespace sim
