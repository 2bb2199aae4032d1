// The simulation as the host's data source, driven through the real modules: the clicks a pilot
// makes on the panel reach the aircraft, and the aircraft moves the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "gauges/engine/dials/engine_dials_art.h"
#include "panel_run.h"
#include "units.h"

namespace {

const std::string CAPTAIN = "Korvan-Tessal-Captains-Overhead-2k-v1s";
const std::string DME = "Korvan-Tessal-DME-2k-v1s-BETA4";
const std::string SELECTOR = "Korvan-Tessal-Fuel-Tank-Selector-2k-v1s";
const std::string FUEL_QUANTITY = "Korvan-Tessal-Fuel-Quantity-2k-v1s";
const std::string QUADRANT = "Korvan-Tessal-Quadrant-2k-v1s";
const std::string ENGINE_SET = "Korvan-Tessal-Engine-Set-2k-v1s";
const std::string MAIN_SWITCH = "ASTRANE.PILOT.AP.SWITCH";
const std::string VOR = "Korvan-Tessal-VOR2-2k-v1s";
const std::string ADF = "Korvan-Tessal-ADF-2k-v1s";

std::string overhead(int x, int y) { return click(CAPTAIN, x, y); }

// In cruise each engine dial points at the figure printed for the engine's true value. Where a
// figure lies is found from the dial itself: the pointer's angle when the token is set to each of
// the two neighbouring rows' readings, interpolated by the printed values as the face's marks are.
TEST(SimPanel, EngineDialsPointAtTheEnginesTrueValues) {
    struct Dial {
        const char* name;
        int element;
        uint32_t token;
        std::span<const engine_dials::DialRow> rows;
        double (*value)(const sim::Engine::Outputs&);
    };
    const Dial dials[] = {
        {"tachometer, hundreds", 11, 0x88, engine_dials::RPM_ROWS, [](const sim::Engine::Outputs& o) { return o.rpm / 100; }},
        {"manifold pressure", 14, 0x98, engine_dials::MANIFOLD_ROWS, [](const sim::Engine::Outputs& o) { return o.manifold_inhg; }},
        {"oil pressure", 22, 0x94, engine_dials::OIL_PRESSURE_1_ROWS, [](const sim::Engine::Outputs& o) { return o.oil_pressure_psi; }},
        {"cylinder head", 25, 0x90, engine_dials::CYLINDER_HEAD_1_ROWS, [](const sim::Engine::Outputs& o) { return o.cylinder_head_c; }},
        {"oil temperature", 28, 0x93, engine_dials::OIL_TEMP_1_ROWS, [](const sim::Engine::Outputs& o) { return o.oil_temperature_c; }},
    };
    PanelRun run(sim::Situation::cruise);
    run.script("load " + ENGINE_SET + "\n");
    run.seconds(2);
    const sim::Engine::Outputs engine = run.simulation().engine(0).outputs();
    std::vector<double> shown;
    for (const Dial& d : dials) shown.push_back(run.element(ENGINE_SET, d.element).target);
    auto angle_at = [&](const Dial& d, double reading) {
        run.script("set " + std::to_string(d.token) + " " + std::to_string(reading / 0.146484375) + "\nframe\n");
        return run.element(ENGINE_SET, d.element).target;
    };
    for (size_t i = 0; i < std::size(dials); ++i) {
        const Dial& d = dials[i];
        const double value = d.value(engine);
        size_t r = 0;
        while (r + 2 < d.rows.size() && (value - d.rows[r].printed) * (value - d.rows[r + 1].printed) > 0) ++r;
        const auto &a = d.rows[r], &b = d.rows[r + 1];
        ASSERT_LE((value - a.printed) * (value - b.printed), 0) << d.name << ": " << value << " lies off the scale";
        const double from = angle_at(d, a.reading), to = angle_at(d, b.reading);
        const double expected = from + std::remainder(to - from, 360.0) * (value - a.printed) / (b.printed - a.printed);
        EXPECT_NEAR(std::remainder(shown[i] - expected, 360.0), 0, 0.5) << d.name << " at " << value;
    }
}

// Cold and dark to both engines idling, by the overhead's switches alone: battery, fuel pumps,
// magnetos to BOTH, then PRIME, START and VIB to each side in turn.
TEST(SimPanel, EngineStartFromColdAndDarkByTheOverhead) {
    PanelRun run(sim::Situation::cold_and_dark);
    run.script("load " + CAPTAIN + "\nframe\n");
    EXPECT_EQ(run.token(0x88), 0);
    run.script(overhead(160, 30) + "frame\n");  // BATT
    EXPECT_EQ(run.token(0x16c), 1);
    EXPECT_EQ(run.picture(CAPTAIN, 29), 1) << "the BATT picture follows the aircraft";
    run.script(overhead(972, 20) + overhead(997, 20));  // FUEL PUMPS LEFT and RIGHT
    run.script(overhead(670, 40) + overhead(670, 40) + overhead(670, 40) + overhead(790, 40) + overhead(790, 40) + overhead(790, 40) +
               "frame\n");  // both magnetos forward to BOTH
    EXPECT_EQ(run.token(0x84), 3);
    EXPECT_EQ(run.token(0xa7), 3);
    EXPECT_EQ(run.picture(CAPTAIN, 15), 3);

    run.script(overhead(885, 10) + overhead(912, 10) + overhead(942, 10));  // PRIME, START, VIB up: the left engine
    run.seconds(3);
    EXPECT_GT(run.token(0x88), 0) << "the starter turns the left engine";
    EXPECT_EQ(run.token(0xab), 0);
    run.seconds(10);
    EXPECT_TRUE(run.simulation().engine(0).outputs().running);
    run.script(overhead(885, 50) + overhead(912, 50) + overhead(942, 50));  // PRIME, START, VIB down: the right engine
    run.seconds(15);
    run.script(overhead(885, 32) + overhead(912, 32) + overhead(942, 32));  // all three back to the centre
    run.seconds(15);
    for (int e = 0; e < 2; ++e) {
        const auto& engine = run.simulation().engine(e).outputs();
        EXPECT_TRUE(engine.running) << "engine " << e;
        EXPECT_NEAR(engine.rpm, 750, 150) << "engine " << e << " idles";
        EXPECT_GT(engine.oil_pressure_psi, 25) << "engine " << e;
    }
    EXPECT_GT(run.token(0x94) * 0.146484375, 625);  // oil pressure dial above 25 psi
    EXPECT_GT(run.token(0x161), 3);                  // the vacuum pumps turn
    EXPECT_LT(run.token(0x98) * 0.146484375, 2250);  // idle manifold below the outside pressure

    // The master bar cuts both: the levers jump to OFF and the engines run down.
    run.script(overhead(736, 30));
    run.seconds(20);
    EXPECT_EQ(run.token(0x84), 0);
    EXPECT_EQ(run.token(0x88), 0);
    EXPECT_EQ(run.token(0xab), 0);
}

// Without the battery the VIB switch sends nothing, and a start spot's event finds no power.
TEST(SimPanel, NoStartWithoutTheBattery) {
    PanelRun run(sim::Situation::cold_and_dark);
    run.script("load " + CAPTAIN + "\nframe\n" + overhead(972, 20) + overhead(670, 40) + overhead(670, 40) + overhead(670, 40) +
               overhead(885, 10) + overhead(912, 10) + overhead(942, 10) + overhead(710, 15));
    run.seconds(10);
    EXPECT_EQ(run.token(0x88), 0);
}

// A scenario's held token overrides the aircraft until released; a held lever moves the aircraft's lever.
TEST(SimPanel, HeldTokensWinUntilReleased) {
    PanelRun run(sim::Situation::ready_for_takeoff);
    run.script("set 0x4e 7\nset 0x80 16384\nframe 36\n");
    EXPECT_EQ(run.token(0x4e), 7);
    EXPECT_GT(run.simulation().engine(0).outputs().rpm, 1500) << "the held throttle opens the engine from its idle (about 670 rpm)";
    run.script("release 0x4e\nrelease 0x80\nframe\n");
    EXPECT_NEAR(run.token(0x4e), 11, 3);  // tail down on its tailwheel
    EXPECT_EQ(run.token(0x80), 16384);  // the lever stays where the hold left it
    // A non-finite hold reaches the gauges but never the aircraft.
    run.script("set 0x80 nan\nset 0x4e inf\nframe 18\nrelease 0x80\nrelease 0x4e\nframe\n");
    EXPECT_EQ(run.token(0x80), 16384);
    EXPECT_TRUE(std::isfinite(run.token(0x4e)));
    EXPECT_GT(run.simulation().engine(0).outputs().rpm, 2000);
}

// The DME's drums count down as the aircraft flies towards the home VOR/DME, without the red bars.
TEST(SimPanel, DmeDrumsCountDownTowardsTheStation) {
    PanelRun run(sim::Situation::cruise);
    run.script("load " + DME + "\nframe 18\n");
    auto miles = [&] {  // tens, units and hundredths drums of the NAUT. MILES window (day copies)
        return run.element(DME, 8).y_reading * 10 + run.element(DME, 10).y_reading + run.element(DME, 12).y_reading / 100;
    };
    double first = miles();
    EXPECT_NEAR(first, 25, 1);
    EXPECT_EQ(run.picture(DME, 22), -1) << "no red bar over a valid distance";
    int bearing = int(run.element(DME, 2).y_reading * 100 + run.element(DME, 4).y_reading * 10 + run.element(DME, 6).y_reading);
    EXPECT_NEAR(bearing, 90, 3);
    double previous = first;
    for (int minute = 0; minute < 3; ++minute) {
        run.seconds(60);
        EXPECT_LT(miles(), previous - 2) << "minute " << minute;
        previous = miles();
    }
}

// The tank selector's clicks choose the tank the engines draw from; the fuel gauge, turned to that
// tank, falls while another tank's reading stands still.
TEST(SimPanel, FuelFallsFromTheSelectedTankOnly) {
    PanelRun run(sim::Situation::cruise);
    run.script("load " + SELECTOR + "\nload " + FUEL_QUANTITY + "\n" + click(SELECTOR, 45, 20) + "frame\n");
    EXPECT_EQ(run.token(0x133), 2) << "LEFT MAIN";
    EXPECT_EQ(run.picture(SELECTOR, 4), 0) << "the LEFT MAIN handle shows";
    double left_main = run.element(FUEL_QUANTITY, 2).reading;  // the gauge starts on the left main tank
    run.seconds(120);
    EXPECT_LT(run.element(FUEL_QUANTITY, 2).reading, left_main * 0.99);
    run.script(click(FUEL_QUANTITY, 180, 150) + "frame\n");  // the gauge's own knob to RIGHT MAIN
    double right_main = run.element(FUEL_QUANTITY, 2).reading;
    run.seconds(60);
    EXPECT_EQ(run.element(FUEL_QUANTITY, 2).reading, right_main);
}

// Dragging a mixture lever to the bottom of the quadrant is idle cut-off: that engine runs down
// while the other idles on, and the engine set's dials show it.
TEST(SimPanel, MixtureDraggedToCutOffStopsThatEngine) {
    PanelRun run(sim::Situation::ready_for_takeoff);
    run.script("load " + QUADRANT + "\nload " + ENGINE_SET + "\nframe 36\n");
    EXPECT_NEAR(run.element(ENGINE_SET, 10).reading, 700, 150) << "engine 1 tachometer at idle";
    run.script("drag " + QUADRANT + " 430 100 430 166\n");
    run.seconds(20);
    EXPECT_EQ(run.token(0x82), -4096);
    EXPECT_EQ(run.element(ENGINE_SET, 10).reading, 0) << "engine 1 stopped";
    EXPECT_NEAR(run.element(ENGINE_SET, 9).reading, 700, 150) << "engine 2 idles on";
}

// The main switch asks for engagement and the switch follows the aircraft's state.
TEST(SimPanel, MainSwitchEngagesAndDisengages) {
    PanelRun run(sim::Situation::cruise);
    run.script("load " + MAIN_SWITCH + "\nframe\n" + click(MAIN_SWITCH, 10, 10) + "frame\n");
    EXPECT_EQ(run.token(0x67), 1);
    EXPECT_EQ(run.picture(MAIN_SWITCH, 0), 1);
    run.script(click(MAIN_SWITCH, 10, 50) + "frame\n");
    EXPECT_EQ(run.token(0x67), 0);
    EXPECT_EQ(run.picture(MAIN_SWITCH, 0), 0);
}

// The VOR indicator on the home VOR: TO on course 090 with the bar a little left (the station lies
// half a mile north of the track); the OBS knob turned round to 270 shows FROM; a frequency without
// a station shows the NAV flag. The ADF points ahead at the NDB on the approach.
TEST(SimPanel, VorAndAdfAnswer) {
    constexpr int kFlag = 2, kBar = 3, kNeedle = 2;
    constexpr int kTo = 0, kNoSignal = 1, kFrom = 2;
    PanelRun run(sim::Situation::cruise);
    run.script("load " + VOR + "\nload " + ADF + "\nframe 18\n");
    EXPECT_EQ(run.picture(VOR, kFlag), kTo);
    EXPECT_LT(run.element(VOR, kBar).x_reading, 0);
    EXPECT_GT(run.element(VOR, kBar).x_reading, -2 * sim::kDeviationRawPerDeg);
    double needle = run.element(ADF, kNeedle).reading;
    EXPECT_LT(std::min(needle, 360 - needle), 3) << "the NDB straight ahead";
    run.script("hold " + VOR + " 60 260 180\nframe\n");
    EXPECT_EQ(run.token(0x36), 270);
    EXPECT_EQ(run.picture(VOR, kFlag), kFrom);
    run.script("event 0x1006c 0\nframe\n");  // NAV 2 to 112.90: nothing there
    EXPECT_EQ(run.picture(VOR, kFlag), kNoSignal);
}

}  // namespace
