// The aircraft's own panel through the cockpit program: both seats' views drawn with the
// instruments where panel.cfg puts them, and the panel's controls answering scripted clicks,
// holds and drags in screen pixels.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cockpit_run.h"

namespace {

using cockpit_testing::CockpitRun;
using cockpit_testing::Png;

struct Colour {
    int r, g, b;
};
Colour colour(uint32_t rgb) { return {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)}; }

bool panel_paint(uint32_t rgb) {  // the dark grey of the painted panel
    Colour c = colour(rgb);
    return c.r >= 15 && c.r <= 50 && std::abs(c.r - c.b) <= 8 && std::abs(c.g - c.b) <= 8;
}
bool sky(uint32_t rgb) {
    Colour c = colour(rgb);
    return c.b > 150 && c.b > c.r + 40;
}
bool earth(uint32_t rgb) {
    Colour c = colour(rgb);
    return c.r > 70 && c.r > c.b + 30;
}
bool dial_black(uint32_t rgb) {
    Colour c = colour(rgb);
    return c.r < 40 && c.g < 40 && c.b < 40;
}

struct Panel : CockpitRun {
    const std::filesystem::path panel = PANEL_DIR;
    int count(const std::string& event_id) const {
        int n = 0;
        for (const auto& r : trace()) n += r["t"] == "event" && r["id"] == event_id;
        return n;
    }
};

// The captain's view in cruise, the attitude gyro erect: the attitude indicator's sky above its
// earth at (160, 112, 120 wide), the airspeed indicator's black dials of both copies, the altimeter
// right of the attitude, the painted panel between them, the overhead strip above.
TEST_F(Panel, BothViewsShowTheInstrumentsWherePanelCfgPutsThem) {
    run("--situation cruise --snapshot " + (dir / "captain.png").string() + " --window 1", panel);
    Png captain(dir / "captain.png");
    ASSERT_EQ(captain.width(), 1024);
    EXPECT_TRUE(sky(captain.rgb(225, 140))) << std::hex << captain.rgb(225, 140);
    EXPECT_TRUE(earth(captain.rgb(200, 185))) << std::hex << captain.rgb(200, 185);  // beside the pitch ladder
    EXPECT_TRUE(dial_black(captain.rgb(70, 182))) << "captain's airspeed indicator";
    EXPECT_TRUE(dial_black(captain.rgb(888, 182))) << "first officer's airspeed indicator, the same gauge's far copy";
    EXPECT_TRUE(dial_black(captain.rgb(315, 190))) << "captain's altimeter";
    EXPECT_TRUE(panel_paint(captain.rgb(160, 600))) << std::hex << captain.rgb(160, 600);
    EXPECT_FALSE(panel_paint(captain.rgb(200, 40))) << "the overhead strip is lighter";

    // The first officer's view: attitude at (560, 112, 120 wide), the airspeed indicator's far copy
    // at 435 left of it, the altimeter's at 690 right of it.
    run("--situation cruise --snapshot " + (dir / "fo.png").string() + " --window 4", panel);
    Png fo(dir / "fo.png");
    EXPECT_TRUE(sky(fo.rgb(620, 140))) << std::hex << fo.rgb(620, 140);
    EXPECT_TRUE(earth(fo.rgb(600, 185))) << std::hex << fo.rgb(600, 185);
    EXPECT_TRUE(dial_black(fo.rgb(465, 182))) << "the airspeed indicator's first officer's copy";
    EXPECT_TRUE(dial_black(fo.rgb(720, 190))) << "the altimeter's first officer's copy";
    EXPECT_TRUE(panel_paint(fo.rgb(600, 680))) << std::hex << fo.rgb(600, 680);
}

