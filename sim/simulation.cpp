#include "simulation.h"

#include <algorithm>
#include <cmath>

#include "units.h"
#include "vec.h"

namespace sim {
namespace {

constexpr Situation kSituations[] = {Situation::cold_and_dark, Situation::ready_for_takeoff, Situation::cruise};
constexpr std::string_view kSituationNames[] = {"cold-and-dark", "ready-for-takeoff", "cruise"};

// The home field: runway 09/27 along the east-west line through the reference point.
constexpr double kRunwayThresholdEast = -900;  // m: the start of runway 09
constexpr double kCruiseAltitudeFt = 6000;
constexpr double kCruiseRpm = 2100;
constexpr double kCruiseAirspeed = 79;  // m/s true, about 150 knots at 6000 ft

double lever_for_rpm(double rpm) { return (rpm - 1200) / (Engine::kRatedRpm - 1200) * kLeverFull; }

// A small deterministic generator (splitmix64) for the seeded choices.
double seeded_unit(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) / double(1ull << 53);  // 0 .. 1
}

}  // namespace

std::optional<Situation> situation_named(std::string_view name) {
    for (size_t i = 0; i < std::size(kSituations); ++i)
        if (kSituationNames[i] == name) return kSituations[i];
    return std::nullopt;
}

std::string_view situation_name(Situation situation) { return kSituationNames[int(situation)]; }

std::span<const Situation> situations() { return kSituations; }

Simulation::Simulation(Situation situation, Config config) : config_(config) { start(situation); }

void Simulation::start(Situation situation) {
    cockpit_ = Cockpit{};
    electrics_ = Electrics{};
    fuel_ = FuelSystem{};
    gear_ = Gear{};
    flaps_ = Flaps{};
    radios_ = Radios{};
    autopilot_ = Autopilot{};
    instruments_ = Instruments{};
    for (Engine& e : engines_) e = Engine{};
    instruments_.gyro_drift_deg_per_hour = -4.0 + 8.0 * seeded_unit(config_.seed);
    flight_ = FlightModel{};
    flight_.field_elevation_m = kFieldElevationFt * kFeet;
    pending_steps_ = 0;
    steps_ = 0;

    const double ambient_c = flight_.atmosphere.at(flight_.field_elevation_m).temperature - kCelsiusZero;
    fuel_.gallons[left_main] = fuel_.gallons[right_main] = 150;
    fuel_.gallons[left_aux] = fuel_.gallons[right_aux] = 100;
    cockpit_.fuel_selector = selector_all;
    radios_.vor2_course = 90;
    autopilot_.heading_setting = 90;
    autopilot_.altitude_setting = kCruiseAltitudeFt;
    for (int e = 0; e < 2; ++e) {
        cockpit_.throttle[e] = 600;  // just off the idle stop
        cockpit_.propeller[e] = kLeverFull;
        cockpit_.mixture[e] = 10000;  // auto rich
    }

    switch (situation) {
    case Situation::cold_and_dark:
        flight_.place_on_ground(60, kRunwayThresholdEast, 90);  // parked beside the runway's start
        for (Engine& e : engines_) e.set_stopped(ambient_c);
        break;
    case Situation::ready_for_takeoff:
        flight_.place_on_ground(0, kRunwayThresholdEast, 90);
        cockpit_.battery = cockpit_.generators = true;
        for (int e = 0; e < 2; ++e) {
            cockpit_.magnetos[e] = 3;
            engines_[e].set_running(700, ambient_c + 80, ambient_c + 45);
        }
        break;
    case Situation::cruise:
        cockpit_.battery = cockpit_.generators = true;
        cockpit_.gear_down = false;
        gear_.position = 0;
        for (int e = 0; e < 2; ++e) {
            cockpit_.magnetos[e] = 3;
            cockpit_.propeller[e] = lever_for_rpm(kCruiseRpm);
            engines_[e].set_running(kCruiseRpm, ambient_c + 120, ambient_c + 60);
        }
        trim_for_cruise();
        break;
    }
    instruments_.align(flight_.outputs().heading_deg);
    step();  // every output filled before the first token is written
    steps_ = 0;
    time_of_day_ = std::isfinite(config_.start_time_of_day) ? std::clamp(config_.start_time_of_day, 0.0, kDaySeconds - 1) : 0.0;
}

