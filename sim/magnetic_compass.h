// The standby magnetic compass: a card with its magnets hung as a pendulum in liquid. The card
// settles level under the apparent gravity (gravity less the aircraft's acceleration), not under
// the true vertical, so the earth field's steep dip pulls it round whenever the aircraft banks or
// speeds up: the northerly turning error (lagging a turn through north, leading through south)
// and the acceleration error on east and west headings (accelerate: north; decelerate: south).
// The liquid damps the card, which still swings a little past a new heading before it settles.
#pragma once

#include "vec.h"

namespace sim {

class MagneticCompass {
public:
    struct Inputs {
        Vec3 forward;   // the aircraft's nose, a unit vector in the earth frame (north, east, down)
        Vec3 velocity;  // m/s, earth frame
    };

    static constexpr double kDipDeg = 60;        // the field's dip below the horizon at the home field
    static constexpr double kPendulumSeconds = 0.4;  // the card's tilt follows the apparent gravity
    static constexpr double kNaturalRate = 1.6;  // rad/s of the card's swing about its pivot
    static constexpr double kDamping = 0.5;      // of the swing, 1 = no overswing

    // Integrated state.
    double heading_deg = 0;  // the card's reading under the lubber line
    double rate_deg_s = 0;
    Vec3 hang{0, 0, 1};      // the direction the card's pendulum hangs, unit, earth frame

    void align(double heading_deg);  // at rest, level, on the heading
    void step(double dt, const Inputs& in);
    // Where a card hanging along `hang` settles with the nose along `forward`.
    static double settled_heading(Vec3 forward, Vec3 hang);

private:
    Vec3 last_velocity_;
    bool have_velocity_ = false;
};

}  // namespace sim
