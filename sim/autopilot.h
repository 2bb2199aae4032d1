// The autopilot's state as the aircraft keeps it: engagement, the hold modes the annunciator
// lights, and the settings the annunciator displays. The control unit flies the aircraft through
// its servo commands; engagement is refused, and dropped, without electrical power.
//
// Of the annunciator's modes the aircraft flies two: HDG, the control unit's own heading hold
// through the rudder servo, and ALT, an altitude controller of the aircraft's own that takes the
// elevator servo from the control unit while it holds. NAV, APP and LOC (radio coupling) are not
// fitted: their buttons light nothing. A mode's lamp is lit only while the autopilot is engaged
// and flies it.
#pragma once

namespace sim {

class Autopilot {
public:
    bool engaged = false;
    bool heading_hold = false, altitude_hold = false;  // the HDG and ALT buttons' selections
    double heading_setting = 0;         // degrees, 0 .. 360
    double altitude_setting = 0;        // feet
    double vertical_speed_setting = 0;  // feet per minute

    static constexpr double kAltitudeStep = 100, kAltitudeMax = 99900;
    static constexpr double kVerticalSpeedStep = 100, kVerticalSpeedMax = 9900;

    struct Inputs {
        bool powered = false;
        double altitude_m = 0;        // pressure altitude, as the controller's aneroid senses it
        double vertical_speed = 0;    // m/s, up positive
        double pitch_deg = 0, pitch_rate_deg_s = 0;
        double elevator_command = 0;  // what the elevator servo is given now, -1 .. 1
    };

    void engage(bool powered) { engaged = powered; }
    void step(double dt, const Inputs& in);

    bool flies_heading() const { return engaged && heading_hold; }
    bool flies_altitude() const { return engaged && altitude_hold; }
    // The altitude controller's elevator servo command, -1 .. 1, positive nose down; meaningful
    // while it flies the altitude.
    double elevator_command() const { return elevator_; }
    double held_altitude_m() const { return held_altitude_m_; }

private:
    bool holding_ = false;
    double held_altitude_m_ = 0;
    double pitch_reference_deg_ = 0;  // the pitch that keeps the vertical speed asked for
    double elevator_trim_ = 0;        // the command that holds the pitch reference
    double elevator_ = 0;
};

}  // namespace sim
