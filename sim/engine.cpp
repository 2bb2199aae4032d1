#include "engine.h"

#include <algorithm>
#include <cmath>

#include "units.h"
#include "vec.h"

namespace sim {
namespace {

constexpr double kRpmPerRadS = 60.0 / (2.0 * kPi);
constexpr double kRatedTorque = Engine::kRatedPowerW / (Engine::kRatedRpm / kRpmPerRadS);  // N m
constexpr double kFineLoad = 0.0343;        // propeller torque on the fine stop, N m per (rad/s)^2
constexpr double kUnloading = 0.0478;       // torque the airstream takes off the blades, per (m/s x rad/s)
constexpr double kWindmill = 0.1;           // torque the airstream puts on a stopped shaft, per (m/s)^2
constexpr double kFrictionStatic = 100;     // N m
constexpr double kFrictionViscous = 0.8;    // N m per rad/s
constexpr double kStarterTorque = 400;      // N m at rest, none from kStarterFreeSpeed up
constexpr double kStarterFreeSpeed = 30;    // rad/s
constexpr double kPropellerEfficiency = 0.8;
constexpr double kStaticThrustSpeed = 35;   // m/s: thrust = efficiency x power / hypot(V, this)
constexpr double kSpecificConsumption = 0.5 * kPound / (kHorsepower * 3600.0);  // kg/J (0.5 lb/hp/h)
constexpr double kGovernorRate = 20;        // blade load per second per unit speed error

double lever_fraction(double lever) { return std::clamp(lever / kLeverFull, 0.0, 1.0); }

// Mixture lever regions, from the bottom of the quadrant: idle cut-off, auto lean, auto rich,
// emergency rich. Leaner gives a little less power and burns much less.
struct Mixture {
    bool cut_off;
    double power, flow;
};
Mixture mixture_of(double lever) {
    if (!(lever > 0)) return {true, 0, 0};
    if (lever < 5000) return {false, 0.95, 0.8};
    if (lever < 14000) return {false, 1.0, 1.0};
    return {false, 0.97, 1.15};
}

}  // namespace

double Engine::manifold_inhg(double throttle_fraction, double ambient_pa) {
    double ambient = ambient_pa / kInHg;
    return std::min(ambient * (0.40 + 1.4 * std::clamp(throttle_fraction, 0.0, 1.0)), kRatedManifoldInHg);
}

double Engine::governed_rpm(double propeller_lever) { return 1200 + (kRatedRpm - 1200) * lever_fraction(propeller_lever); }

void Engine::set_running(double rpm, double cylinder_head, double oil_temperature) {
    shaft_speed = rpm / kRpmPerRadS;
    burning = true;
    prime = 0;
    cylinder_head_c = cylinder_head;
    oil_temperature_c = oil_temperature;
    out_.rpm = rpm;  // so that the pumps it drives see it turning from the first step
    out_.running = true;
}

void Engine::set_stopped(double ambient_c) {
    shaft_speed = 0;
    burning = false;
    prime = 0;
    blade_load = 1;
    cylinder_head_c = oil_temperature_c = ambient_c;
}

void Engine::step(double dt, const Inputs& in) {
    const double omega = shaft_speed;
    const double rpm = omega * kRpmPerRadS;
    const double ambient_c = in.air.temperature - kCelsiusZero;
    const double sigma = in.air.density / 1.225;
    const double v = std::max(in.airspeed, 0.0);
    const Mixture mixture = mixture_of(in.mixture);

    // Fuel reaches the cylinders through the carburettor (pressure from a pump) or, for a start,
    // from the primer; the shaft draws primed fuel in as it turns.
    if (in.primer && in.fuel_pressure_psi >= 3) prime += dt / 1.5;
    if (rpm > 50) prime -= dt / 4.0;
    prime = std::clamp(prime, 0.0, 1.0);
    bool carburettor_fuel = !mixture.cut_off && in.fuel_feed && in.fuel_pressure_psi >= 3;
    bool ignition = in.magnetos >= 1 && in.magnetos <= 3;
    if (burning) {
        burning = ignition && carburettor_fuel && rpm >= kCatchRpm * 0.5;
    } else {
        // A cold engine catches only on primed cylinders; a warm one on carburettor fuel alone.
        bool fuel_for_start = prime > 0.2 || (carburettor_fuel && oil_temperature_c > ambient_c + 15);
        burning = ignition && fuel_for_start && !mixture.cut_off && rpm >= kCatchRpm;
    }

    double manifold = manifold_inhg(lever_fraction(in.throttle), in.air.pressure);
    if (!burning) manifold = in.air.pressure / kInHg;  // a stopped or cranked engine sucks no vacuum
    double magneto_factor = in.magnetos == 3 ? 1.0 : 0.97;  // one magneto alone loses a little
    double combustion_torque =
        burning ? kRatedTorque * std::max(0.0, manifold - kPumpingLossInHg) / (kRatedManifoldInHg - kPumpingLossInHg) *
                      (carburettor_fuel ? mixture.power : 0.6) * magneto_factor  // primed start: rough
                : 0.0;
    double starter_torque = in.starter ? kStarterTorque * std::max(0.0, 1.0 - omega / kStarterFreeSpeed) : 0.0;
    double friction = omega > 0 ? (kFrictionStatic + kFrictionViscous * omega) * std::min(1.0, omega / 2.0) : 0.0;

    // The governor coarsens the blades above the asked speed and fines them below it.
    double target_rpm = governed_rpm(in.propeller);
    if (in.feathered) {
        blade_load = kFeatheredLoad;
    } else {
        blade_load = std::min(blade_load, kCoarseStop);
        blade_load = std::clamp(blade_load + dt * kGovernorRate * (rpm - target_rpm) / target_rpm, 1.0, kCoarseStop);
    }
    double propeller_torque = in.feathered
                                  ? sigma * blade_load * kFineLoad * omega * omega
                                  : sigma * (blade_load * kFineLoad * omega * omega - kUnloading * v * omega - kWindmill * v * v);

    double net = combustion_torque + starter_torque - friction - propeller_torque;
    shaft_speed = std::max(0.0, omega + dt * net / kInertia);
    // Nearly stopped and nothing turning it harder than static friction holds it: stopped.
    double driving = combustion_torque + starter_torque + (in.feathered ? 0.0 : sigma * kWindmill * v * v);
    if (!std::isfinite(shaft_speed) || (shaft_speed < 0.5 && driving < kFrictionStatic)) shaft_speed = 0;

    double power = combustion_torque * omega;
    double power_fraction = std::clamp(power / kRatedPowerW, 0.0, 1.2);
    double cooling = 20.0 * std::min(1.0, v / 80.0);
    double head_target = burning ? ambient_c + 40 + 170 * power_fraction + (in.carb_heat ? 15 : 0) - cooling : ambient_c;
    double oil_target = burning ? ambient_c + 30 + 60 * power_fraction : ambient_c;
    cylinder_head_c = lag(cylinder_head_c, head_target, 90.0, dt);
    oil_temperature_c = lag(oil_temperature_c, oil_target, 240.0, dt);

    out_.rpm = shaft_speed * kRpmPerRadS;
    out_.manifold_inhg = manifold;
    // The oil pump turns with the shaft; cold oil reads higher until it thins.
    double thick = 1.0 + 0.3 * std::clamp((60.0 - oil_temperature_c) / 60.0, 0.0, 1.0);
    out_.oil_pressure_psi = std::min(85.0, 85.0 * out_.rpm / 1400.0) * thick;
    out_.oil_temperature_c = oil_temperature_c;
    out_.cylinder_head_c = cylinder_head_c;
    out_.fuel_flow_kg_s = burning && carburettor_fuel ? kSpecificConsumption * power * mixture.flow : 0.0;
    out_.power_w = power;
    out_.thrust_n = kPropellerEfficiency * propeller_torque * shaft_speed / std::hypot(v, kStaticThrustSpeed);
    out_.running = burning;
}

}  // namespace sim
