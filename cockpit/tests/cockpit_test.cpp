// The cockpit program end to end, on small panels of the test gauge: panel.cfg errors with their
// messages and exit status, snapshots that show the gauges where panel.cfg puts them, and
// scripts whose clicks, holds and drags reach the gauges' areas in screen pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bad_module_folder.h"
#include "cockpit_run.h"

namespace {

namespace fs = std::filesystem;
using cockpit_testing::CockpitRun;
using cockpit_testing::Png;
using cockpit_testing::write_bmp;

constexpr uint32_t BACKGROUND = 0x2060A0;   // the fixture's background picture
constexpr uint32_t TEST_FACE = 0x404047;    // the test gauge's face, (0.25, 0.25, 0.28)

// A panel of two windows: the test gauge at scale 1 on a shown window, and again at half scale
// on a hidden one that the gauge's own window-toggle area (panel_window_toggle(10)) opens.
const char* TWO_WINDOWS =
    "[Window Titles]\n"
    "Window00=Main\n"
    "[Window00]\n"
    "file=bg.bmp\n"
    "size_mm=400,300\n"
    "ident=1\n"
    "gauge00=Test-Gauge,100,50,200\n"
    "[Window01]\n"
    "file=bg.bmp\n"
    "size_mm=200,100\n"
    "window_pos=200,200\n"
    "visible=0\n"
    "ident=10\n"
    "gauge00=Test-Gauge,0,0,100\n";

struct Cockpit : CockpitRun {
    void SetUp() override {
        CockpitRun::SetUp();
        write_bmp(dir / "bg.bmp", 40, 30, BACKGROUND);
    }
};

struct PanelError {
    const char* what;
    std::string cfg;
    std::string message;  // in standard error
};

// Each kind of panel.cfg error names the file, the line and the key, and stops with status 1.
TEST_F(Cockpit, PanelErrorsNameFileLineAndKey) {
    const std::string window = "[Window00]\nfile=bg.bmp\nsize_mm=400,300\nident=1\n";
    const PanelError cases[] = {
        {"unknown key", window + "colour=red\n", "panel.cfg:5: colour: unknown key"},
        {"bad number", window + "gauge00=Test-Gauge,10,abc,200\n", "panel.cfg:5: gauge00: 'abc' is not a number"},
        {"far place", window + "gauge00=Test-Gauge,1e300,0,200\n", "panel.cfg:5: gauge00: '1e300' lies outside -32767 .. 32767"},
        {"tiny gauge", window + "gauge00=Test-Gauge,0,0,1e-300\n", "panel.cfg:5: gauge00: width '1e-300' is not from 1 to 32767"},
        {"huge height", window + "gauge00=Test-Gauge,0,0,20,40000\n", "panel.cfg:5: gauge00: height '40000' is not from 1 to 32767"},
        {"far label", window + "label00=10,-40000,OIL\n", "panel.cfg:5: label00: '-40000' lies outside -32767 .. 32767"},
        {"bad size", "[Window00]\nfile=bg.bmp\nsize_mm=400\nident=1\n", "panel.cfg:3: size_mm: '400' is not two numbers"},
        {"missing picture", "[Window00]\nfile=nothere.bmp\nsize_mm=400,300\nident=1\n",
         "panel.cfg:2: file: picture 'nothere.bmp' is not in"},
        {"no section close", "[Window00\nfile=bg.bmp\n", "panel.cfg:1: '[Window00' has no closing ']'"},
        {"not key=value", "[Window00]\nfile bg.bmp\n", "panel.cfg:2: neither [Section] nor key=value"},
        {"key before sections", "file=bg.bmp\n", "panel.cfg:1: file: comes before any [Section]"},
        {"unknown section", "[Screen]\nsize=3\n", "panel.cfg:2: size: in unknown section [Screen]"},
        {"key twice", window + "ident=2\n", "panel.cfg:5: ident: given twice in [Window00]"},
        {"no ident", "[Window00]\nfile=bg.bmp\nsize_mm=400,300\n", "panel.cfg:1: [Window00]: no ident="},
    };
    for (const PanelError& c : cases) {
        SCOPED_TRACE(c.what);
        write_panel(c.cfg);
        EXPECT_EQ(run("--snapshot " + (dir / "out.png").string()), 1);
        EXPECT_NE(err.find((dir / "panel.cfg").string() + c.message.substr(9)), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "out.png"));
    }
}

// A gauge that cannot be loaded is named; the rest of the panel runs and is drawn.
TEST_F(Cockpit, UnknownGaugeIsReportedAndTheRestRuns) {
    write_panel("[Window00]\nfile=bg.bmp\nsize_mm=400,300\nident=1\ngauge00=No-Such-Gauge,0,0,50\n"
                "gauge01=Test-Gauge,100,50,200\n");
    EXPECT_EQ(run("--snapshot " + (dir / "out.png").string()), 1);
    EXPECT_NE(err.find("panel.cfg:5: no module for gauge 'No-Such-Gauge'"), std::string::npos) << err;
    Png shot(dir / "out.png");
    EXPECT_EQ(shot.rgb(200, 60), TEST_FACE);
}

