#include "instruments.h"

#include "vec.h"

namespace sim {

void Instruments::align(double heading_deg) {
    compass.align(heading_deg);
    gyro_error_deg = 0;
    vertical_speed_fpm = turn_rate_deg_s = ball_g = 0;
    attitude_rotor = 1;
    horizon_pitch_error = horizon_bank_error = 0;
}

void Instruments::run_down(double pitch_deg, double bank_deg) {
    attitude_rotor = 0;
    horizon_pitch_error = kFallenPitchDeg - pitch_deg;
    horizon_bank_error = wrap_180(kFallenBankDeg - bank_deg);
}

void Instruments::step(double dt, const Inputs& in) {
    compass.step(dt, {in.forward, in.velocity});
    if (in.vacuum) gyro_error_deg = wrap_180(gyro_error_deg + dt * gyro_drift_deg_per_hour / 3600.0);

    // The rotor spins up in about a minute and takes some ten minutes to run down. Above half speed
    // the erection mechanism brings the horizon to the attitude (faster the faster the rotor);
    // below it, the gimbals sag towards their stops, held fixed to the case.
    constexpr double kSpinUpSeconds = 40, kRunDownSeconds = 240, kErectDegPerS = 2, kSagDegPerS = 3;
    attitude_rotor += dt * (in.vacuum ? (1 - attitude_rotor) / kSpinUpSeconds : -attitude_rotor / kRunDownSeconds);
    auto approach = [dt](double& error, double target, double rate) {
        error += std::clamp(target - error, -rate * dt, rate * dt);
    };
    if (attitude_rotor > 0.5) {
        const double rate = kErectDegPerS * (attitude_rotor - 0.5) * 2;
        approach(horizon_pitch_error, 0, rate);
        approach(horizon_bank_error, 0, rate);
    } else {
        const double rate = kSagDegPerS * (0.5 - attitude_rotor) * 2;
        approach(horizon_pitch_error, kFallenPitchDeg - in.pitch_deg, rate);
        approach(horizon_bank_error, wrap_180(kFallenBankDeg - in.bank_deg), rate);
        horizon_bank_error = wrap_180(horizon_bank_error);
    }
    vertical_speed_fpm = lag(vertical_speed_fpm, in.vertical_speed_fpm, 1.5, dt);
    turn_rate_deg_s = lag(turn_rate_deg_s, in.turn_rate_deg_s, 0.5, dt);
    ball_g = lag(ball_g, in.side_force_g, 0.3, dt);
}

double Instruments::gyro_heading(double heading_deg) const { return wrap_360(heading_deg + gyro_error_deg); }

}  // namespace sim