// Level flight at cruise speed: the angle of attack whose lift carries the weight, the trim that
// holds it hands off, the throttle whose thrust meets the drag.
void Simulation::trim_for_cruise() {
    const double altitude = kCruiseAltitudeFt * kFeet;
    const Air air = flight_.atmosphere.at(altitude);
    const double qbar = 0.5 * air.density * kCruiseAirspeed * kCruiseAirspeed;
    const double cl = FlightModel::kMass * Atmosphere::kGravity / (qbar * FlightModel::kWingArea);
    double alpha = 0;  // the lift curve is linear here: one Newton step is exact
    alpha += (cl - FlightModel::lift_coefficient(alpha)) / 5.0;
    const double drag = qbar * FlightModel::kWingArea * FlightModel::drag_coefficient(cl, alpha, 0);
    // Pitching moment about the centre of gravity: -1.2 alpha + -1.4 (elevator + trim) = 0.
    double trim_rad = -1.2 * alpha / 1.4;
    cockpit_.elevator_trim = std::clamp(-trim_rad / kTrimMax * kTrimFull, -kTrimFull, kTrimFull);

    auto thrust_at = [&](double throttle_lever) {
        Engine e = engines_[0];
        Engine::Inputs in;
        in.throttle = throttle_lever;
        in.propeller = cockpit_.propeller[0];
        in.mixture = cockpit_.mixture[0];
        in.magnetos = 3;
        in.fuel_feed = true;
        in.fuel_pressure_psi = FuelSystem::kPumpPsi;
        in.air = air;
        in.airspeed = kCruiseAirspeed;
        for (int i = 0; i < 40 * 180; ++i) e.step(kStep, in);
        return e.outputs().thrust_n;
    };
    double low = 0, high = kLeverFull;
    for (int i = 0; i < 16; ++i) {
        double mid = (low + high) / 2;
        (thrust_at(mid) * 2 < drag ? low : high) = mid;
    }
    for (int e = 0; e < 2; ++e) cockpit_.throttle[e] = std::round((low + high) / 2);
    flight_.place_in_flight(0, -25 * kNauticalMile, altitude, 90, kCruiseAirspeed, alpha);
}

void Simulation::set_time_scale(double scale) {
    if (std::isfinite(scale)) time_scale_ = std::clamp(scale, 0.25, 16.0);
}

void Simulation::set_pilot_controls(const PilotControls& c) {
    auto take = [](double v, double low) { return std::isfinite(v) ? std::clamp(v, low, 1.0) : 0.0; };
    cockpit_.pilot = {take(c.elevator, -1), take(c.aileron, -1), take(c.rudder, -1), take(c.left_brake, 0), take(c.right_brake, 0)};
}

void Simulation::toggle_gear_lever() { cockpit_.gear_down = !cockpit_.gear_down; }

void Simulation::advance(double seconds) {
    if (paused_ || !std::isfinite(seconds) || seconds <= 0) return;
    pending_steps_ += seconds * time_scale_ / kStep;
    // A frame's 1/18 s is ten steps up to rounding: take a step that is all but complete.
    while (pending_steps_ > 1.0 - 1e-6) {
        step();
        pending_steps_ -= 1.0;
    }
}

double Simulation::electrical_load_amps() const {
    const Cockpit& c = cockpit_;
    return 8.0  // instruments and radios
           + 15.0 * c.landing_lights + 3.0 * c.nav_lights + 3.0 * c.beacon + 2.0 * c.panel_lights + 10.0 * c.pitot_heat +
           5.0 * (c.boost_pump[0] + c.boost_pump[1]);
}

bool Simulation::gear_warning() const {
    return !gear_.down_and_locked() && std::min(cockpit_.throttle[0], cockpit_.throttle[1]) < kLeverFull / 4;
}

