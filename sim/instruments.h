// The instruments' own lags and errors: the magnetic compass turns and swings with its pendulous
// card (magnetic_compass.h), the directional gyro drifts slowly and is reset with the caging knob, the VSI, turn needle and ball
// are damped. The attitude gyro's rotor is spun by the suction: at speed its horizon erects to the
// aircraft's attitude; run down, the gimbals fall against their stops and the horizon lies tilted
// there, wherever the aircraft points.
#pragma once

#include <algorithm>

#include "magnetic_compass.h"
#include "vec.h"

namespace sim {

// The VSI token's raw value for a vertical speed in feet per minute: the dial is not linear
// (500, 1000, 4000 and 6000 ft/min stand at 625, 1250, 4800 and 7200).
double vsi_raw_of_fpm(double fpm);

// The engine dials' tokens for true values: the reading that puts each pointer on the figure
// printed for the value, in raw units (the dials' common factor taken out).
double rpm_token(double rpm);
double manifold_token(double inhg);
double oil_pressure_token(double psi);
double oil_temperature_token(double celsius);
double head_temperature_token(double celsius);

class Instruments {
public:
    struct Inputs {
        Vec3 forward{1, 0, 0};  // the aircraft's nose, earth frame (north, east, down)
        Vec3 velocity;          // m/s, earth frame
        double vertical_speed_fpm = 0;
        double turn_rate_deg_s = 0;
        double side_force_g = 0;
        double pitch_deg = 0, bank_deg = 0;  // the aircraft's attitude, bank right wing down positive
        bool vacuum = false;  // suction spins the gyros
    };

    // Integrated state.
    MagneticCompass compass;
    double gyro_error_deg = 0;
    double vertical_speed_fpm = 0;
    double turn_rate_deg_s = 0;
    double ball_g = 0;
    double gyro_drift_deg_per_hour = 0;  // set from the seed
    double attitude_rotor = 1;           // the attitude gyro's speed, 0 stopped .. 1 at speed
    double horizon_pitch_error = 0, horizon_bank_error = 0;  // degrees, shown less the aircraft's

    void align(double heading_deg);  // compass and gyros at rest on the heading, the horizon erect
    void run_down(double pitch_deg, double bank_deg);  // the attitude gyro stopped long ago, fallen to its stops
    void step(double dt, const Inputs& in);
    double gyro_heading(double heading_deg) const;
    double horizon_pitch(double pitch_deg) const { return std::clamp(pitch_deg + horizon_pitch_error, -90.0, 90.0); }
    double horizon_bank(double bank_deg) const { return wrap_180(bank_deg + horizon_bank_error); }

    // Where the horizon lies with the rotor stopped: against the stops, the card tilted and low.
    static constexpr double kFallenPitchDeg = -12, kFallenBankDeg = 22;
};

}  // namespace sim
