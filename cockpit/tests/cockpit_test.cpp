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
    std::string cfg;      // before or after a good window
    bool before;
    std::string message;  // in standard error, after the file name
};

// A mistake in one line of panel.cfg is reported with the file, the line and the key, that line
// (or the window it leaves without its picture, size or ident) is left out, and the rest of the
// panel runs: the good window's gauge is drawn, and the status is 1.
TEST_F(Cockpit, APanelCfgMistakeIsReportedByLineAndTheRestRuns) {
    const std::string good = "[Window00]\nfile=bg.bmp\nsize_mm=400,300\nident=1\ngauge00=Test-Gauge,100,50,200\n";
    const PanelError cases[] = {
        {"unknown key", "colour=red\n", false, ":6: colour: unknown key"},
        {"bad number", "gauge01=Test-Gauge,10,abc,200\n", false, ":6: gauge01: 'abc' is not a number"},
        {"far place", "gauge01=Test-Gauge,1e300,0,200\n", false, ":6: gauge01: '1e300' lies outside -32767 .. 32767"},
        {"tiny gauge", "gauge01=Test-Gauge,0,0,1e-300\n", false, ":6: gauge01: width '1e-300' is not from 1 to 32767"},
        {"huge height", "gauge01=Test-Gauge,0,0,20,40000\n", false, ":6: gauge01: height '40000' is not from 1 to 32767"},
        {"far label", "label00=10,-40000,OIL\n", false, ":6: label00: '-40000' lies outside -32767 .. 32767"},
        {"key twice", "ident=2\n", false, ":6: ident: given twice in [Window00]"},
        {"not key=value", "file bg.bmp\n", false, ":6: 'file bg.bmp' is neither [Section] nor key=value"},
        {"long line", "label00=1,1," + std::string(250, 'x') + "\n", false, ":6: line longer than 198 characters"},
        {"bad size", "[Window01]\nfile=bg.bmp\nsize_mm=400\nident=2\n", false, ":8: size_mm: '400' is not two numbers"},
        {"window without size", "[Window01]\nfile=bg.bmp\nsize_mm=400\nident=2\n", false, ":6: [Window01]: no size_mm=; the window is left out"},
        {"missing picture", "[Window01]\nfile=nothere.bmp\nsize_mm=40,30\nident=2\n", false, ":7: file: picture 'nothere.bmp' is not in"},
        {"no ident", "[Window01]\nfile=bg.bmp\nsize_mm=40,30\n", false, ":6: [Window01]: no ident=; the window is left out"},
        {"ident taken", "[Window01]\nfile=bg.bmp\nsize_mm=40,30\nident=1\n", false, ":6: [Window01]: ident 1 is taken by another window"},
        {"no section close", "[Window01\nfile=nothere.bmp\n", false, ":6: '[Window01' has no closing ']'"},
        {"unknown section", "[Screen]\nsize=3\n", false, ":7: size: in unknown section [Screen]"},
        {"key before sections", "file=bg.bmp\n", true, ":1: file: comes before any [Section]"},
    };
    for (const PanelError& c : cases) {
        SCOPED_TRACE(c.what);
        write_panel(c.before ? c.cfg + good : good + c.cfg);
        EXPECT_EQ(run("--snapshot " + (dir / "out.png").string()), 1);
        EXPECT_NE(err.find((dir / "panel.cfg").string() + c.message), std::string::npos) << err;
        Png shot(dir / "out.png");
        EXPECT_EQ(shot.rgb(200, 60), TEST_FACE) << "the rest of the panel runs";
    }
}