// The overhead's heading-up area (captain's strip, gauge (575, 50)) repeats while held; the
// RADIO MASTER on the first officer's strip (852, 15) opens the radio close-up, ident 2, over
// the first officer's view.
TEST_F(Panel, ControlsAnswerClicksAndHoldsInScreenPixels) {
    std::ofstream(dir / "script.txt") << "window 1\n"
                                         "hold 584 57 6\n"
                                         "window 1\nwindow 4\n"
                                         "click 859 35\n"
                                         "frame\n"
                                         "snapshot " << (dir / "screen.png").string() << "\n";
    run("--script " + (dir / "script.txt").string(), panel);
    EXPECT_EQ(count("0x10157"), 6) << out;
    EXPECT_EQ(count("0x10174"), 1) << out;
    Png screen(dir / "screen.png");
    Colour frame = colour(screen.rgb(163, 200));  // the close-up's frame, at its left edge (162)
    EXPECT_TRUE(frame.r > 60 && frame.r < 110 && std::abs(frame.r - frame.b) < 10) << std::hex << screen.rgb(163, 200);
}

// The introduction (ident 3, at (0, 150)) opens the captain's view from its photograph; the
// captain's combo switch (gauge at (40, 540), 30 px wide for its 32; its area at (140, 107))
// then opens the first officer's view and closes the captain's. The attitude indicator's sky
// tells which view shows: the captain's at (225, 140), the first officer's at (620, 140).
TEST_F(Panel, ComboSwitchesToggleTheViews) {
    std::ofstream(dir / "script.txt") << "click 150 235\nframe\n"
                                         "snapshot " << (dir / "captain.png").string() << "\n"
                                         "click 190 647\nframe\n"
                                         "snapshot " << (dir / "first_officer.png").string() << "\n";
    run("--script " + (dir / "script.txt").string(), panel);
    EXPECT_EQ(count("0x10173"), 2) << out;
    EXPECT_EQ(count("0x10176"), 1) << out;
    Png captain(dir / "captain.png"), first_officer(dir / "first_officer.png");
    EXPECT_TRUE(sky(captain.rgb(225, 140))) << std::hex << captain.rgb(225, 140);
    EXPECT_FALSE(sky(first_officer.rgb(225, 140))) << std::hex << first_officer.rgb(225, 140);
    EXPECT_TRUE(sky(first_officer.rgb(620, 140))) << std::hex << first_officer.rgb(620, 140);
}

// Dragging the captain's throttle lever up the quadrant (at (400, 540), half size) sets the
// throttle: the simulation moves the lever token.
TEST_F(Panel, DraggingAQuadrantLeverMovesIt) {
    std::ofstream(dir / "script.txt") << "window 1\nget 0x80\ndrag 524 640 524 520\nframe 2\nget 0x80\n";
    run("--script " + (dir / "script.txt").string(), panel);
    std::vector<double> throttle;
    for (const auto& r : trace())
        if (r["t"] == "token") throttle.push_back(r["value"]);
    ASSERT_EQ(throttle.size(), 2u) << out;
    EXPECT_GT(throttle[1], throttle[0] + 1000) << out;
    EXPECT_GE(count("0x1011C"), 1) << out;
}

// A click on the autopilot unit's instruction plate (captain's view, the unit at (390, 112) drawn
// 300 px wide for its 787: the plate's middle at (651, 212)) opens the unit's operating
// instructions in the desktop's viewer, whatever folder the cockpit was started in: the viewer is
// given the page the build ships, by its absolute path. The viewer here is a stand-in first on
// PATH that tells the test its arguments through a pipe, which the test waits on.
TEST_F(Panel, InstructionPlateOpensTheHelpPageFromAnyWorkingFolder) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "elsewhere");
    ASSERT_EQ(mkfifo((dir / "told").c_str(), 0600), 0);
    std::ofstream(dir / "bin" / "xdg-open") << "#!/bin/sh\nexec > /dev/null 2>&1\nfor a in \"$@\"; do echo \"$a\"; done > "
                                            << (dir / "told") << "\n";
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    std::ofstream(dir / "script.txt") << "window 1\nclick 651 212\nframe\n";
    const std::string old_path = std::getenv("PATH");
    const fs::path old_dir = fs::current_path();
    setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);
    fs::current_path(dir / "elsewhere");
    run("--script " + (dir / "script.txt").string(), panel);
    fs::current_path(old_dir);
    setenv("PATH", old_path.c_str(), 1);

    std::vector<std::string> arguments;
    std::ifstream told(dir / "told");
    for (std::string line; std::getline(told, line);) arguments.push_back(line);
    EXPECT_EQ(arguments, std::vector<std::string>{fs::canonical(HELP_PAGE).string()}) << out << err;
    int help_records = 0;
    for (const auto& r : trace()) help_records += r["t"] == "help" && r["file"] == "gauges/ASTRANE.VUVEDAD.HLP";
    EXPECT_EQ(help_records, 1) << out;
}

