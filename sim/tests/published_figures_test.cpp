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

// Throttles open, the tail raised at 60 knots, lift-off at 82 knots: the ground roll.
double ground_roll_ft() {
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
    return (s.flight().position.y - start) / kFeet;
}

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
    };
    const Row rows[] = {
        {"take-off power, bhp, each engine", 1200, takeoff_power_hp},
        {"ground roll, ft", 1500, ground_roll_ft},
        {"normal cruise at 6,000 ft, kt true", 155, cruise_true_airspeed_kt},
        {"normal cruise fuel flow, US gal/h, both engines", 95, cruise_fuel_flow_gph},
        {"gear extension, s", 12.5, gear_transit_s},
        {"fuel capacity, US gal", 822, fuel_capacity_gal},
        {"empty weight, lb", 16900, empty_weight_lb},
    };
    for (const Row& row : rows) {
        double measured = row.measure();
        EXPECT_NEAR(measured, row.published, 0.1 * row.published) << row.figure;
    }
}

}  // namespace
