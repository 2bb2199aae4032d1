// The fuel system: four tanks, one selector for both engines, an electric boost pump per engine
// beside its engine-driven pump, and the primer.
#pragma once

namespace sim {

enum Tank { left_main, left_aux, right_main, right_aux, tank_count };

// Selector positions, as the fuel selector token carries them.
enum Selector { selector_off, selector_all, selector_left_main, selector_right_main, selector_left_aux,
                selector_right_aux };

class FuelSystem {
public:
    struct Inputs {
        int selector = selector_all;
        bool boost_pump[2] = {false, false};
        bool bus_powered = false;
        double engine_rpm[2] = {0, 0};
        double flow_kg_s[2] = {0, 0};  // what the engines burn
    };
    struct Outputs {
        bool feeding = false;             // a selected tank holds fuel: both engines draw from it
        double pressure_psi[2] = {0, 0};  // at each engine's carburettor
    };

    static constexpr double kPumpPsi = 20;
    static constexpr double kEngineDrivenFullRpm = 800;  // the engine pump's pressure is full from here

    double capacity_gal[tank_count] = {210, 201, 210, 201};  // as the aircraft's description gives them

    // Integrated state: gallons in each tank.
    double gallons[tank_count] = {0, 0, 0, 0};

    void step(double dt, const Inputs& in);
    const Outputs& outputs() const { return out_; }
    // Whether the selector draws from a tank.
    static bool selected(int selector, Tank tank);

private:
    Outputs out_;
};

}  // namespace sim
