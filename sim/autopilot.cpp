#include "autopilot.h"

#include <algorithm>

namespace sim {

// Altitude hold as the classic controllers fly it: the altitude error asks for a vertical speed
// (at most 500 ft/min), the vertical speed error moves the pitch reference, and the elevator holds
// that pitch with rate damping. Each outer loop carries an integral, so that a change of power or
// weight leaves no standing altitude error. Captured without a bump: the hold starts from the
// altitude, pitch and elevator command of the moment it engages.
void Autopilot::step(double dt, const Inputs& in) {
    if (!in.powered) engaged = false;
    const bool holding = flies_altitude();
    if (holding && !holding_) {
        held_altitude_m_ = in.altitude_m;
        pitch_reference_deg_ = in.pitch_deg;
        elevator_trim_ = in.elevator_command;
    }
    holding_ = holding;
    if (!holding) {
        elevator_ = 0;
        return;
    }
    constexpr double kClimbPerMetre = 0.15, kMaxClimb = 2.54;      // m/s per m of error; 500 ft/min
    constexpr double kPitchPerClimb = 1.5, kPitchDrift = 0.3;      // degrees per m/s; per m/s per s
    constexpr double kElevatorPerDeg = 0.06, kElevatorDrift = 0.03, kElevatorPerDegS = 0.08;
    const double climb = std::clamp(kClimbPerMetre * (held_altitude_m_ - in.altitude_m), -kMaxClimb, kMaxClimb);
    const double climb_error = climb - in.vertical_speed;
    pitch_reference_deg_ = std::clamp(pitch_reference_deg_ + kPitchDrift * climb_error * dt, -10.0, 15.0);
    const double pitch_error = in.pitch_deg - std::clamp(pitch_reference_deg_ + kPitchPerClimb * climb_error, -10.0, 15.0);
    elevator_trim_ = std::clamp(elevator_trim_ + kElevatorDrift * pitch_error * dt, -1.0, 1.0);
    elevator_ = std::clamp(elevator_trim_ + kElevatorPerDeg * pitch_error + kElevatorPerDegS * in.pitch_rate_deg_s, -1.0, 1.0);
}

}  // namespace sim