// `1` takes the captain's seat and `4` the first officer's from every window: the introduction,
// either seat, and each close-up open over a seat, which stays open above the new seat.
TEST_F(Panel, SeatKeysTakeTheSeatFromEveryWindow) {
    struct Start {
        const char* what;
        const char* lines;
        uint32_t close_up;  // 0 for none
    } starts[] = {
        {"the introduction", "", 0},
        {"the captain's seat", "key 1\n", 0},
        {"the first officer's seat", "key 4\n", 0},
        {"radio and autopilot", "key 1\nkey 2\n", 2},
        {"pedestal", "key 4\nkey 5\n", 5},
        {"engine instruments", "key 6\n", 6},
        {"carburettor and suction", "key 1\nkey 7\n", 32},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        std::ofstream(dir / "script.txt") << start.lines << "view\nkey 1\nview\nkey 4\nview\n";
        ASSERT_EQ(run("--script " + (dir / "script.txt").string(), panel), 0) << err;
        std::vector<nlohmann::ordered_json> views;
        for (const auto& r : trace())
            if (r["t"] == "view") views.push_back(r);
        ASSERT_EQ(views.size(), 3u) << out;
        auto shows = [](const nlohmann::ordered_json& view, uint32_t ident) {
            for (const auto& w : view["shown"])
                if (w["ident"] == ident) return true;
            return false;
        };
        if (start.close_up) {
            EXPECT_TRUE(shows(views[0], start.close_up)) << views[0];
        }
        const struct {
            const char* title;
            uint32_t seat, other;
        } seats[] = {{"Captain's view", 1, 4}, {"First officer's view", 4, 1}};
        for (int i = 0; i < 2; ++i) {
            const auto& view = views[i + 1];
            EXPECT_EQ(view["title"], seats[i].title) << view;
            EXPECT_TRUE(shows(view, seats[i].seat)) << view;
            EXPECT_FALSE(shows(view, seats[i].other)) << view;
            if (start.close_up) {
                EXPECT_TRUE(shows(view, start.close_up)) << view;
            }
            EXPECT_EQ(view["shown"].back()["ident"], start.close_up ? start.close_up : seats[i].seat) << "pop-ups on top";
        }
    }
}

// Every close-up has a button on both seats' panels (the captain's at the lower left, the first
// officer's at the lower right, clear of where the pop-ups open): a click opens it, another closes it.
TEST_F(Panel, EachCloseUpOpensByItsButtonFromBothSeats) {
    const uint32_t close_ups[] = {2, 5, 6, 32};  // in the buttons' order: row by row
    for (uint32_t seat : {1u, 4u}) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const int left = seat == 1 ? 47 : 903;
        std::ofstream script(dir / "script.txt");
        script << "key " << seat << "\n";
        for (int i = 0; i < 4; ++i) {
            const int x = left + 74 * (i % 2), y = 714 + 30 * (i / 2);
            script << "click " << x << " " << y << "\nview\nclick " << x << " " << y << "\nview\n";
        }
        script.close();
        ASSERT_EQ(run("--script " + (dir / "script.txt").string(), panel), 0) << err;
        std::vector<nlohmann::ordered_json> views;
        for (const auto& r : trace())
            if (r["t"] == "view") views.push_back(r);
        ASSERT_EQ(views.size(), 8u) << out;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(views[2 * i]["shown"].back()["ident"], close_ups[i]) << views[2 * i];
            EXPECT_EQ(views[2 * i + 1]["shown"].back()["ident"], seat) << views[2 * i + 1];
        }
    }
}

