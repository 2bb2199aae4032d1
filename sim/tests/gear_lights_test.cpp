// The gear lamps with the simulation: a click on them works the gear lever, the red lamp shows the
// gear up with the throttles closed and in transit, the green lamp the gear down and locked; the
// door lamp lights while engine 1 stands still.
#include "panel_run.h"

namespace {

const std::string LIGHTS = "Korvan-Tessal-Gear-Door-Lights-v1s";
constexpr int kDoorLamp = 2, kGearLamp = 3;
constexpr int kGreen = 0, kDark = 1, kRed = 2;

TEST(GearLightsWithTheSimulation, GearLoweredTurnsTheLampGreen) {
    PanelRun run(sim::Situation::cruise);
    run.script("load " + LIGHTS + "\nframe\n");
    EXPECT_EQ(run.picture(LIGHTS, kGearLamp), kDark) << "gear up at cruise power";
    run.script("event 0x1011c 0\nevent 0x1011d 0\nframe\n");
    EXPECT_EQ(run.picture(LIGHTS, kGearLamp), kRed) << "gear up with the throttles closed";
    run.script(click(LIGHTS, 100, 100));
    run.seconds(3);
    EXPECT_EQ(run.picture(LIGHTS, kGearLamp), kRed) << "in transit";
    run.seconds(10);
    EXPECT_EQ(run.token(0x14c), 16383);
    EXPECT_EQ(run.picture(LIGHTS, kGearLamp), kGreen);
}

TEST(GearLightsWithTheSimulation, DoorLampLitWhileEngineOneStands) {
    {
        // One host drives modules at a time: this run ends before the next begins.
        PanelRun run(sim::Situation::cold_and_dark);
        run.script("load " + LIGHTS + "\nframe\n");
        EXPECT_EQ(run.picture(LIGHTS, kDoorLamp), 0) << "lit";
        EXPECT_EQ(run.picture(LIGHTS, kGearLamp), kGreen) << "parked with the gear down";
    }
    PanelRun ready(sim::Situation::ready_for_takeoff);
    ready.script("load " + LIGHTS + "\nframe\n");
    EXPECT_EQ(ready.picture(LIGHTS, kDoorLamp), 1) << "dark while engine 1 turns";
}

}  // namespace
