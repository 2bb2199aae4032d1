// The electrical system: a 24 V battery and two engine-driven generators on one main bus. The
// bus feeds the lamps, the radios, the fuel pumps and the starters.
#pragma once

namespace sim {

class Electrics {
public:
    struct Inputs {
        bool battery_switch = false;
        bool generator_switch = false;  // both generators share one switch pair
        double engine_rpm[2] = {0, 0};
        double load_amps = 0;           // everything but the starters
        bool cranking[2] = {false, false};
    };
    struct Outputs {
        double bus_volts = 0;
        bool powered = false;  // enough voltage for radios, lamps and starters
        bool generating = false;
    };

    // Integrated state: the battery's charge, 0 (flat) .. 1 (full).
    double charge = 1.0;

    void step(double dt, const Inputs& in);
    const Outputs& outputs() const { return out_; }

    static constexpr double kGeneratorCutInRpm = 1000;
    static constexpr double kBatteryAmpHours = 40;
    static constexpr double kStarterAmps = 180;

private:
    Outputs out_;
};

}  // namespace sim