// A panel.cfg that cannot be read, or that leaves no window to show, refuses the panel.
TEST_F(Cockpit, AnUnreadablePanelCfgRefusesThePanel) {
    fs::create_directory(dir / "panel.cfg");
    EXPECT_EQ(run("--snapshot " + (dir / "out.png").string()), 1);
    EXPECT_NE(err.find((dir / "panel.cfg").string() + ": cannot be read"), std::string::npos) << err;
    fs::remove(dir / "panel.cfg");
    EXPECT_EQ(run("--snapshot " + (dir / "out.png").string()), 1);
    EXPECT_NE(err.find((dir / "panel.cfg").string() + ": cannot open: No such file"), std::string::npos) << err;
    write_panel("[Window00]\nfile=nothere.bmp\nsize_mm=40,30\nident=1\n");
    EXPECT_EQ(run("--snapshot " + (dir / "out.png").string()), 1);
    EXPECT_NE(err.find("panel.cfg: no window to show"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

struct WrongUse {
    const char* what;
    std::string arguments;
    int status;
    std::string message;  // in standard error
};

// Wrong use of the program gets a clear answer and a status, at once: unknown options, a snapshot
// that cannot be written (naming the folder), a window that is not there (listing those that
// are), and no display to open a window on (naming it).
TEST_F(Cockpit, WrongUseGetsAClearAnswer) {
    write_panel(TWO_WINDOWS);
    const WrongUse cases[] = {
        {"unknown option", "--colour red", 2, "cockpit: unknown option --colour\n"},
        {"unknown option alone", "--fast", 2, "cockpit: unknown option --fast\n"},
        {"unknown short option", "-x", 2, "cockpit: unknown option -x\n"},
        {"option without value", "--frames", 2, "cockpit: --frames needs a value\n"},
        {"weather out of range", "--weather wind=90/20,turbulence=3", 2, "cockpit: turbulence 'turbulence=3' is not a level from 0 to 1\n"},
        {"snapshot folder missing", "--snapshot " + (dir / "no" / "such" / "out.png").string(), 1,
         "cockpit: cannot write the snapshot " + (dir / "no/such/out.png").string() + ": folder " + (dir / "no/such").string() +
             " does not exist\n"},
        {"snapshot into a file", "--snapshot " + (dir / "panel.cfg" / "out.png").string(), 1,
         ": " + (dir / "panel.cfg").string() + " is not a folder\n"},
        {"unknown window", "--snapshot " + (dir / "out.png").string() + " --window 7", 1,
         "cockpit: the panel has no window with ident 7 (its windows: 1 Main, 10 Window01)\n"},
        {"no display", "", 1, "cockpit: no display to open a window on (DISPLAY is not set, nor WAYLAND_DISPLAY); --snapshot OUT.png"},
    };
    for (const WrongUse& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.arguments, {}, "env -u DISPLAY -u WAYLAND_DISPLAY timeout 20"), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "out.png"));
    }
    EXPECT_EQ(run("", {}, "env -u WAYLAND_DISPLAY DISPLAY=:7999 timeout 20"), 1);
    EXPECT_NE(err.find("cockpit: cannot open a window on X display :7999"), std::string::npos) << err;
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

// --size draws the screen at its real size: panel.cfg's screen scaled to fit with its shape kept
// and centred, gauges drawn into the real pixels, and clicks taken in them.
TEST_F(Cockpit, SizedScreenScalesThePanelToFitAndTakesClicksThere) {
    write_panel(TWO_WINDOWS);
    std::ofstream(dir / "script.txt") << "click 240 170\n";  // gauge (20, 35) at twice the size
    ASSERT_EQ(run("--size 800x600 --frames 1 --script " + (dir / "script.txt").string() + " --snapshot " +
                  (dir / "double.png").string()),
              0)
        << err;
    EXPECT_NE(out.find(R"("id":"0x10189")"), std::string::npos) << "the click reached the event area: " << out;
    Png twice(dir / "double.png");
    EXPECT_EQ(twice.width(), 800);
    EXPECT_EQ(twice.height(), 600);
    EXPECT_EQ(twice.rgb(196, 104), BACKGROUND);
    EXPECT_EQ(twice.rgb(204, 104), TEST_FACE) << "the face's top left at (200, 100)";
    EXPECT_EQ(twice.rgb(596, 396), TEST_FACE) << "400 pixels wide, 300 high";
    EXPECT_EQ(twice.rgb(604, 404), BACKGROUND);

    // A wider screen than the panel: the panel at the height's scale, centred, black beside it.
    ASSERT_EQ(run("--size 1000x300 --snapshot " + (dir / "wide.png").string()), 0) << err;
    Png wide(dir / "wide.png");
    EXPECT_EQ(wide.width(), 1000);
    EXPECT_EQ(wide.rgb(150, 150), 0x000000u);
    EXPECT_EQ(wide.rgb(305, 5), BACKGROUND) << "the panel starts at x = 300";
    EXPECT_EQ(wide.rgb(300 + 102, 52), TEST_FACE);
    EXPECT_EQ(wide.rgb(850, 150), 0x000000u);

    for (const char* bad : {"800", "0x600", "800x", "20000x100", "axb"}) {
        EXPECT_EQ(run(std::string("--size ") + bad + " --snapshot " + (dir / "bad.png").string()), 2) << bad;
        EXPECT_NE(err.find("size '" + std::string(bad) + "' is not WIDTHxHEIGHT"), std::string::npos) << err;
    }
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

// A `tooltip X Y` line prints what a mouse resting there would show: over the test gauge, which
// the tooltip table does not know, the gauge's name (in either window that draws it); over the bare
// background, nothing.
TEST_F(Cockpit, TooltipLinesTellWhatLiesUnderTheMouse) {
    write_panel(TWO_WINDOWS);
    std::ofstream(dir / "script.txt") << "tooltip 200 60\ntooltip 20 20\nwindow 10\ntooltip 250 230\ntooltip 1\n";
    EXPECT_EQ(run("--script " + (dir / "script.txt").string()), 1);
    auto records = trace();
    ASSERT_EQ(records.size(), 4u) << out;
    EXPECT_EQ(records[0].dump(), R"({"t":"tooltip","x":200,"y":60,"gauge":"Test-Gauge","text":"Test-Gauge"})");
    EXPECT_EQ(records[1].dump(), R"({"t":"tooltip","x":20,"y":20,"gauge":"","text":""})");
    EXPECT_EQ(records[2]["gauge"], "Test-Gauge") << "window 10, shown now, draws the gauge a second time there";
    EXPECT_EQ(records[3]["t"], "error");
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

// [SECTION] Pop-ups, keys and the pilot's controls

// The records of one type, in the order written.
std::vector<nlohmann::ordered_json> of_type(const std::vector<nlohmann::ordered_json>& records, const std::string& type) {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& r : records)
        if (r["t"] == type) found.push_back(r);
    return found;
}

bool dark(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 60 && (rgb >> 8 & 0xFF) < 60 && (rgb & 0xFF) < 60; }

// A button painted on the main window opens window 10 as a pop-up with a title bar above it and
// a close box at the bar's right; the bar drags the pop-up, the close box hides it. Keys of
// close-ups and seats that this panel lacks do nothing.
TEST_F(Cockpit, PopUpsOpenByButtonMoveByTheirTitleBarAndCloseByTheirCloseBox) {
    std::string panel = TWO_WINDOWS;
    panel.insert(panel.find("[Window01]"), "button00=10,250,60,30,10,OPEN\n");
    write_panel(panel);
    std::ofstream(dir / "script.txt") << "key 2\nkey 4\nkey 7\nview\n"
                                         "click 40 265\nview\n"
                                         "snapshot " << (dir / "open.png").string() << "\n"
                                         "drag 250 190 150 150\nview\n"
                                         "click 289 149\nview\n"
                                         "snapshot " << (dir / "closed.png").string() << "\n";
    ASSERT_EQ(run("--script " + (dir / "script.txt").string()), 0) << err;
    auto views = of_type(trace(), "view");
    ASSERT_EQ(views.size(), 4u) << out;
    EXPECT_EQ(views[0].dump(), R"({"t":"view","title":"Main","shown":[{"ident":1,"x":0,"y":0}]})") << "keys without windows";
    EXPECT_EQ(views[1]["shown"].dump(), R"([{"ident":1,"x":0,"y":0},{"ident":10,"x":200,"y":200}])");
    EXPECT_EQ(views[2]["shown"][1].dump(), R"({"ident":10,"x":100,"y":160})") << "dragged by 100 left, 40 up";
    EXPECT_EQ(views[3]["shown"].dump(), R"([{"ident":1,"x":0,"y":0}])") << "the close box hid it";

    Png open(dir / "open.png");
    uint32_t bar = open.rgb(300, 182);  // the title bar, above the pop-up at (200, 200)
    EXPECT_TRUE((bar & 0xFF) > (bar >> 16 & 0xFF) && (bar & 0xFF) > 50 && (bar & 0xFF) < 140) << std::hex << bar;
    uint32_t close = open.rgb(389, 183);  // the close box, 16 pixels square at (381, 181)
    EXPECT_TRUE((close >> 16 & 0xFF) > 130 && (close >> 8 & 0xFF) < 80) << std::hex << close;
    EXPECT_EQ(open.rgb(250, 230), TEST_FACE) << "the pop-up's gauge, below its bar";
    Png closed(dir / "closed.png");
    EXPECT_EQ(closed.rgb(350, 190), BACKGROUND) << "where its bar was first";
    EXPECT_EQ(closed.rgb(350, 250), BACKGROUND) << "and the pop-up";
}

// Keys move the yoke toward full deflection at a limited rate and back to the centre when let go.
TEST_F(Cockpit, KeysMoveTheControlsSmoothly) {
    write_panel(TWO_WINDOWS);
    std::ofstream(dir / "script.txt") << "key Down down\nframe 3\ncontrols\nframe 20\ncontrols\n"
                                         "key Down up\nframe 3\ncontrols\nframe 10\ncontrols\n"
                                         "key Left down\nkey , down\nframe 6\ncontrols\n";
    ASSERT_EQ(run("--script " + (dir / "script.txt").string()), 0) << err;
    auto controls = of_type(trace(), "controls");
    ASSERT_EQ(controls.size(), 5u) << out;
    const double step = 1.0 / 18;
    struct {
        const char* what;
        double elevator, aileron, left_brake, right_brake;
    } expected[] = {
        {"three frames pulling", 3 * step * 1.5, 0, 0, 0},
        {"held to full", 1, 0, 0, 0},
        {"three frames after letting go", 1 - 3 * step * 3, 0, 0, 0},
        {"back in the centre", 0, 0, 0, 0},
        {"banking left, left brake", 0, -6 * step * 1.5, 1, 0},
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_NEAR(double(controls[i]["elevator"]), expected[i].elevator, 1e-9);
        EXPECT_NEAR(double(controls[i]["aileron"]), expected[i].aileron, 1e-9);
        EXPECT_EQ(double(controls[i]["left_brake"]), expected[i].left_brake);
        EXPECT_EQ(double(controls[i]["right_brake"]), expected[i].right_brake);
    }
}

// The pilot's other keys: trim turns while held, flaps step by events, pause and a time rate show
// on the screen, a key that does nothing for a reason says why (the gear lever raised on the
// ground, the panel lights without power, time at its fastest), and reset starts over.
TEST_F(Cockpit, KeysTrimFlapsPauseTimeAndSayWhyTheyDoNothing) {
    write_panel(TWO_WINDOWS);
    std::ofstream(dir / "script.txt") << "get 0x13e\nkey End down\nframe 18\nkey End up\nframe\nget 0x13e\n"
                                         "key F7\nkey F6\n"
                                         "key G\nkey G\n"
                                         "key L\n"
                                         "snapshot " << (dir / "running.png").string() << "\n"
                                         "key P\nkey ]\nkey ]\nkey ]\nkey ]\nkey ]\ncontrols\n"
                                         "snapshot " << (dir / "paused.png").string() << "\n"
                                         "key R\n";
    ASSERT_EQ(run("--script " + (dir / "script.txt").string()), 0) << err;
    auto records = trace();
    auto trim = of_type(records, "token");
    ASSERT_EQ(trim.size(), 2u) << out;
    EXPECT_NEAR(double(trim[1]["value"]) - double(trim[0]["value"]), 16383 * 0.2, 16383 * 0.2 / 18 + 1) << "a fifth of full trim in a second";
    std::vector<std::string> flaps;
    for (const auto& e : of_type(records, "event"))
        if (e["id"] == "0x11000" || e["id"] == "0x11001") flaps.push_back(e["id"]);
    EXPECT_EQ(flaps, (std::vector<std::string>{"0x11001", "0x11000"}));

    auto messages = of_type(records, "message");
    const char* said[] = {"the squat switch holds the gear down", "the battery is off", "16 times as fast at most",
                          "Back to the start: cold-and-dark"};
    ASSERT_EQ(messages.size(), std::size(said)) << out;
    for (size_t i = 0; i < std::size(said); ++i)
        EXPECT_NE(std::string(messages[i]["text"]).find(said[i]), std::string::npos) << messages[i];
    auto controls = of_type(records, "controls");
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0]["paused"], true);
    EXPECT_EQ(controls[0]["time_scale"], 16);

    // The status box, centred at the bottom of the 400 x 300 screen: the battery's message while
    // running; pause, time rate and the message when paused, a taller box.
    Png running(dir / "running.png"), paused(dir / "paused.png");
    EXPECT_TRUE(dark(running.rgb(200, 246))) << std::hex << running.rgb(200, 246);
    EXPECT_EQ(running.rgb(200, 202), BACKGROUND);
    EXPECT_TRUE(dark(paused.rgb(200, 202))) << std::hex << paused.rgb(200, 202);
}

