// The split flaps: a lever with the aircraft's notches, and a hydraulic actuator that runs the
// flaps towards the notch selected at a steady rate while an engine turns a hydraulic pump.
#pragma once

namespace sim {

class Flaps {
public:
    struct Inputs {
        bool hydraulics = false;  // an engine turns a hydraulic pump
    };

    // Cockpit state: the lever's notch, 0 (up) .. notch_count() - 1 (fully down).
    int lever = 0;
    // Integrated state: degrees down, 0 .. full.
    double position_deg = 0;

    void lever_up();
    void lever_down();
    // Puts the lever in the notch nearest `degrees`.
    void set_lever_degrees(double degrees);
    double lever_degrees() const;
    static int notch_count();

    void step(double dt, const Inputs& in);
    // 0 up .. 1 fully down: the flight model's input.
    double extension() const;
};

}  // namespace sim