struct Tooltip {
    uint32_t view;  // window ident
    int x, y;       // screen pixels
    const char* gauge;
    const char* text;  // how the tooltip begins
};

// A resting mouse finds every gauge placed in the two seats' views by its instrument's name: one
// point on each (the dual gauges' far copies too).
TEST_F(Panel, EveryGaugeOfBothSeatsAnswersATooltipWithItsName) {
    const Tooltip cases[] = {
        {1, 675, 55, "Korvan-Tessal-Captains-Overhead-2k-v1s", "Left magnetos: "},
        {1, 95, 165, "Tessal-Cockpit-Airspeed", "Airspeed: "},
        {1, 913, 165, "Tessal-Cockpit-Airspeed", "Airspeed: "},
        {1, 338, 165, "Korvan-Tessal-Altimeter-Double-2k-v1sfo", "Altimeter: "},
        {1, 343, 55, "Tessal-Cockpit-Compass", "Magnetic compass: "},
        {1, 117, 577, "Tessal-Cockpit-Clock", "Clock: "},
        {1, 300, 570, "Tessal-Cockpit-Flaps", "Flaps: "},
        {1, 360, 555, "Tessal-Cockpit-Trim", "Elevator trim: "},
        {1, 225, 175, "Korvan-Tessal-Attitude-2k-v1sfo", "Attitude indicator: "},
        {1, 210, 570, "Korvan-Tessal-Suction-2k-v1s", "Suction: "},
        {1, 475, 215, "Korvan-ASTRANE-VUVEDAD-2K-v1s", "Autopilot control unit: "},
        {1, 711, 145, "ASTRANE.PILOT.AP.SWITCH", "Autopilot: "},
        {1, 790, 155, "Korvan-Tessal-ADF-2k-v1s", "ADF: "},
        {1, 95, 305, "Korvan-Tessal-VSI-Double-2k-v1sfo", "Vertical speed: "},
        {1, 225, 300, "Korvan-Tessal-Gyro-2k-v1s", "Directional gyro: "},
        {1, 335, 285, "Korvan-Tessal-Radio-Altitude-2k-v1s", "Radio altimeter: "},
        {1, 415, 345, "Korvan-Tessal-Engine-Set-2k-v1s", "Tachometer: "},
        {1, 720, 555, "Korvan-Tessal-Carb-Temp-2k-v1s", "Carburettor air temperature: "},
        {1, 815, 545, "Korvan-Tessal-Fuel-Quantity-2k-v1s", "Fuel quantity: "},
        {1, 812, 675, "Korvan-Tessal-Gear-Door-Lights-v1s", "Landing gear: "},
        {1, 85, 445, "Korvan-Tessal-Turn-Coordinator-2k-v1sfo", "Turn coordinator: "},
        {1, 220, 435, "Korvan-Tessal-DME-2k-v1s-BETA4", "DME: "},
        {1, 345, 435, "Korvan-Tessal-VOR2-2k-v1s", "VOR 2: "},
        {1, 720, 675, "Korvan-Tessal-Fuel-Tank-Selector-2k-v1s", "Fuel tank selector: "},
        {1, 525, 595, "Korvan-Tessal-Quadrant-2k-v1s", "Throttle, left: "},
        {1, 165, 655, "Korvan-Tessal-Combo-Switch-2k-v1s", "Panel switch: "},
        {4, 235, 55, "Korvan-Tessal-FO-Overhead-2k-v1s", "Left magnetos: "},
        {4, 490, 165, "Tessal-Cockpit-Airspeed", "Airspeed: "},
        {4, 745, 165, "Korvan-Tessal-Altimeter-Double-2k-v1sfo", "Altimeter: "},
        {4, 905, 150, "Tessal-Cockpit-Compass", "Magnetic compass: "},
        {4, 915, 285, "Tessal-Cockpit-Clock", "Clock: "},
        {4, 595, 595, "Tessal-Cockpit-Flaps", "Flaps: "},
        {4, 665, 580, "Tessal-Cockpit-Trim", "Elevator trim: "},
        {4, 495, 305, "Korvan-Tessal-VSI-Double-2k-v1sfo", "Vertical speed: "},
        {4, 496, 445, "Korvan-Tessal-Turn-Coordinator-2k-v1sfo", "Turn coordinator: "},
        {4, 35, 215, "Korvan-ASTRANE-VUVEDAD-2K-v1s", "Autopilot control unit: "},
        {4, 350, 155, "Korvan-Tessal-ADF-2k-v1s", "ADF: "},
        {4, 370, 655, "Korvan-Tessal-Gear-Door-Lights-v1s", "Landing gear: "},
        {4, 675, 285, "Korvan-Tessal-Radio-Altitude-2k-v1sfo", "Radio altimeter: "},
        {4, 620, 175, "Korvan-Tessal-Attitude-2k-v1sfo", "Attitude indicator: "},
        {4, 115, 345, "Korvan-Tessal-Engine-Set-2k-v1s", "Tachometer: "},
        {4, 610, 425, "Korvan-Tessal-Fuel-Quantity-2k-v1s", "Fuel quantity: "},
        {4, 790, 435, "Korvan-Tessal-VOR2-2k-v1s", "VOR 2: "},
        {4, 165, 595, "Korvan-Tessal-Quadrant-2k-v1s", "Throttle, left: "},
        {4, 975, 645, "Korvan-Tessal-Combo-Switch-2k-v1sfo", "Panel switch: "},
    };
    // Each view shown alone over the introduction, which starts shown.
    std::string script = "window 3\n";
    uint32_t shown = 0;
    for (const Tooltip& c : cases) {
        if (c.view != shown) script += (shown ? "window " + std::to_string(shown) + "\n" : "") + "window " + std::to_string(c.view) + "\n";
        shown = c.view;
        script += "tooltip " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    }
    std::ofstream(dir / "script.txt") << script;
    ASSERT_EQ(run("--script " + (dir / "script.txt").string(), panel), 0) << err;
    std::vector<nlohmann::ordered_json> tooltips;
    for (const auto& r : trace())
        if (r["t"] == "tooltip") tooltips.push_back(r);
    ASSERT_EQ(tooltips.size(), std::size(cases)) << out;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(tooltips[i].dump());
        EXPECT_EQ(tooltips[i]["gauge"], cases[i].gauge);
        EXPECT_EQ(tooltips[i]["text"].get<std::string>().rfind(cases[i].text, 0), 0u);
    }

    // Every gauge panel.cfg places in either seat's view is among the cases.
    std::ifstream cfg(panel / "panel.cfg");
    std::vector<std::pair<uint32_t, std::vector<std::string>>> windows;  // ident, gauges
    for (std::string line; std::getline(cfg, line);) {
        if (line.rfind("[Window", 0) == 0 && line.rfind("[Window Titles", 0) != 0) windows.push_back({});
        if (windows.empty()) continue;
        if (line.rfind("ident=", 0) == 0) windows.back().first = uint32_t(std::stoul(line.substr(6)));
        if (line.rfind("gauge", 0) == 0) windows.back().second.push_back(line.substr(line.find('=') + 1, line.find(',') - line.find('=') - 1));
    }
    int placed = 0;
    for (const auto& [ident, gauges] : windows) {
        if (ident != 1 && ident != 4) continue;
        for (const std::string& g : gauges) {
            ++placed;
            bool covered = false;
            for (const Tooltip& c : cases) covered = covered || (c.view == ident && g == c.gauge);
            EXPECT_TRUE(covered) << g << " in view " << ident << " has no tooltip case";
        }
    }
    EXPECT_GE(placed, 30) << "both views read from panel.cfg";
}

