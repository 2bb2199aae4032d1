// A whole circuit flown by a simple test pilot: engines running on the runway, take-off, gear up,
// a left-hand circuit at 1500 ft with the autopilot holding the downwind heading, the VOR and the
// DME answering, gear down, a three-degree approach, flare, touchdown and stop on the runway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "simulation.h"
#include "units.h"
#include "vec.h"

namespace {

using sim::kDeg;
using sim::kFeet;
using sim::kKnot;
using sim::kNauticalMile;
using sim::Simulation;

void send(Simulation& s, uint32_t id, int32_t value = 0) { s.receive({"", id, uint32_t(value), host::EventSource::script}); }

// Flies one frame towards a track (a line through a point, in a direction), an altitude or a
// glide path, and an airspeed, as a pilot would with wheel, pedals and throttles.
struct TestPilot {
    Simulation& s;
    double throttle = 0;

    double north() const { return s.flight().position.x; }
    double east() const { return s.flight().position.y; }
    double height_ft() const { return s.flight().outputs().height_m / kFeet; }
    double knots() const { return s.flight().outputs().indicated_airspeed / kKnot; }

    void fly(double track_deg, double line_north, double line_east, double pitch_target, double knots_target, bool hands = true) {
        const auto& o = s.flight().outputs();
        double across = -(north() - line_north) * std::sin(track_deg * kDeg) + (east() - line_east) * std::cos(track_deg * kDeg);
        double heading = track_deg - std::clamp(across * 0.05, -30.0, 30.0);  // intercept the line
        double bank_target = std::clamp(sim::wrap_180(heading - o.heading_deg) * 1.5, -25.0, 25.0);
        double aileron = std::clamp(0.04 * (bank_target - o.bank_deg) - 0.02 * s.flight().rates.x / kDeg, -1.0, 1.0);
        double elevator = std::clamp(0.1 * (pitch_target - o.pitch_deg) - 0.1 * s.flight().rates.y / kDeg, -1.0, 1.0);
        throttle = std::clamp(throttle + 20 * (knots_target - knots()), 0.0, 16384.0);
        // On the ground the feet keep the tailwheel aircraft straight with the rudder.
        double rudder = o.on_ground ? std::clamp(0.1 * sim::wrap_180(heading - o.heading_deg) - 0.5 * s.flight().rates.z / kDeg, -1.0, 1.0) : 0.0;
        if (hands) s.set_pilot_controls({elevator, aileron, rudder, 0});
        else if (o.on_ground) s.set_pilot_controls({0, 0, rudder, 0});
        send(s, 0x1011c, int32_t(throttle));
        send(s, 0x1011d, int32_t(throttle));
        s.advance(1.0 / 18);
    }
    // The pitch that holds an altitude (or a glide path's height) at the climb or descent it asks for.
    double pitch_for(double height_target_ft, double base_pitch) const {
        double vs = s.flight().outputs().vertical_speed / kFeet * 60;
        return std::clamp(base_pitch + 0.01 * (height_target_ft - height_ft()) - 0.002 * vs, -6.0, 10.0);
    }
};

TEST(SimCircuit, TakeOffCircuitAndLandingWithTheInstrumentsAnswering) {
    Simulation s(sim::Situation::ready_for_takeoff);
    TestPilot pilot{s};
    const double touchdown_east = -600;  // 300 m past the threshold of runway 09

    // Take-off roll and rotation at 85 knots.
    pilot.throttle = 16384;
    send(s, 0x100aa, 4000);  // take-off trim
    while (pilot.knots() < 85) {
        pilot.fly(90, 0, 0, 0, 200, false);
        ASSERT_LT(s.elapsed(), 60);
    }
    EXPECT_LT(std::fabs(pilot.north()), 5) << "rolled along the centre line";
    while (pilot.height_ft() < 400) pilot.fly(90, 0, 0, 8, 200);
    send(s, 0x10022);  // gear up
    EXPECT_GT(s.token_value(0x41), 0) << "the VSI shows the climb";

    // Upwind to two miles, then round to the downwind leg a mile and a half north, at 1500 ft.
    while (pilot.east() < 2 * kNauticalMile) pilot.fly(90, 0, 0, pilot.pitch_for(1500, 3), 130);
    EXPECT_EQ(s.token_value(0x14c), 0) << "gear up";
    while (std::fabs(sim::wrap_180(s.flight().outputs().heading_deg - 270)) > 5 || std::fabs(pilot.north() - 1.5 * kNauticalMile) > 300) {
        pilot.fly(270, 1.5 * kNauticalMile, 0, pilot.pitch_for(1500, 2), 130);
        ASSERT_LT(s.elapsed(), 600);
    }
    EXPECT_NEAR(s.token_value(0x4a) - Simulation::kFieldElevationFt, 1500, 250) << "the altimeter";
    EXPECT_NEAR(s.token_value(0x53), 270, 20) << "the compass, still swinging after the turn";

    // The autopilot holds the downwind heading: its servo law's commands, sent as the unit sends them.
    s.set_pilot_controls({});
    send(s, 0x10100, 1);
    for (int i = 0; i < 180; ++i) send(s, 0x10158);  // heading setting from 090 round to 270
    ASSERT_EQ(s.token_value(0x6b), 270);
    double integral = 0;
    for (int i = 0; i < 45 * 18; ++i) {
        double e = std::clamp(sim::wrap_180(s.token_value(0x54) - 270), -5.0, 5.0);
        double supply = std::max(s.token_value(0x94), s.token_value(0xb7)) * 55.0 / 16384 / 42, suction = s.token_value(0x161) * 0.2;
        double p = std::clamp(s.token_value(0x4e) - 2, -3.0, 3.0);  // pitch setting -4: two degrees up
        integral = std::clamp(integral + p, -100.0, 100.0);
        double b = std::clamp(s.token_value(0x50), -3.0, 3.0);
        send(s, 0x100a0, int32_t(std::clamp(e * -1000 * 24 * suction * supply * 0.125, -16384.0, 16384.0)));
        send(s, 0x1009f, int32_t(std::clamp(b * 1000 * 24 * suction * supply * 0.125, -16384.0, 16384.0)));
        send(s, 0x1009e, int32_t(std::clamp((25 * integral + 1000 * p) * 24 * suction * supply * 0.125, -16384.0, 16384.0)));
        pilot.fly(270, 1.5 * kNauticalMile, 0, 0, 130, false);
    }
    EXPECT_NEAR(sim::wrap_180(s.token_value(0x54) - 270), 0, 3) << "the autopilot held the heading";
    EXPECT_NEAR(s.token_value(0x4e), 2, 1) << "and the pitch";
    send(s, 0x100ff, 1);
    for (uint32_t id : {0x100a0u, 0x1009fu, 0x1009eu}) send(s, id, 0);

    // The radios: NAV 1 and its DME on the home VOR/DME, NAV 2 on the same station with the OBS at 090.
    EXPECT_EQ(s.token_value(0x1a), 1);
    EXPECT_NEAR(s.token_value(0x1f), 1.1, 0.8) << "the DME: the station lies about a mile south";
    EXPECT_GE(s.token_value(0x31), 10);
    EXPECT_NE(s.token_value(0x34), 0) << "the VOR has a signal";

    // Downwind to three miles past the field with the gear coming down, then round onto final.
    send(s, 0x10022);
    while (pilot.east() > -3 * kNauticalMile) pilot.fly(270, 1.5 * kNauticalMile, 0, pilot.pitch_for(1500, 2), 115);
    EXPECT_EQ(s.token_value(0x14c), sim::kGearDownRaw) << "gear down and locked";
    auto glide_height_ft = [&] { return std::max(0.0, (touchdown_east - pilot.east()) * std::tan(3 * kDeg) / kFeet); };
    while (std::fabs(sim::wrap_180(s.flight().outputs().heading_deg - 90)) > 5 || std::fabs(pilot.north()) > 60) {
        pilot.fly(90, 0, 0, pilot.pitch_for(std::min(1500.0, glide_height_ft()), 2), 110);
        ASSERT_LT(s.elapsed(), 1500);
    }
    while (pilot.height_ft() > 40) {
        pilot.fly(90, 0, 0, pilot.pitch_for(glide_height_ft(), 0), 100);
        ASSERT_LT(s.elapsed(), 1800);
    }
    // Flare, throttles closed, and down.
    double touchdown_vs = 0;
    while (!s.flight().outputs().on_ground) {
        touchdown_vs = s.flight().outputs().vertical_speed / kFeet * 60;
        pilot.fly(90, 0, 0, 5, 0);
        ASSERT_LT(s.elapsed(), 1900);
    }
    EXPECT_GT(touchdown_vs, -700) << "a landing, not an arrival";
    EXPECT_NEAR(pilot.north(), 0, 30) << "on the runway";
    EXPECT_GT(pilot.east(), -900);
    EXPECT_LT(pilot.east(), 900);
    for (int i = 0; i < 60 * 18 && s.flight().outputs().ground_speed > 0.5; ++i) {
        s.set_pilot_controls({0, 0, 0, 1, 1});  // brakes
        send(s, 0x1011c, 0);
        send(s, 0x1011d, 0);
        s.advance(1.0 / 18);
    }
    EXPECT_LT(s.flight().outputs().ground_speed, 0.5) << "stopped";
    EXPECT_LT(pilot.east(), 1200) << "within the runway and its overrun";
    EXPECT_NEAR(s.token_value(0x50), 0, 2) << "on its wheels";
    EXPECT_NEAR(s.token_value(0x49) - s.token_value(0x02) / 256, 0, 0.3) << "the radio altimeter at zero";
}

}  // namespace
