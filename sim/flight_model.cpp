#include "flight_model.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

// Stability derivatives, per radian (rates made dimensionless by span or chord over twice the
// airspeed), of a straight-winged twin of this size.
constexpr double kCL0 = 0.38, kCLalpha = 5.0, kCLq = 5.0, kCLelevator = 0.3;
constexpr double kStallAlpha = 13.0 * kDeg, kNegativeStallAlpha = -12.0 * kDeg;
constexpr double kCD0 = 0.022, kInducedDrag = 0.047, kGearDrag = 0.018, kDoorDrag = 0.005;
// Split flaps fully down: the lift they add takes the stall from about 70 to about 64 knots; their
// drag grows faster than their lift as they go down.
constexpr double kCLflaps = 0.35, kCDflaps = 0.06;
constexpr double kCYbeta = -0.8, kCYrudder = -0.15;
constexpr double kClbeta = -0.08, kClp = -0.5, kClr = 0.15, kClaileron = 0.15, kClrudder = 0.01;
constexpr double kCm0 = 0.0, kCmalpha = -1.2, kCmq = -18.0, kCmelevator = -1.4;
constexpr double kCnbeta = 0.10, kCnr = -0.15, kCnp = -0.03, kCnrudder = 0.05, kCnaileron = -0.005;

// Where the tyres (and, gear up, the belly) meet the ground, body frame, metres from the centre of
// gravity; with spring and damper rates and friction.
struct Contact {
    Vec3 point;
    double stiffness, damping;
    bool wheel, steers;
};
constexpr Contact kWheels[] = {
    {{5.0, 0.0, FlightModel::kRestHeight + 0.05}, 1.5e5, 2.0e4, true, true},
    {{-0.6, -3.2, FlightModel::kRestHeight + 0.15}, 3.4e5, 4.0e4, true, false},
    {{-0.6, 3.2, FlightModel::kRestHeight + 0.15}, 3.4e5, 4.0e4, true, false},
};
constexpr Contact kBelly[] = {
    {{5.0, 0.0, 1.3}, 4.0e5, 6.0e4, false, false},
    {{-0.6, -2.0, 1.3}, 4.0e5, 6.0e4, false, false},
    {{-0.6, 2.0, 1.3}, 4.0e5, 6.0e4, false, false},
    {{-9.0, 0.0, 1.0}, 4.0e5, 6.0e4, false, false},  // the tail, struck by too steep a nose-up
};
constexpr double kRollingFriction = 0.02, kBrakingFriction = 0.5, kSideFriction = 0.8, kBellyFriction = 0.5;
constexpr double kMaxSteering = 0.5;  // rad of nose wheel at full rudder, at taxi speeds

}  // namespace

double FlightModel::lift_coefficient(double alpha) {
    double linear = kCL0 + kCLalpha * alpha;
    double flat_plate = 0.9 * std::sin(2 * alpha);
    if (alpha > kStallAlpha) return std::max(kCL0 + kCLalpha * kStallAlpha - 2.5 * (alpha - kStallAlpha), flat_plate);
    if (alpha < kNegativeStallAlpha)
        return std::min(kCL0 + kCLalpha * kNegativeStallAlpha - 2.5 * (alpha - kNegativeStallAlpha), flat_plate);
    return linear;
}

double FlightModel::drag_coefficient(double lift, double alpha, double gear) {
    double beyond_stall = std::max(0.0, std::fabs(alpha) - kStallAlpha);
    return kCD0 + kInducedDrag * lift * lift + kGearDrag * gear + 1.2 * beyond_stall;
}

void FlightModel::place_on_ground(double north, double east, double heading_deg) {
    attitude = Quat::from_euler(0, 0, heading_deg * kDeg);
    // The wheels' springs hold the weight a little below their free length.
    position = {north, east, -(field_elevation_m + kRestHeight)};
    velocity = {};
    rates = {};
    out_ = {};
    step(0, Inputs{});
}

void FlightModel::place_in_flight(double north, double east, double altitude_m, double heading_deg, double airspeed,
                                  double alpha_rad) {
    attitude = Quat::from_euler(0, alpha_rad, heading_deg * kDeg);
    position = {north, east, -(altitude_m + kRestHeight)};
    velocity = Vec3{std::cos(heading_deg * kDeg), std::sin(heading_deg * kDeg), 0} * airspeed;
    rates = {};
    out_ = {};
    step(0, Inputs{});
}

Vec3 FlightModel::contact_forces(const Inputs& in, Vec3& moment, bool& touching) const {
    Vec3 total;
    touching = false;
    const double ground_down = -field_elevation_m;
    const double heading = attitude.yaw();
    auto press = [&](const Contact& c, double steering) {
        Vec3 arm = attitude.to_earth(c.point);
        double depth = position.z + arm.z - ground_down;
        if (depth <= 0) return;
        Vec3 point_velocity = velocity + attitude.to_earth(cross(rates, c.point));
        double normal = std::max(0.0, c.stiffness * depth + c.damping * point_velocity.z);
        if (normal <= 0) return;
        touching = true;
        double angle = heading + steering;
        Vec3 forward{std::cos(angle), std::sin(angle), 0}, side{-std::sin(angle), std::cos(angle), 0};
        double v_forward = dot(point_velocity, forward), v_side = dot(point_velocity, side);
        double along, across;
        if (c.wheel) {
            const double brake = c.steers ? 0.0 : std::clamp(in.brakes[c.point.y > 0], 0.0, 1.0);  // body y: right
            double mu = kRollingFriction + kBrakingFriction * brake;
            along = -normal * mu * std::tanh(v_forward / 0.3);
            across = -std::clamp(normal * 3.0 * v_side, -kSideFriction * normal, kSideFriction * normal);
        } else {
            along = -normal * kBellyFriction * std::tanh(v_forward / 0.3);
            across = -normal * kBellyFriction * std::tanh(v_side / 0.3);
        }
        Vec3 force = forward * along + side * across + Vec3{0, 0, -normal};
        total += force;
        moment += cross(c.point, attitude.to_body(force));
    };
    if (in.gear >= 1.0) {
        double speed = norm(velocity);
        double steering = std::clamp(in.rudder / 0.35, -1.0, 1.0) * kMaxSteering * std::clamp(1.0 - speed / 30.0, 0.1, 1.0);
        for (const Contact& c : kWheels) press(c, c.steers ? steering : 0.0);
    }
    for (const Contact& c : kBelly) press(c, 0.0);
    return total;
}

