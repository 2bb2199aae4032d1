// The landing gear: a lever, hydraulics from the engine-driven pumps, and the legs and their
// doors in transit between up (0) and down and locked (1).
#pragma once

namespace sim {

class Gear {
public:
    struct Inputs {
        bool lever_down = true;
        bool hydraulics = false;       // an engine turns a hydraulic pump
        bool weight_on_wheels = false;  // the squat switch keeps the gear down on the ground
    };

    static constexpr double kTransitSeconds = 12;   // with hydraulic pressure
    static constexpr double kFreeFallSeconds = 20;  // down under its own weight, without

    // Integrated state: 0 up and locked .. 1 down and locked.
    double position = 1;

    void step(double dt, const Inputs& in);
    bool down_and_locked() const { return position >= 1.0; }
    bool doors_open() const { return position > 0.0 && position < 1.0; }
};

}  // namespace sim
