// The simulation as the host's data source, driven through the real modules: the clicks a pilot
// makes on the panel reach the aircraft, and the aircraft moves the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "host.h"
#include "platform.h"
#include "scenario.h"
#include "simulation.h"
#include "trace.h"

namespace {

const std::string CAPTAIN = "Korvan-Tessal-Captains-Overhead-2k-v1s";

class PanelRun {
public:
    explicit PanelRun(sim::Situation situation) : simulation_(situation), host_(GAUGE_MODULE_DIR), trace_(trace_text_) {
        platform_begin_session();
        host_.attach(&simulation_);
    }
    ~PanelRun() { host_.attach(nullptr); }

    void script(const std::string& lines) {
        host::Scenario scenario(host_, trace_);
        std::istringstream in(lines);
        ASSERT_EQ(scenario.run(in), 0) << trace_text_.str();
    }
    void seconds(double s) { script("frame " + std::to_string(int(s * 18)) + "\n"); }
    double token(uint32_t id) { return host_.tokens().number(id); }
    int32_t picture(const std::string& gauge, int element) { return host_.find(gauge)->elements.at(element)->picture; }
    sim::Simulation& simulation() { return simulation_; }

private:
    sim::Simulation simulation_;  // before the host, which lets go of it first
    host::Host host_;
    std::ostringstream trace_text_;
    host::Trace trace_;
};

std::string click(int x, int y) { return "click " + CAPTAIN + " " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// Cold and dark to both engines idling, by the overhead's switches alone: battery, fuel pumps,
// magnetos to BOTH, then PRIME, START and VIB to each side in turn.
TEST(SimPanel, EngineStartFromColdAndDarkByTheOverhead) {
    PanelRun run(sim::Situation::cold_and_dark);
    run.script("load " + CAPTAIN + "\nframe\n");
    EXPECT_EQ(run.token(0x88), 0);
    run.script(click(160, 30) + "frame\n");  // BATT
    EXPECT_EQ(run.token(0x16c), 1);
    EXPECT_EQ(run.picture(CAPTAIN, 29), 1) << "the BATT picture follows the aircraft";
    run.script(click(972, 20) + click(997, 20));  // FUEL PUMPS LEFT and RIGHT
    run.script(click(670, 40) + click(670, 40) + click(670, 40) + click(790, 40) + click(790, 40) + click(790, 40) +
               "frame\n");  // both magnetos forward to BOTH
    EXPECT_EQ(run.token(0x84), 3);
    EXPECT_EQ(run.token(0xa7), 3);
    EXPECT_EQ(run.picture(CAPTAIN, 15), 3);

    run.script(click(885, 10) + click(912, 10) + click(942, 10));  // PRIME, START, VIB up: the left engine
    run.seconds(3);
    EXPECT_GT(run.token(0x88), 0) << "the starter turns the left engine";
    EXPECT_EQ(run.token(0xab), 0);
    run.seconds(10);
    EXPECT_TRUE(run.simulation().engine(0).outputs().running);
    run.script(click(885, 50) + click(912, 50) + click(942, 50));  // PRIME, START, VIB down: the right engine
    run.seconds(15);
    run.script(click(885, 32) + click(912, 32) + click(942, 32));  // all three back to the centre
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
    run.script(click(736, 30));
    run.seconds(20);
    EXPECT_EQ(run.token(0x84), 0);
    EXPECT_EQ(run.token(0x88), 0);
    EXPECT_EQ(run.token(0xab), 0);
}

// Without the battery the VIB switch sends nothing, and a start spot's event finds no power.
TEST(SimPanel, NoStartWithoutTheBattery) {
    PanelRun run(sim::Situation::cold_and_dark);
    run.script("load " + CAPTAIN + "\nframe\n" + click(972, 20) + click(670, 40) + click(670, 40) + click(670, 40) +
               click(885, 10) + click(912, 10) + click(942, 10) + click(710, 15));
    run.seconds(10);
    EXPECT_EQ(run.token(0x88), 0);
}

// A scenario's held token overrides the aircraft until released; a held lever moves the aircraft's lever.
TEST(SimPanel, HeldTokensWinUntilReleased) {
    PanelRun run(sim::Situation::ready_for_takeoff);
    run.script("set 0x4e 7\nset 0x80 16384\nframe 36\n");
    EXPECT_EQ(run.token(0x4e), 7);
    EXPECT_GT(run.simulation().engine(0).outputs().rpm, 2000);
    run.script("release 0x4e\nrelease 0x80\nframe\n");
    EXPECT_NEAR(run.token(0x4e), 0, 3);
    EXPECT_EQ(run.token(0x80), 16384);  // the lever stays where the hold left it
    // A non-finite hold reaches the gauges but never the aircraft.
    run.script("set 0x80 nan\nset 0x4e inf\nframe 18\nrelease 0x80\nrelease 0x4e\nframe\n");
    EXPECT_EQ(run.token(0x80), 16384);
    EXPECT_TRUE(std::isfinite(run.token(0x4e)));
    EXPECT_GT(run.simulation().engine(0).outputs().rpm, 2000);
}

}  // namespace
