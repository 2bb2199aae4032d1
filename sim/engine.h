// One supercharged radial piston engine with its constant-speed propeller.
//
// Shaft speed comes from a torque balance: combustion torque (proportional to manifold pressure
// above the pumping losses, needing ignition, fuel and a turning shaft), the starter, friction and
// the propeller's load. The propeller governor moves the blades to hold the speed the propeller
// lever asks for; feathered blades stop the engine. Temperatures move towards targets set by power
// and cooling air, over minutes.
#pragma once

#include "atmosphere.h"

namespace sim {

class Engine {
public:
    struct Inputs {
        double throttle = 0, propeller = 0, mixture = 0;  // lever positions, -4096 .. 16384
        int magnetos = 0;                                 // 0 OFF, 1 R, 2 L, 3 BOTH
        bool starter = false;                             // the starter motor is turning the shaft
        bool fuel_feed = false;                           // a selected tank holds fuel
        double fuel_pressure_psi = 0;
        bool primer = false;  // the primer injects fuel into this engine's cylinders
        bool carb_heat = false;
        bool feathered = false;
        Air air{Atmosphere::kStandardPressure, Atmosphere::kStandardTemperature, 1.225};
        double airspeed = 0;  // m/s, true
    };
    struct Outputs {
        double rpm = 0;
        double manifold_inhg = 0;
        double oil_pressure_psi = 0;
        double oil_temperature_c = 0;
        double cylinder_head_c = 0;
        double fuel_flow_kg_s = 0;
        double thrust_n = 0;
        double power_w = 0;  // indicated power of combustion
        bool running = false;
    };

    // Integrated state.
    double shaft_speed = 0;  // rad/s
    double blade_load = 1;   // governor's blade setting: 1 fine stop .. kCoarseStop
    double prime = 0;        // fuel the primer has put into the cylinders, 0 .. 1
    double cylinder_head_c = 15;
    double oil_temperature_c = 15;
    bool burning = false;

    // Starts the state running steadily at `rpm`, warm, for a situation.
    void set_running(double rpm, double cylinder_head, double oil_temperature);
    void set_stopped(double ambient_c);

    void step(double dt, const Inputs& in);
    const Outputs& outputs() const { return out_; }

    // Manifold pressure for a throttle fraction at an ambient pressure (the supercharger's boost,
    // limited to the rated pressure).
    static double manifold_inhg(double throttle_fraction, double ambient_pa);
    // Speed the governor holds for a propeller lever position.
    static double governed_rpm(double propeller_lever);

    static constexpr double kRatedPowerW = 1200 * 745.7;
    static constexpr double kRatedRpm = 2700;
    static constexpr double kRatedManifoldInHg = 48;
    static constexpr double kPumpingLossInHg = 8;  // manifold pressure that only overcomes pumping
    static constexpr double kInertia = 15;         // kg m^2, engine and propeller
    static constexpr double kCatchRpm = 100;       // slowest speed at which combustion takes hold
    static constexpr double kCoarseStop = 20;
    static constexpr double kFeatheredLoad = 60;

private:
    Outputs out_;
};

}  // namespace sim
