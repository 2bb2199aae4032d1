#include "instruments.h"

#include "vec.h"

namespace sim {

void Instruments::align(double heading_deg) {
    compass.align(heading_deg);
    gyro_error_deg = 0;
    vertical_speed_fpm = turn_rate_deg_s = ball_g = 0;
}

void Instruments::step(double dt, const Inputs& in) {
    compass.step(dt, {in.forward, in.velocity});
    if (in.vacuum) gyro_error_deg = wrap_180(gyro_error_deg + dt * gyro_drift_deg_per_hour / 3600.0);
    vertical_speed_fpm = lag(vertical_speed_fpm, in.vertical_speed_fpm, 1.5, dt);
    turn_rate_deg_s = lag(turn_rate_deg_s, in.turn_rate_deg_s, 0.5, dt);
    ball_g = lag(ball_g, in.side_force_g, 0.3, dt);
}

double Instruments::gyro_heading(double heading_deg) const { return wrap_360(heading_deg + gyro_error_deg); }

}  // namespace sim