// Tooltips read the values the instruments show, in the token table's units: magnetos by their
// position, levers in percent of their travel, the DME's distance, bearing and speed, the
// tachometer by its face (a reading of 3040 lies on the face's 38, in hundreds).
TEST_F(Panel, TooltipsShowTheLiveValues) {
    std::ofstream(dir / "script.txt") << "window 3\nwindow 1\n"
                                         "set 0x84 3\ntooltip 675 55\n"
                                         "set 0x80 10158\ntooltip 525 595\n"
                                         "set 0x1f 12.3\nset 0x2d 87\nset 0x23 14\nset 0x31 100\ntooltip 220 435\n"
                                         "set 0x88 20753.0667\nset 0xab 20753.0667\ntooltip 415 345\n"
                                         "set 0x31 0\ntooltip 220 435\n";
    ASSERT_EQ(run("--script " + (dir / "script.txt").string(), panel), 0) << err;
    std::vector<std::string> texts;
    for (const auto& r : trace())
        if (r["t"] == "tooltip") texts.push_back(r["text"]);
    const std::vector<std::string> expected = {"Left magnetos: BOTH", "Throttle, left: 62 %", "DME: 12.3 NM, bearing 087, 140 kt",
                                               "Tachometer: left 3,800 rpm, right 3,800 rpm", "DME: no signal"};
    EXPECT_EQ(texts, expected) << out;
}

}  // namespace

