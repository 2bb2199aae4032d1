// The autopilot control unit flying the simulation in closed loop: its own knobs set the heading,
// its engage knob engages, its servo law sends the commands every frame.
#include <cmath>

#include "panel_run.h"
#include "vec.h"

namespace {

const std::string UNIT = "Korvan-ASTRANE-VUVEDAD-2K-v1s";

TEST(AutopilotUnitLoop, TurnsToTheHeadingSettingHoldsItAndLetsGo) {
    for (int offset : {20, -20}) {
        PanelRun run(sim::Situation::cruise);
        // The RUD knob's halves step the heading setting; the engage knob's ON side engages.
        run.script("load " + UNIT + "\nframe\nhold " + UNIT + (offset > 0 ? " 300 43 " : " 255 43 ") +
                   std::to_string(std::abs(offset)) + "\n" + click(UNIT, 588, 370) + "frame\n");
        double target = 90 + offset;
        ASSERT_EQ(run.token(0x6b), target);
        ASSERT_EQ(run.token(0x67), 1);
        run.seconds(90);
        EXPECT_NEAR(sim::wrap_180(run.token(0x54) - target), 0, 3) << "turned, offset " << offset;
        double worst_heading = 0, worst_pitch = 0;
        for (int i = 0; i < 120; ++i) {
            run.seconds(1);
            worst_heading = std::max(worst_heading, std::fabs(sim::wrap_180(run.token(0x54) - target)));
            worst_pitch = std::max(worst_pitch, std::fabs(run.token(0x4e)));
        }
        EXPECT_LT(worst_heading, 3) << "held the heading, offset " << offset;
        EXPECT_LT(worst_pitch, 1.5) << "held the pitch, offset " << offset;

        // The OFF side: the unit sends its zero commands and the aircraft flies on hands off.
        run.script(click(UNIT, 640, 370) + "frame\n");
        EXPECT_EQ(run.token(0x67), 0);
        double altitude = run.token(0x4a);
        run.seconds(90);
        EXPECT_FALSE(run.simulation().flight().outputs().on_ground);
        EXPECT_LT(std::fabs(run.token(0x4e)), 10);
        EXPECT_LT(std::fabs(run.token(0x50)), 30);
        EXPECT_NEAR(run.token(0x4a), altitude, 1000);
        for (double c : run.simulation().cockpit().commands) EXPECT_EQ(c, 0);
    }
}

// The AIL knob's L side banks the aircraft left, as its legend says, and R right: the bank setting
// (half degrees, L adding) is held by the servo law against the panel's bank, which is positive
// with the left wing down, and the aircraft turns that way.
TEST(AutopilotUnitLoop, AileronKnobBanksAndTurnsTheWayItsLegendSays) {
    struct Case {
        const char* side;
        int x;
        double bank_sign;
    } cases[] = {{"L", 350, +1}, {"R", 385, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("AIL ") + c.side);
        PanelRun run(sim::Situation::cruise);
        run.script("load " + UNIT + "\nframe\n" + click(UNIT, 588, 370) + "hold " + UNIT + " " + std::to_string(c.x) +
                   " 40 20\nframe\n");
        ASSERT_EQ(run.token(0x67), 1);
        double heading = run.token(0x54);
        run.seconds(30);
        EXPECT_NEAR(run.token(0x50), c.bank_sign * 10, 3) << "the set bank, 20 half degrees";
        double turned = sim::wrap_180(run.token(0x54) - heading);  // positive: to the right
        EXPECT_LT(turned * c.bank_sign, -20) << "turned " << turned << " degrees";
    }
}

}  // namespace
