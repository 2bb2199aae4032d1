#include "magnetic_compass.h"

#include "atmosphere.h"

namespace sim {
namespace {

Vec3 unit(Vec3 v) {
    double n = norm(v);
    return n > 1e-9 ? v * (1.0 / n) : Vec3{0, 0, 1};
}

}  // namespace

void MagneticCompass::align(double heading) {
    heading_deg = wrap_360(heading);
    rate_deg_s = 0;
    hang = {0, 0, 1};
    have_velocity_ = false;
}

double MagneticCompass::settled_heading(Vec3 forward, Vec3 hang) {
    const Vec3 field{std::cos(kDipDeg * kDeg), 0, std::sin(kDipDeg * kDeg)};  // magnetic north, dipping
    // Both into the card's plane, square to the hang; the reading is the turn from the field's
    // part in that plane to the nose's, clockwise seen from above.
    const Vec3 north = field - hang * dot(field, hang);
    const Vec3 nose = forward - hang * dot(forward, hang);
    return wrap_360(std::atan2(dot(cross(north, nose), hang), dot(north, nose)) / kDeg);
}

void MagneticCompass::step(double dt, const Inputs& in) {
    if (dt <= 0 || !finite(in.velocity) || !finite(in.forward)) return;
    const Vec3 acceleration = have_velocity_ ? (in.velocity - last_velocity_) * (1.0 / dt) : Vec3{};
    last_velocity_ = in.velocity;
    have_velocity_ = true;

    const Vec3 apparent_down = unit(Vec3{0, 0, Atmosphere::kGravity} - acceleration);
    const double k = 1.0 - std::exp(-dt / kPendulumSeconds);
    hang = unit(hang + (apparent_down - hang) * k);

    const double error = wrap_180(settled_heading(in.forward, hang) - heading_deg);
    rate_deg_s += dt * (kNaturalRate * kNaturalRate * error - 2 * kDamping * kNaturalRate * rate_deg_s);
    heading_deg = wrap_360(heading_deg + dt * rate_deg_s);
}

}  // namespace sim