namespace {

// How sharp a patch of a picture reads: the summed luminance step between neighbouring pixels,
// across and down. `sample(x, y)` gives 0xRRGGBB at a pixel of the patch.
template <class Sample>
double edge_energy(int width, int height, Sample sample) {
    auto luma = [&](int x, int y) {
        Colour c = colour(sample(x, y));
        return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    };
    double sum = 0;
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x + 1 < width; ++x) sum += std::abs(luma(x + 1, y) - luma(x, y)) + std::abs(luma(x, y + 1) - luma(x, y));
    return sum;
}

// `png` enlarged by `zoom` with bilinear steps between its pixels, at pixel (x, y) of the enlargement.
uint32_t enlarged(const Png& png, double zoom, int x, int y) {
    const double sx = (x + 0.5) / zoom - 0.5, sy = (y + 0.5) / zoom - 0.5;
    const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
    const double fx = sx - x0, fy = sy - y0;
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        auto at = [&](int px, int py) { return double(png.rgb(px, py) >> shift & 0xFF); };
        const double v = (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) + (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
        out |= uint32_t(std::lround(v)) << shift;
    }
    return out;
}

}  // namespace

// At 1920 x 1080 the captain's view is drawn into the real pixels (1440 x 1080, the panel's shape
// kept), and the overhead strip, drawn larger than its own size there, takes its larger pictures:
// its lettering ("BATT", "GENERATORS LEFT RIGHT") has crisper edges than the 1024 x 768 view
// enlarged to the same size.
TEST_F(Panel, LetteringDrawnLargerTakesTheLargerPictures) {
    ASSERT_EQ(run("--snapshot " + (dir / "small.png").string() + " --window 1", panel), 0) << err;
    ASSERT_EQ(run("--size 1920x1080 --snapshot " + (dir / "large.png").string() + " --window 1", panel), 0) << err;
    Png small(dir / "small.png"), large(dir / "large.png");
    ASSERT_EQ(small.width(), 1024);
    ASSERT_EQ(large.width(), 1440);
    ASSERT_EQ(large.height(), 1080);
    const double zoom = 1080.0 / 768;
    const int left = int(150 * zoom), top = int(55 * zoom), width = int(140 * zoom), height = int(30 * zoom);
    const double drawn = edge_energy(width, height, [&](int x, int y) { return large.rgb(left + x, top + y); });
    const double enlargement = edge_energy(width, height, [&](int x, int y) { return enlarged(small, zoom, left + x, top + y); });
    EXPECT_GT(drawn, 1.2 * enlargement) << "drawn " << drawn << ", enlarged " << enlargement;
    EXPECT_LT(drawn, 3 * enlargement) << "the same lettering, not something else: drawn " << drawn << ", enlarged " << enlargement;
}