void Simulation::step() {
    const double dt = kStep;
    const bool powered_before = electrics_.outputs().powered;
    bool cranking[2];
    for (int e = 0; e < 2; ++e) {
        cranking[e] = cockpit_.starter_seconds[e] > 0 && powered_before;
        cockpit_.starter_seconds[e] = std::max(0.0, cockpit_.starter_seconds[e] - dt);
    }

    Electrics::Inputs electric;
    electric.battery_switch = cockpit_.battery;
    electric.generator_switch = cockpit_.generators;
    electric.load_amps = electrical_load_amps();
    for (int e = 0; e < 2; ++e) {
        electric.engine_rpm[e] = engines_[e].outputs().rpm;
        electric.cranking[e] = cranking[e];
    }
    electrics_.step(dt, electric);
    const bool powered = electrics_.outputs().powered;

    FuelSystem::Inputs fuel;
    fuel.selector = cockpit_.fuel_selector;
    fuel.bus_powered = powered;
    for (int e = 0; e < 2; ++e) {
        fuel.boost_pump[e] = cockpit_.boost_pump[e];
        fuel.engine_rpm[e] = engines_[e].outputs().rpm;
        fuel.flow_kg_s[e] = engines_[e].outputs().fuel_flow_kg_s;
    }
    fuel_.step(dt, fuel);

    const FlightModel::Outputs& air = flight_.outputs();
    for (int e = 0; e < 2; ++e) {
        Engine::Inputs in;
        in.throttle = cockpit_.throttle[e];
        in.propeller = cockpit_.propeller[e];
        in.mixture = cockpit_.mixture[e];
        in.magnetos = cockpit_.magnetos[e];
        in.starter = cranking[e] && powered;
        in.fuel_feed = fuel_.outputs().feeding;
        in.fuel_pressure_psi = fuel_.outputs().pressure_psi[e];
        in.primer = cockpit_.primer == e + 1;
        in.carb_heat = cockpit_.carb_heat;
        in.feathered = cockpit_.feathered[e];
        in.air = air.air;
        in.airspeed = air.true_airspeed;
        engines_[e].step(dt, in);
    }

    // Each engine drives a vacuum pump; the regulator holds 5 inHg once either turns fast enough.
    double fastest = std::max(engines_[0].outputs().rpm, engines_[1].outputs().rpm);
    suction_ = 5.0 * std::clamp(fastest / 900.0, 0.0, 1.0);

    gear_.step(dt, {cockpit_.gear_down, fastest > 400, air.on_ground});
    flaps_.step(dt, {fastest > 400});

    FlightModel::Inputs controls;
    const PilotControls& pilot = cockpit_.pilot;
    // Autopilot commands: elevator positive pushes the nose down, aileron positive rolls right
    // (towards less of the panel's bank, which is positive left wing down), rudder positive yaws
    // right, which makes the control unit's servo law a stabilising loop.
    controls.elevator = std::clamp(-pilot.elevator * kElevatorMax + cockpit_.commands[0] / kCommandFull * kElevatorMax,
                                   -kElevatorMax, kElevatorMax);
    controls.aileron = std::clamp(pilot.aileron * kAileronMax + cockpit_.commands[1] / kCommandFull * kAileronMax,
                                  -kAileronMax, kAileronMax);
    controls.rudder = std::clamp(pilot.rudder * kRudderMax + cockpit_.commands[2] / kCommandFull * kRudderMax,
                                 -kRudderMax, kRudderMax);
    controls.trim = -cockpit_.elevator_trim / kTrimFull * kTrimMax;
    controls.thrust[0] = engines_[0].outputs().thrust_n;
    controls.thrust[1] = engines_[1].outputs().thrust_n;
    controls.gear = gear_.position;
    controls.flaps = flaps_.extension();
    controls.doors_open = gear_.doors_open();
    controls.brakes[0] = pilot.left_brake;
    controls.brakes[1] = pilot.right_brake;
    flight_.step(dt, controls);

    const FlightModel::Outputs& now = flight_.outputs();
    Instruments::Inputs instruments;
    instruments.forward = flight_.attitude.to_earth({1, 0, 0});
    instruments.velocity = flight_.velocity;  // the compass feels its rate of change
    instruments.vertical_speed_fpm = now.vertical_speed / kFeet * 60.0;
    instruments.turn_rate_deg_s = now.turn_rate_deg_s;
    instruments.side_force_g = now.side_force_g;
    instruments.vacuum = suction_ > 3.0;
    instruments_.step(dt, instruments);
    radios_.step(dt, {powered, flight_.position.x, flight_.position.y, now.altitude_m, now.height_m, now.heading_deg});
    autopilot_.step(powered);
    time_of_day_ = std::fmod(time_of_day_ + dt, kDaySeconds);
    ++steps_;
}

}  // namespace sim
