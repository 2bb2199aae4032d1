// The built-in simulation of the aircraft and its systems: the host's default data source.
//
// An executive runs a fixed list of models in a fixed order every step of kStep seconds:
// electrics, fuel, engines, vacuum, gear, flaps, flight, instruments, radios, autopilot. The cockpit
// state (levers, switches, settings) changes only through events, held tokens and the pilot's
// controls. Everything is deterministic: fixed step, no wall clock, one seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>

#include "autopilot.h"
#include "data_source.h"
#include "electrics.h"
#include "engine.h"
#include "flaps.h"
#include "flight_model.h"
#include "fuel.h"
#include "gear.h"
#include "instruments.h"
#include "radios.h"
#include "weather.h"

namespace sim {

enum class Situation { cold_and_dark, ready_for_takeoff, cruise };
std::optional<Situation> situation_named(std::string_view name);
std::string_view situation_name(Situation situation);
std::span<const Situation> situations();

// The pilot's hands and feet, from keys or a game controller: each -1 .. 1 (brakes 0 .. 1, the
// toe brakes of the left and the right main wheel). Elevator positive pulls the nose up, aileron
// positive rolls right, rudder positive yaws right.
struct PilotControls {
    double elevator = 0, aileron = 0, rudder = 0, left_brake = 0, right_brake = 0;
};

struct Config {
    uint64_t seed = 1;  // chooses the directional gyro's drift and the turbulence's gusts
    WeatherSettings weather;
    double start_time_of_day = 10 * 3600;  // s after local midnight, the clock at every start
    std::string aircraft = PANEL_AIRCRAFT_DIR;  // the aircraft description's folder
};

// One weather or seed option of a situation, as the scenario line and the cockpit take it:
// `wind=FROM/KNOTS` (true degrees the wind blows from), `turbulence=LEVEL` (0 calm .. 1 severe) or
// `seed=N`. Returns an empty string when taken, otherwise what is wrong with it.
std::string apply_option(std::string_view option, Config& config);

// What the cockpit's levers and switches stand at, as events and held tokens left them.
struct Cockpit {
    double throttle[2] = {0, 0}, propeller[2] = {kLeverFull, kLeverFull}, mixture[2] = {0, 0};  // -4096 .. 16384
    int magnetos[2] = {0, 0};  // 0 OFF, 1 R, 2 L, 3 BOTH
    bool boost_pump[2] = {false, false};
    int primer = 0;  // 0 off, 1 left engine, 2 right engine
    double starter_seconds[2] = {0, 0};  // the starter keeps cranking this much longer
    bool feathered[2] = {false, false};
    bool carb_heat = false;
    bool battery = false, generators = false;
    int fuel_selector = 1;
    bool panel_lights = false, landing_lights = false, beacon = false, nav_lights = false, pitot_heat = false,
         smoke = false;
    bool gear_down = true;
    double elevator_trim = 0;     // -16383 .. 16383, nose up positive
    double aileron_trim = 0;      // -1 .. 1, right wing down positive: the tab, set by the trimmed cruise start
    double commands[3] = {0, 0, 0};  // autopilot elevator, aileron, rudder: -16384 .. 16384
    double altimeter_inhg = 29.92;
    bool pressure_millibars = false;
    PilotControls pilot;
    static constexpr double kLeverFull = 16384;
};

class Simulation : public host::DataSource {
public:
    static constexpr double kStep = 1.0 / 180.0;  // s: ten steps a gauge frame
    static constexpr double kCrankSeconds = 6;    // one start event cranks this long
    static constexpr double kFieldElevationFt = 500;
    static constexpr double kDaySeconds = 24 * 3600;

    explicit Simulation(Situation situation, Config config = {});
    void start(Situation situation);  // back to a situation, keeping the configuration

    // DataSource
    void advance(double seconds) override;
    void receive(const host::SimEvent& event) override;
    void write(host::TokenStore& tokens) const override;
    void hold(uint32_t token, double value) override;

    // The tables behind receive and write: whether an event has a handler, whether a token a writer.
    static bool handles_event(uint32_t id);
    static bool writes_token(uint32_t id);
    // The value the simulation writes for a token (0 for a token it does not know).
    double token_value(uint32_t id) const;

    // Front ends: the pilot's controls, the gear key, pause and time scale.
    void set_pilot_controls(const PilotControls& controls);
    void toggle_gear_lever();
    void set_paused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void set_time_scale(double scale);  // 0.25 .. 16
    double time_scale() const { return time_scale_; }
    double elapsed() const { return steps_ * kStep; }
    double time_of_day() const { return time_of_day_; }  // s after local midnight, 0 .. 86400

    const Cockpit& cockpit() const { return cockpit_; }
    const FlightModel& flight() const { return flight_; }
    const Engine& engine(int i) const { return engines_[i]; }
    const FuelSystem& fuel() const { return fuel_; }
    const Gear& gear() const { return gear_; }
    const Flaps& flaps() const { return flaps_; }
    const Radios& radios() const { return radios_; }
    const Autopilot& autopilot() const { return autopilot_; }
    const Electrics& electrics() const { return electrics_; }
    const Weather& weather() const { return weather_; }
    const Config& config() const { return config_; }
    double suction_inhg() const { return suction_; }
    bool gear_warning() const;

private:
    friend struct EventHandlers;
    friend struct TokenBindings;
    void step();
    double electrical_load_amps() const;
    FlightModel::Inputs flight_inputs() const;
    void trim_for_cruise();
    void settle_engines(double seconds);
    double lever_for_rpm(double rpm) const;

    Config config_;
    Cockpit cockpit_;
    Electrics electrics_;
    FuelSystem fuel_;
    std::shared_ptr<const Aircraft> aircraft_;
    Engine engines_[2];
    Gear gear_;
    Flaps flaps_;
    FlightModel flight_;
    Instruments instruments_;
    Radios radios_;
    Autopilot autopilot_;
    Weather weather_;
    double suction_ = 0;  // inHg, derived each step
    double time_of_day_ = 0;

    bool paused_ = false;
    double time_scale_ = 1;
    double pending_steps_ = 0;
    uint64_t steps_ = 0;
};

}  // namespace sim
