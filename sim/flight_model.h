// Rigid-body flight dynamics of the aircraft: aerodynamic forces and moments from stability
// derivatives, two propellers' thrust, gravity, and the landing gear (or the belly) on a flat
// field. Earth frame north, east, down from the home field's reference point; body frame x
// forward, y right, z down.
#pragma once

#include "atmosphere.h"
#include "vec.h"

namespace sim {

class FlightModel {
public:
    struct Inputs {
        double elevator = 0;  // rad, trailing edge down (nose down) positive
        double aileron = 0;   // rad, right roll positive
        double rudder = 0;    // rad, nose right positive
        double trim = 0;      // rad of elevator the trim tab adds
        double thrust[2] = {0, 0};  // N, left and right engine
        double gear = 1;            // 0 up .. 1 down and locked
        double flaps = 0;           // 0 up .. 1 fully down
        bool doors_open = false;
        double brakes[2] = {0, 0};  // 0 .. 1, the left and the right main wheel
    };
    struct Outputs {
        double pitch_deg = 0, bank_deg = 0, heading_deg = 0;  // true heading, 0 .. 360
        double altitude_m = 0;       // of the reference height (the wheels' height at rest)
        double height_m = 0;         // of the same point above the field
        double vertical_speed = 0;   // m/s, up positive
        double true_airspeed = 0;    // m/s
        double indicated_airspeed = 0;
        double ground_speed = 0;
        double turn_rate_deg_s = 0;  // of the heading
        double side_force_g = 0;     // sideways specific force, right positive, in g
        double alpha_deg = 0, beta_deg = 0;
        bool on_ground = false;
        Air air{};
    };

    // Integrated state.
    Vec3 position;  // m, north, east, down
    Vec3 velocity;  // m/s, earth frame
    Quat attitude;  // body to earth
    Vec3 rates;     // rad/s, body p, q, r

    Atmosphere atmosphere;
    double field_elevation_m = 0;

    void step(double dt, const Inputs& in);
    const Outputs& outputs() const { return out_; }
    // Places the aircraft at rest on its wheels, or in the air in steady straight flight.
    void place_on_ground(double north, double east, double heading_deg);
    void place_in_flight(double north, double east, double altitude_m, double heading_deg, double airspeed,
                         double alpha_rad);
    // Lift coefficient for an angle of attack, with the elevator at rest.
    static double lift_coefficient(double alpha);
    static double drag_coefficient(double lift, double alpha, double gear);

    static constexpr double kMass = 25000 * 0.45359237;  // kg
    static constexpr double kWingArea = 91.7;             // m^2
    static constexpr double kSpan = 29.0;                 // m
    static constexpr double kChord = 3.3;                 // m
    static constexpr double kInertia[3] = {1.2e5, 1.4e5, 2.4e5};  // kg m^2 about x, y, z
    static constexpr double kEngineArm = 4.5;             // m either side of the centre line
    static constexpr double kRestHeight = 2.0;            // m, centre of gravity above the ground at rest

private:
    Vec3 contact_forces(const Inputs& in, Vec3& moment, bool& touching) const;
    Outputs out_;
};

}  // namespace sim
