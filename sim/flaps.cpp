#include "flaps.h"

#include <algorithm>
#include <cmath>

#include "aircraft/tessal/limits.h"

namespace sim {
namespace {
using aircraft::tessal::kFlapFullDeg;
using aircraft::tessal::kFlapNotchesDeg;
using aircraft::tessal::kFlapSecondsBetweenNotches;

// Degrees a second while the flaps run from `degrees` downwards (or upwards): the rate of the
// stretch between two notches that they are in.
double rate_from(double degrees, bool down) {
    size_t i = 1;
    while (i + 1 < kFlapNotchesDeg.size() && (down ? degrees >= kFlapNotchesDeg[i] : degrees > kFlapNotchesDeg[i])) ++i;
    return (kFlapNotchesDeg[i] - kFlapNotchesDeg[i - 1]) / kFlapSecondsBetweenNotches[i - 1];
}

}  // namespace

int Flaps::notch_count() { return int(kFlapNotchesDeg.size()); }

void Flaps::lever_up() { lever = std::max(0, lever - 1); }

void Flaps::lever_down() { lever = std::min(notch_count() - 1, lever + 1); }

void Flaps::set_lever_degrees(double degrees) {
    int nearest = 0;
    for (int i = 1; i < notch_count(); ++i)
        if (std::fabs(kFlapNotchesDeg[i] - degrees) < std::fabs(kFlapNotchesDeg[nearest] - degrees)) nearest = i;
    lever = nearest;
}

double Flaps::lever_degrees() const { return kFlapNotchesDeg[std::clamp(lever, 0, notch_count() - 1)]; }

void Flaps::step(double dt, const Inputs& in) {
    if (!in.hydraulics) return;  // the flaps stay where they are
    const double target = lever_degrees();
    const bool down = position_deg < target;
    const double travel = dt * rate_from(position_deg, down);
    position_deg = down ? std::min(target, position_deg + travel) : std::max(target, position_deg - travel);
}

double Flaps::extension() const { return std::clamp(position_deg / kFlapFullDeg, 0.0, 1.0); }

}  // namespace sim