void FlightModel::step(double dt, const Inputs& in) {
    const double altitude = -position.z;
    const Air air = atmosphere.at(altitude);
    const Vec3 air_body = attitude.to_body(velocity);  // still air
    const double speed = norm(air_body);
    const double alpha = speed > 1 ? std::atan2(air_body.z, air_body.x) : 0.0;
    const double beta = speed > 1 ? std::asin(std::clamp(air_body.y / speed, -1.0, 1.0)) : 0.0;
    const double qbar = 0.5 * air.density * speed * speed;
    const double v_ref = std::max(speed, 10.0);
    const double p_hat = rates.x * kSpan / (2 * v_ref), q_hat = rates.y * kChord / (2 * v_ref),
                 r_hat = rates.z * kSpan / (2 * v_ref);
    const double elevator = in.elevator + in.trim;

    const double flaps = std::clamp(in.flaps, 0.0, 1.0);
    double cl = lift_coefficient(alpha) + kCLq * q_hat + kCLelevator * elevator + kCLflaps * flaps;
    double cd = drag_coefficient(cl, alpha, std::clamp(in.gear, 0.0, 1.0)) + (in.doors_open ? kDoorDrag : 0.0) +
                kCDflaps * flaps * flaps;
    double cy = kCYbeta * beta + kCYrudder * in.rudder;
    double croll = kClbeta * beta + kClp * p_hat + kClr * r_hat + kClaileron * in.aileron + kClrudder * in.rudder;
    double cm = kCm0 + kCmalpha * alpha + kCmq * q_hat + kCmelevator * elevator;
    double cn = kCnbeta * beta + kCnr * r_hat + kCnp * p_hat + kCnrudder * in.rudder + kCnaileron * in.aileron;

    double lift = qbar * kWingArea * cl, drag = qbar * kWingArea * cd, side = qbar * kWingArea * cy;
    Vec3 force_body{-drag * std::cos(alpha) + lift * std::sin(alpha), side, -drag * std::sin(alpha) - lift * std::cos(alpha)};
    force_body.x += in.thrust[0] + in.thrust[1];
    Vec3 moment{qbar * kWingArea * kSpan * croll, qbar * kWingArea * kChord * cm, qbar * kWingArea * kSpan * cn};
    moment.z += kEngineArm * (in.thrust[0] - in.thrust[1]);  // the left engine yaws the nose right

    bool touching = false;
    Vec3 ground_moment;
    Vec3 ground_force = contact_forces(in, ground_moment, touching);
    moment += ground_moment;

    Vec3 non_gravity = attitude.to_earth(force_body) + ground_force;
    Vec3 acceleration = non_gravity * (1.0 / kMass) + Vec3{0, 0, Atmosphere::kGravity};
    Vec3 angular{(moment.x - (kInertia[2] - kInertia[1]) * rates.y * rates.z) / kInertia[0],
                 (moment.y - (kInertia[0] - kInertia[2]) * rates.z * rates.x) / kInertia[1],
                 (moment.z - (kInertia[1] - kInertia[0]) * rates.x * rates.y) / kInertia[2]};

    // Semi-implicit Euler: velocities first, then the positions they carry.
    if (dt > 0 && finite(acceleration) && finite(angular)) {
        velocity += acceleration * dt;
        rates += angular * dt;
        position += velocity * dt;
        attitude = attitude.turned(rates, dt);
    }

    out_.pitch_deg = attitude.pitch() / kDeg;
    out_.bank_deg = attitude.roll() / kDeg;
    out_.heading_deg = wrap_360(attitude.yaw() / kDeg);
    out_.altitude_m = -position.z - kRestHeight;
    out_.height_m = out_.altitude_m - field_elevation_m;
    out_.vertical_speed = -velocity.z;
    out_.true_airspeed = speed;
    out_.indicated_airspeed = speed * std::sqrt(air.density / 1.225);
    out_.ground_speed = std::hypot(velocity.x, velocity.y);
    double roll = attitude.roll(), pitch = attitude.pitch();
    out_.turn_rate_deg_s = (rates.y * std::sin(roll) + rates.z * std::cos(roll)) / std::max(std::cos(pitch), 0.05) / kDeg;
    out_.side_force_g = attitude.to_body(non_gravity).y / kMass / Atmosphere::kGravity;
    out_.alpha_deg = alpha / kDeg;
    out_.beta_deg = beta / kDeg;
    out_.on_ground = touching;
    out_.air = air;
}

}  // namespace sim
