// The type's published figures, each flown (or weighed) through the simulation and met within
// ten percent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "simulation.h"
#include "units.h"
#include "vec.h"

namespace {

using sim::kFeet;
using sim::kKnot;
using sim::Simulation;
using sim::Situation;

void send(Simulation& s, uint32_t id, int32_t value = 0) { s.receive({"", id, uint32_t(value), host::EventSource::script}); }
double gallons_per_hour(const Simulation& s) {
    return (s.engine(0).outputs().fuel_flow_kg_s + s.engine(1).outputs().fuel_flow_kg_s) * 3600 / (sim::kFuelDensity * sim::kGallon);
}

// Full throttle and fine pitch on the brakes: the engines at their take-off rating.
double takeoff_power_hp() {
    Simulation s(Situation::ready_for_takeoff);
    s.set_pilot_controls({0, 0, 0, 1});
    send(s, 0x1011c, 16384);
    send(s, 0x1011d, 16384);
    s.advance(15);
    return s.engine(0).outputs().power_w / sim::kHorsepower;
}

// Throttles open, the tail raised at 60 knots, the take-off attitude at 82 knots: the ground roll,
// and the indicated airspeed at which the wheels leave the ground.
struct Takeoff {
    double ground_roll_ft, liftoff_kt;
};
Takeoff takeoff() {
    Simulation s(Situation::ready_for_takeoff);
    send(s, 0x1011c, 16384);
    send(s, 0x1011d, 16384);
    const double start = s.flight().position.y;
    while (s.flight().outputs().on_ground && s.elapsed() < 90) {
        const auto& o = s.flight().outputs();
        double knots = o.indicated_airspeed / kKnot;
        double pitch_target = knots < 60 ? 11 : knots < 82 ? 3 : 9;
        double elevator = std::clamp(0.1 * (pitch_target - o.pitch_deg) - 0.1 * s.flight().rates.y / sim::kDeg, -1.0, 1.0);
        double rudder = std::clamp(0.1 * sim::wrap_180(90 - o.heading_deg) - 0.5 * s.flight().rates.z / sim::kDeg, -1.0, 1.0);
        double aileron = std::clamp(-0.04 * o.bank_deg, -1.0, 1.0);
        s.set_pilot_controls({knots < 60 ? 0.0 : elevator, aileron, rudder, 0});
        s.advance(1.0 / 18);
    }
    return {(s.flight().position.y - start) / kFeet, s.flight().outputs().indicated_airspeed / kKnot};
}

// A test pilot's hands: the pitch that holds an indicated airspeed, wings level (or banked a little
// towards a live engine), and the heading held with the rudder.
struct Pilot {
    Simulation& s;
    double base_pitch = 2;
    void fly(double knots_target, double bank_target = 0, double heading_target = 90) {
        const auto& o = s.flight().outputs();
        double knots = o.indicated_airspeed / kKnot;
        base_pitch = std::clamp(base_pitch + 0.02 * (knots - knots_target) / 18, -10.0, 20.0);
        double pitch_target = std::clamp(base_pitch + 0.5 * (knots - knots_target), -10.0, 20.0);
        double elevator = std::clamp(0.1 * (pitch_target - o.pitch_deg) - 0.1 * s.flight().rates.y / sim::kDeg, -1.0, 1.0);
        double aileron = std::clamp(0.04 * (bank_target - o.bank_deg) - 0.02 * s.flight().rates.x / sim::kDeg, -1.0, 1.0);
        double rudder = std::clamp(0.2 * sim::wrap_180(heading_target - o.heading_deg) - 1.0 * s.flight().rates.z / sim::kDeg, -1.0, 1.0);
        s.set_pilot_controls({elevator, aileron, rudder, 0, 0});
        s.advance(1.0 / 18);
    }
    double climb_fpm(double knots, double seconds, double bank = 0) {
        for (int i = 0; i < 60 * 18; ++i) fly(knots, bank);  // settle
        double start = s.flight().outputs().altitude_m, t = s.elapsed();
        for (int i = 0; i < int(seconds * 18); ++i) fly(knots, bank);
        return (s.flight().outputs().altitude_m - start) / kFeet / ((s.elapsed() - t) / 60);
    }
};

// Maximum except take-off power (42 inHg, 2,550 rpm) at 110 knots, gear up, from low altitude.
double climb_rate_fpm() {
    Simulation s(Situation::cruise);
    Pilot pilot{s};
    for (uint32_t id : {0x10183u, 0x10184u}) send(s, id, int32_t(std::round((2550 / 1.7778 - 675) / (1519 - 675) * 16384)));
    for (uint32_t id : {0x1017fu, 0x10180u}) send(s, id, 10000);  // auto rich
    for (uint32_t id : {0x1011cu, 0x1011du}) send(s, id, 15800);  // short of the stop: 42 inHg
    return pilot.climb_fpm(110, 60);
}

// Throttles closed, the nose raised to slow down a knot a second until the stall: clean, or with
// the gear down and the flaps at 45 degrees (lowered below their speed on the way).
double stall_kt(bool landing_configuration) {
    Simulation s(Situation::cruise);
    for (uint32_t id : {0x1011cu, 0x1011du}) send(s, id, 0);
    bool lowered = false;
    double lowest = 1e9;
    for (int i = 0; i < 180 * 18; ++i) {
        const auto& o = s.flight().outputs();
        double knots = o.indicated_airspeed / kKnot;
        lowest = std::min(lowest, knots);
        if (o.alpha_deg > 17 || std::fabs(o.bank_deg) > 30) break;  // the break
        if (landing_configuration && !lowered && knots < 120) {
            send(s, 0x10022);             // gear lever down
            for (int notch = 0; notch < 3; ++notch) send(s, 0x11001);  // the flap lever to 45 degrees
            lowered = true;
        }
        double target = std::max(40.0, 140 - s.elapsed());
        double pitch_target = std::clamp(o.pitch_deg + 0.3 * (knots - target), -10.0, 25.0);
        double elevator = std::clamp(0.1 * (pitch_target - o.pitch_deg) - 0.1 * s.flight().rates.y / sim::kDeg, -1.0, 1.0);
        double aileron = std::clamp(-0.04 * o.bank_deg - 0.02 * s.flight().rates.x / sim::kDeg, -1.0, 1.0);
        s.set_pilot_controls({elevator, aileron, 0, 0, 0});
        s.advance(1.0 / 18);
    }
    return lowest;
}

// The right engine cut and feathered (or left windmilling), the left at maximum except take-off
// power, at 95 knots with the wings banked a little towards the live engine.
double single_engine_climb_fpm(bool feathered) {
    Simulation s(Situation::cruise);
    Pilot pilot{s};
    send(s, 0x10183, int32_t(std::round((2550 / 1.7778 - 675) / (1519 - 675) * 16384)));
    send(s, 0x1017f, 10000);
    send(s, 0x1011c, 15800);
    send(s, 0x10180, -4096);  // right mixture to cut-off
    if (feathered) send(s, 0x101dc);
    return pilot.climb_fpm(95, 60, -3);
}
double windmilling_cost_fpm() { return single_engine_climb_fpm(true) - single_engine_climb_fpm(false); }

double cruise_true_airspeed_kt() {
    Simulation s(Situation::cruise);
    s.advance(30);
    return s.flight().outputs().true_airspeed / kKnot;
}

double cruise_fuel_flow_gph() {
    Simulation s(Situation::cruise);
    s.advance(30);
    return gallons_per_hour(s);
}

double gear_transit_s() {
    Simulation s(Situation::cruise);
    send(s, 0x10022);
    double t = 0;
    while (s.token_value(0x14c) < sim::kGearDownRaw && t < 60) s.advance(0.1), t += 0.1;
    return t;
}

double fuel_capacity_gal() {
    Simulation s(Situation::cold_and_dark);
    double total = 0;
    for (double c : s.fuel().capacity_gal) total += c;
    return total;
}

double empty_weight_lb() {
    Simulation s(Situation::cold_and_dark);
    const auto& a = s.flight().aircraft();
    return a.empty_mass / sim::kPound;
}

TEST(PublishedFigures, EachIsMetWithinTenPercent) {
    struct Row {
        const char* figure;
        double published;
        std::function<double()> measure;
        bool at_least = false;  // the figure is a least value, not a value to meet
    };
    const Row rows[] = {
        {"take-off power, bhp, each engine", 1200, takeoff_power_hp},
        {"ground roll, ft", 1500, [] { return takeoff().ground_roll_ft; }},
        {"lift-off, kt", 82.5, [] { return takeoff().liftoff_kt; }},
        {"normal cruise at 6,000 ft, kt true", 155, cruise_true_airspeed_kt},
        {"normal cruise fuel flow, US gal/h, both engines", 95, cruise_fuel_flow_gph},
        {"climb at maximum except take-off power, 110 kt, ft/min", 1100, climb_rate_fpm},
        {"stall, power off, clean, kt", 74, [] { return stall_kt(false); }},
        {"stall, power off, 45 degrees of flap and the gear down, kt", 63.5, [] { return stall_kt(true); }},
        {"one engine feathered, 95 kt, climb ft/min", 250, [] { return single_engine_climb_fpm(true); }},
        {"windmilling's cost over feathered, ft/min (at least)", 150, windmilling_cost_fpm, true},
        {"gear extension, s", 12.5, gear_transit_s},
        {"fuel capacity, US gal", 822, fuel_capacity_gal},
        {"empty weight, lb", 16900, empty_weight_lb},
    };
    for (const Row& row : rows) {
        double measured = row.measure();
        if (row.at_least)
            EXPECT_GE(measured, 0.9 * row.published) << row.figure;
        else
            EXPECT_NEAR(measured, row.published, 0.1 * row.published) << row.figure;
    }
}

}  // namespace
