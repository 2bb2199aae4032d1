// The magnetic compass, flown: the simulation turns and accelerates the aircraft, the compass's
// heading token carries the errors of a pendulous card in the earth's dipping field, and the
// cockpit's compass module slides its card by that heading. Each test keeps a trace of the true,
// gyro and compass headings, printed when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "panel_run.h"
#include "vec.h"

namespace {

const std::string COMPASS = "Tessal-Cockpit-Compass";
constexpr uint32_t COMPASS_HEADING = 0x53, GYRO_HEADING = 0x54;
constexpr int DAY_CARD = 2;  // the compass module's day card element

struct Flight {
    PanelRun run{sim::Situation::cruise};
    std::ostringstream trace;
    double pitch0;

    Flight() {
        run.script("load " + COMPASS + "\nframe\n");
        pitch0 = run.simulation().flight().outputs().pitch_deg;
    }
    double heading() const { return const_cast<PanelRun&>(run).simulation().flight().outputs().heading_deg; }
    double compass() { return run.token(COMPASS_HEADING); }
    // One frame holding the bank (degrees, right positive) and the cruise pitch with the controls.
    void frame(double bank) {
        const auto& air = run.simulation().flight().outputs();
        const double roll_rate = run.simulation().flight().rates.x / sim::kDeg;
        sim::PilotControls c;
        c.aileron = std::clamp(0.04 * (bank - air.bank_deg) - 0.03 * roll_rate, -1.0, 1.0);
        c.elevator = std::clamp(0.15 * (pitch0 + 1.0 - air.pitch_deg), -1.0, 1.0);
        run.simulation().set_pilot_controls(c);
        run.script("frame\n");
        trace << heading() << " gyro " << run.token(GYRO_HEADING) << " compass " << compass() << " bank " << air.bank_deg
              << "\n";
    }
};

double turn_between(double from, double to) { return sim::wrap_180(to - from); }

// Level flight east: the card reads the heading, and the module's card stands at 360 - heading.
TEST(CompassErrors, StraightAndLevelReadsTheHeading) {
    Flight f;
    for (int i = 0; i < 36; ++i) f.frame(0);
    EXPECT_NEAR(turn_between(f.heading(), f.compass()), 0, 1.5) << f.trace.str();  // the trimmed start settles
    EXPECT_NEAR(f.run.element(COMPASS, DAY_CARD).x_reading, 360 - f.compass(), 1e-9);
}

// A left turn from east at 20 degrees of bank: passing north the card lags the turn (it still
// shows a heading east of north), passing south it leads (it already shows one east of south),
// passing west it reads about right. The gyro has no such error.
TEST(CompassErrors, NortherlyTurningError) {
    Flight f;
    double lag_at_north = NAN, lead_at_south = NAN, error_at_west = NAN;
    double previous = f.heading();
    for (int i = 0; i < 18 * 150 && std::isnan(lead_at_south); ++i) {
        f.frame(-20);
        const double now = f.heading();
        auto crossed = [&](double h) { return turn_between(h, previous) > 0 && turn_between(h, now) <= 0; };
        if (crossed(0)) {
            lag_at_north = turn_between(now, f.compass());
            EXPECT_NEAR(turn_between(now, f.run.token(GYRO_HEADING)), 0, 2) << "the gyro has no turning error";
        }
        if (crossed(270)) error_at_west = turn_between(now, f.compass());
        if (crossed(180)) lead_at_south = turn_between(now, f.compass());
        previous = now;
    }
    ASSERT_FALSE(std::isnan(lead_at_south)) << "the turn never reached south\n" << f.trace.str();
    RecordProperty("lag_at_north", std::to_string(lag_at_north));
    RecordProperty("lead_at_south", std::to_string(lead_at_south));
    RecordProperty("error_at_west", std::to_string(error_at_west));
    // Turning left, a lag reads to the right of the heading (positive), a lead to the left.
    EXPECT_GT(lag_at_north, 15) << f.trace.str();
    EXPECT_LT(lag_at_north, 60);
    EXPECT_LT(lead_at_south, -15) << f.trace.str();
    EXPECT_GT(lead_at_south, -60);
    EXPECT_LT(std::fabs(error_at_west), 10) << f.trace.str();
}

// East, straight and level: closing the throttles swings the card towards south, opening them
// again (from the lower speed, where the engines pull harder against less drag) towards north.
TEST(CompassErrors, AccelerationErrorOnAnEastHeading) {
    Flight f;
    for (int i = 0; i < 18; ++i) f.frame(0);
    f.run.script("event 0x1011c 0\nevent 0x1011d 0\n");
    for (int i = 0; i < 72; ++i) f.frame(0);
    EXPECT_GT(turn_between(f.heading(), f.compass()), 2) << "slowing down: south of the heading\n" << f.trace.str();
    f.run.script("event 0x1011c 16384\nevent 0x1011d 16384\n");
    for (int i = 0; i < 54; ++i) f.frame(0);
    EXPECT_LT(turn_between(f.heading(), f.compass()), -2) << "speeding up: north of the heading\n" << f.trace.str();
}

}  // namespace