// A virtual joystick through SDL2, read through a mapping file: its axes move the elevator and
// the ailerons in proportion, a button presses a brake; a line the mapping cannot use is named
// with its file and line, and the others still apply.
TEST_F(Cockpit, AJoystickAxisMovesTheElevator) {
    write_panel(TWO_WINDOWS);
    std::ofstream(dir / "joystick.ini") << "[joystick]\naxis 0 = aileron\naxis 1 = elevator, reversed\naxis 3 = wings\n"
                                           "button 2 = left brake\n";
    std::ofstream(dir / "script.txt") << "joystick attach 4 4\ncontrols\n"
                                         "joystick axis 1 -32768\njoystick axis 0 16384\nframe\ncontrols\n"
                                         "joystick axis 1 500\njoystick button 2 1\nframe\ncontrols\n";
    EXPECT_EQ(run("--joystick " + (dir / "joystick.ini").string() + " --script " + (dir / "script.txt").string()), 1) << err;
    EXPECT_NE(err.find((dir / "joystick.ini").string() + ":4: axis 3: 'wings' is no control"), std::string::npos) << err;
    auto controls = of_type(trace(), "controls");
    ASSERT_EQ(controls.size(), 3u) << out;
    EXPECT_EQ(double(controls[0]["elevator"]), 0);
    EXPECT_NEAR(double(controls[1]["elevator"]), 1, 1e-9) << "pushed forward, reversed: the nose up";
    EXPECT_NEAR(double(controls[1]["aileron"]), (16384 / 32767.0 - 0.04) / 0.96, 1e-6);
    EXPECT_EQ(double(controls[2]["elevator"]), 0) << "within the dead zone";
    EXPECT_EQ(double(controls[2]["left_brake"]), 1);
    EXPECT_EQ(double(controls[2]["right_brake"]), 0);

    // The mapping the build installs, read when the pilot has none of their own: every line of it
    // is understood, and its stick's axis 1 pulled back pulls the nose up.
    std::ofstream(dir / "script.txt") << "joystick attach 4 6\njoystick axis 1 32767\nframe\ncontrols\n";
    const char* own = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = own ? own : "";
    setenv("XDG_CONFIG_HOME", (dir / "no-config").c_str(), 1);
    const int status = run("--script " + (dir / "script.txt").string());
    own ? setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(status, 0) << err;
    controls = of_type(trace(), "controls");
    ASSERT_EQ(controls.size(), 1u) << out;
    EXPECT_NEAR(double(controls[0]["elevator"]), 1, 1e-9);
}

}  // namespace
