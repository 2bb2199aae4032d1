// The instruments' own lags and errors: the magnetic compass turns and swings with its pendulous
// card (magnetic_compass.h), the directional gyro drifts slowly and is reset with the caging knob, the VSI, turn needle and ball
// are damped.
#pragma once

#include "magnetic_compass.h"

namespace sim {

class Instruments {
public:
    struct Inputs {
        Vec3 forward{1, 0, 0};  // the aircraft's nose, earth frame (north, east, down)
        Vec3 velocity;          // m/s, earth frame
        double vertical_speed_fpm = 0;
        double turn_rate_deg_s = 0;
        double side_force_g = 0;
        bool vacuum = false;  // suction spins the gyro
    };

    // Integrated state.
    MagneticCompass compass;
    double gyro_error_deg = 0;
    double vertical_speed_fpm = 0;
    double turn_rate_deg_s = 0;
    double ball_g = 0;
    double gyro_drift_deg_per_hour = 0;  // set from the seed

    void align(double heading_deg);  // compass and gyro at rest on the heading
    void step(double dt, const Inputs& in);
    double gyro_heading(double heading_deg) const;
};

}  // namespace sim
