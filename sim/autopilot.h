// The autopilot's state as the aircraft keeps it: engagement, the hold modes the annunciator
// lights, and the settings the annunciator displays. The control unit flies the aircraft through
// its servo commands; engagement is refused, and dropped, without electrical power.
#pragma once

namespace sim {

class Autopilot {
public:
    bool engaged = false;
    bool nav_hold = false, heading_hold = false, altitude_hold = false, approach_hold = false, localizer_hold = false;
    double heading_setting = 0;         // degrees, 0 .. 360
    double altitude_setting = 0;        // feet
    double vertical_speed_setting = 0;  // feet per minute

    static constexpr double kAltitudeStep = 100, kAltitudeMax = 99900;
    static constexpr double kVerticalSpeedStep = 100, kVerticalSpeedMax = 9900;

    void engage(bool powered) { engaged = powered; }
    void step(bool powered) {
        if (!powered) engaged = false;
    }
};

}  // namespace sim
