// The wind and the seeded turbulence of a situation: a crosswind drifts the track, a headwind
// slows the ground speed, and the same seed flies the same gusts to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "simulation.h"
#include "units.h"
#include "vec.h"

namespace {

using sim::Simulation;
using sim::Situation;

sim::Config weather(const char* wind, const char* turbulence = "turbulence=0", const char* seed = "seed=1") {
    sim::Config config;
    for (const char* option : {wind, turbulence, seed}) EXPECT_EQ(sim::apply_option(option, config), "") << option;
    return config;
}

// Cruise on 090, hands off for a minute, in a steady wind: the aircraft flies its heading in the
// moving air, so the ground velocity is the air's velocity plus the wind's (the wind triangle).
TEST(SimWeather, TheWindDriftsTheTrackAndChangesTheGroundSpeed) {
    struct Case {
        const char* wind;
        double from_deg, knots;
        double drift_sign;  // the track right (+) or left (-) of the heading, or on it (0)
    } cases[] = {
        {"wind=0/0", 0, 0, 0},
        {"wind=360/30", 0, 30, +1},  // from the left: drift to the right
        {"wind=180/30", 180, 30, -1},
        {"wind=90/30", 90, 30, 0},   // on the nose
        {"wind=270/30", 270, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wind);
        Simulation s(Situation::cruise, weather(c.wind));
        s.advance(60);
        const auto& o = s.flight().outputs();
        const double tas = o.true_airspeed / sim::kKnot;
        // North and east components, knots: the air's along the heading, the wind's towards where it blows.
        const double north = tas * std::cos(o.heading_deg * sim::kDeg) - c.knots * std::cos(c.from_deg * sim::kDeg);
        const double east = tas * std::sin(o.heading_deg * sim::kDeg) - c.knots * std::sin(c.from_deg * sim::kDeg);
        const double track = sim::wrap_360(std::atan2(s.flight().velocity.y, s.flight().velocity.x) / sim::kDeg);
        EXPECT_NEAR(o.heading_deg, 90, 1.5) << "the heading holds";
        EXPECT_NEAR(track, sim::wrap_360(std::atan2(east, north) / sim::kDeg), 0.3);
        EXPECT_NEAR(o.ground_speed / sim::kKnot, std::hypot(north, east), 0.3);
        if (c.drift_sign != 0) {
            EXPECT_GT(c.drift_sign * sim::wrap_180(track - o.heading_deg), 9) << "drift, degrees";
        }
        EXPECT_NEAR(s.token_value(0x4a), 6000, 60) << "trimmed in the moving air";
    }
}

// A minute of moderate turbulence, frame by frame: position, velocity, attitude and rates.
std::vector<double> turbulent_flight(const char* seed) {
    Simulation s(Situation::cruise, weather("wind=240/15", "turbulence=0.6", seed));
    std::vector<double> trace;
    for (int frame = 0; frame < 60 * 18; ++frame) {
        s.advance(1.0 / 18);
        const auto& f = s.flight();
        for (double v : {f.position.x, f.position.y, f.position.z, f.velocity.x, f.velocity.y, f.velocity.z, f.attitude.w,
                         f.attitude.x, f.attitude.y, f.attitude.z, f.rates.x, f.rates.y, f.rates.z})
            trace.push_back(v);
    }
    return trace;
}

TEST(SimWeather, TheSameSeedFliesTheSameGustsToTheBit) {
    const std::vector<double> a = turbulent_flight("seed=7"), b = turbulent_flight("seed=7"), c = turbulent_flight("seed=8");
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(double)), 0) << "same seed, same bytes";
    EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(double)), 0) << "another seed, other gusts";

    // The gusts are felt: the pitch rate moves, as it does not in calm air, and the aircraft flies on.
    Simulation calm(Situation::cruise), rough(Situation::cruise, weather("wind=0/0", "turbulence=0.6"));
    double calm_q = 0, rough_q = 0;
    for (int frame = 0; frame < 30 * 18; ++frame) {
        calm.advance(1.0 / 18), rough.advance(1.0 / 18);
        calm_q = std::max(calm_q, std::fabs(calm.flight().rates.y / sim::kDeg));
        rough_q = std::max(rough_q, std::fabs(rough.flight().rates.y / sim::kDeg));
    }
    EXPECT_LT(calm_q, 0.1);
    EXPECT_GT(rough_q, 0.5);
    EXPECT_LT(std::fabs(rough.flight().outputs().bank_deg), 45);
}

TEST(SimWeather, AnOptionOutOfItsRangeIsRefusedByName) {
    const char* bad[] = {"wind=370/10", "wind=90", "wind=90/-5", "wind=90/abc", "turbulence=2", "turbulence=", "seed=-1",
                         "seed=1x", "gusts=3"};
    for (const char* option : bad) {
        sim::Config config;
        const std::string fault = sim::apply_option(option, config);
        EXPECT_NE(fault.find(option), std::string::npos) << option << ": " << fault;
        EXPECT_EQ(config.weather.wind_kt, 0);
        EXPECT_EQ(config.weather.turbulence, 0);
        EXPECT_EQ(config.seed, 1u);
    }
}

}  // namespace