// Bad module files named beside a good gauge: each is refused by file name and line, the cockpit
// starts anyway and the good gauge is drawn.
TEST_F(Cockpit, BadModuleFilesAreRefusedByNameAndTheRestRuns) {
    modules = dir / "modules";
    bad_modules::make_folder(modules);
    std::string cfg = "[Window00]\nfile=bg.bmp\nsize_mm=400,300\nident=1\n";
    int n = 0;
    for (const auto& m : bad_modules::refused) cfg += "gauge0" + std::to_string(n++) + "=" + m.name + ",0,0,50\n";
    cfg += "gauge0" + std::to_string(n) + "=Test-Gauge,100,50,200\n";
    write_panel(cfg);
    EXPECT_EQ(run("--snapshot " + (dir / "out.png").string()), 1);
    int line = 5;
    for (const auto& m : bad_modules::refused) {
        SCOPED_TRACE(m.name);
        std::string named = "panel.cfg:" + std::to_string(line++) + ": " + (modules / m.name).string() + ".so: ";
        size_t at = err.find(named);
        ASSERT_NE(at, std::string::npos) << err;
        std::string message = err.substr(at, err.find('\n', at) - at);
        EXPECT_NE(message.find(m.reason), std::string::npos) << message;
        EXPECT_NE(message.find("the panel runs without it"), std::string::npos) << message;
    }
    Png shot(dir / "out.png");
    EXPECT_EQ(shot.rgb(200, 60), TEST_FACE);
}

// The screen shows each shown window at its place, its gauges where panel.cfg puts them over
// its background; --window draws one window, shown or not, at its own size.
TEST_F(Cockpit, SnapshotsShowTheGaugesWherePanelCfgPutsThem) {
    write_panel(TWO_WINDOWS);
    ASSERT_EQ(run("--snapshot " + (dir / "screen.png").string()), 0) << err;
    Png screen(dir / "screen.png");
    EXPECT_EQ(screen.width(), 400);
    EXPECT_EQ(screen.height(), 300);
    EXPECT_EQ(screen.rgb(5, 5), BACKGROUND);
    EXPECT_EQ(screen.rgb(102, 52), TEST_FACE) << "the face's top left at (100, 50)";
    EXPECT_EQ(screen.rgb(98, 52), BACKGROUND);
    EXPECT_EQ(screen.rgb(298, 198), TEST_FACE) << "200 pixels wide, 150 high";
    EXPECT_EQ(screen.rgb(302, 202), BACKGROUND) << "the hidden window is not drawn";

    ASSERT_EQ(run("--snapshot " + (dir / "small.png").string() + " --window 10"), 0) << err;
    Png small(dir / "small.png");
    EXPECT_EQ(small.width(), 200);
    EXPECT_EQ(small.rgb(60, 5), TEST_FACE);
    EXPECT_EQ(small.rgb(95, 40), TEST_FACE) << "half size: 100 x 75";
    EXPECT_EQ(small.rgb(102, 77), BACKGROUND);

    EXPECT_EQ(run("--snapshot " + (dir / "none.png").string() + " --window 7"), 1);
    EXPECT_NE(err.find("no window with ident 7"), std::string::npos) << err;
}

// Clicks in screen pixels reach the gauge's areas: an area's own event, a module's window
// toggle that opens the second window (drawn there with the same gauge), a hold on a repeat
// area that clicks once a frame, and a drag.
TEST_F(Cockpit, ScriptClicksHoldsAndDragsReachTheAreas) {
    write_panel(TWO_WINDOWS);
    std::ofstream(dir / "script.txt") << "click 120 85\n"            // gauge (20, 35): event area
                                         "hold 185 95 4\n"           // (85, 45): repeat area
                                         "drag 150 170 250 180\n"    // (50, 120) to (150, 130)
                                         "click 200 120\n"           // (100, 70): window toggle
                                         "frame\n"
                                         "snapshot " << (dir / "after.png").string() << "\n";
    ASSERT_EQ(run("--frames 1 --script " + (dir / "script.txt").string()), 0) << err;
    auto records = trace();
    std::vector<std::string> seen;
    for (const auto& r : records) seen.push_back(r.dump());
    auto has = [&](const std::string& text) {
        for (const auto& s : seen)
            if (s == text) return true;
        return false;
    };
    EXPECT_TRUE(has(R"({"t":"event","gauge":"Test-Gauge","id":"0x10189","value":0,"by":"area"})")) << out;
    int steps = 0;
    for (const auto& r : records) {
        if (r["t"] == "event" && r["id"] == "0x7100") {
            EXPECT_EQ(r["value"], ++steps);
        }
    }
    EXPECT_EQ(steps, 4) << "one click a frame, four in all";
    EXPECT_TRUE(has(R"({"t":"mouse","gauge":"Test-Gauge","area":7,"result":false})")) << "the drag area answered";
    EXPECT_TRUE(has(R"({"t":"window","gauge":"Test-Gauge","window":10})"));
    Png after(dir / "after.png");
    EXPECT_EQ(after.rgb(250, 230), TEST_FACE) << "window 10 shows, with the gauge drawn a second time";
}

// Window-toggle events: 0x10173 + k toggles ident k + 1.
TEST_F(Cockpit, WindowToggleEventsShowAndHideWindowsByIdent) {
    write_panel(std::string(TWO_WINDOWS) + "[Window02]\nfile=bg.bmp\nsize_mm=50,50\nwindow_pos=0,0\nvisible=0\nident=2\n");
    std::ofstream(dir / "script.txt") << "event 0x10174 0\nsnapshot " << (dir / "shown.png").string()
                                      << "\nevent 0x10173 0\nsnapshot " << (dir / "hidden.png").string() << "\n";
    ASSERT_EQ(run("--script " + (dir / "script.txt").string()), 0) << err;
    EXPECT_EQ(Png(dir / "shown.png").rgb(200, 60), TEST_FACE);
    Png hidden(dir / "hidden.png");
    EXPECT_EQ(hidden.rgb(200, 60), 0x000000u) << "ident 1 hidden: nothing lies there";
    EXPECT_EQ(hidden.rgb(25, 25), BACKGROUND) << "ident 2 shows";
}

}  // namespace
