// The overhead panels as drawn: by day no lit labels and the day compass, under the panel lights
// the lit labels and the lit compass; the master bar, the reply lamp and the annunciator where
// their states put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gauges/overhead/common/overhead_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;
using host::render::testing::rgb;

const std::string CAPTAIN = "Korvan-Tessal-Captains-Overhead-2k-v1s";
const std::string FO = "Korvan-Tessal-FO-Overhead-2k-v1s";
constexpr uint32_t PANEL_GREY = 0x404040;

bool is_panel(Rgb c) { return std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8 && c.r < 90; }
bool is_red(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool is_amber(Rgb c) { return c.r > 200 && c.g > 100 && c.r - c.b > 80; }
bool is_white(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }
bool is_grey(Rgb c) { return std::abs(c.r - 0x90) < 24 && std::abs(c.g - 0x90) < 24 && std::abs(c.b - 0x90) < 24; }
bool is_bright(Rgb c) { return c.r > 180 && c.g > 170; }
bool is_light(Rgb c) { return std::min({c.r, c.g, c.b}) > 170; }  // white lettering, antialiased

// A photograph of one gauge after `setup` has run on its host. Only one host may drive modules at
// a time, so the photograph keeps the pixels and lets its host go.
class Photo {
public:
    Photo(const std::string& gauge, double lights, const std::function<void(host::Host&, host::Gauge&)>& setup) {
        host::Host h(GAUGE_MODULE_DIR);
        host::Gauge& g = h.load(gauge);
        EXPECT_FALSE(h.tokens().set(0x0a, lights).has_value());
        h.frame();
        if (setup) setup(h, g);
        h.frame();
        Renderer r(WIDTH, HEIGHT);
        r.set_cabin_light(lights == 1.0 ? CabinLight::night : CabinLight::day);
        r.set_background(PANEL_GREY);
        r.place(g, 0, 0, 1);
        r.redraw();
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) pixels_.push_back(r.pixel(x, y));
    }
    Rgb at(int x, int y) const { return rgb(pixels_.at(size_t(y) * WIDTH + x)); }
    // Whether any pixel of the box passes.
    bool any(int x, int y, int w, int h, bool (*test)(Rgb)) const {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (test(at(i, j))) return true;
        return false;
    }

private:
    static constexpr int WIDTH = overhead::LIT_LABELS_SIZE.w, HEIGHT = 240;  // the strip and the compass
    std::vector<uint32_t> pixels_;
};

auto click_at(int x, int y) {
    return [=](host::Host& h, host::Gauge& g) { h.click(g, x, y); };
}

TEST(OverheadPicture, LitLabelsAndCompassFollowThePanelLights) {
    struct Case {
        const std::string& gauge;
        int label_x, label_y, label_w, label_h;  // a lettered label: the big L of the magneto group
        int lubber_x, lubber_y;                   // the compass window's lubber line
    } cases[] = {
        {CAPTAIN, 705, 10, 15, 15, 712 + overhead::COMPASS_LUBBER_COLUMN, 180},
        {FO, 258, 10, 15, 15, 270 + overhead::COMPASS_LUBBER_COLUMN, 180},
    };
    for (const Case& c : cases) {
        Photo day(c.gauge, 0.0, nullptr), night(c.gauge, 1.0, nullptr);
        EXPECT_FALSE(day.any(c.label_x, c.label_y, c.label_w, c.label_h, is_bright)) << c.gauge;
        EXPECT_TRUE(night.any(c.label_x, c.label_y, c.label_w, c.label_h, is_bright)) << c.gauge;
        EXPECT_TRUE(is_white(day.at(c.lubber_x, c.lubber_y))) << c.gauge;
        EXPECT_TRUE(is_grey(night.at(c.lubber_x, c.lubber_y))) << c.gauge;
    }
}

// Both seats' views show the strip at 1:1 across their 1024 columns: no lit label of either strip
// reaches its outer four columns (a letter at the view's edge reads as cut off), while the
// outermost ones (ICE and BLOWERS on the captain's strip, TEST and COCKPIT on the first officer's)
// are there within a few columns more.
TEST(OverheadPicture, OuterLabelsStayInsideTheView) {
    constexpr int STRIP_HEIGHT = 85, LAST = overhead::LIT_LABELS_SIZE.w - 1;
    for (const std::string& gauge : {CAPTAIN, FO}) {
        SCOPED_TRACE(gauge);
        Photo lit(gauge, 1.0, nullptr);
        EXPECT_FALSE(lit.any(0, 0, 4, STRIP_HEIGHT, is_bright)) << "a label at the left edge";
        EXPECT_FALSE(lit.any(LAST - 3, 0, 4, STRIP_HEIGHT, is_bright)) << "a label at the right edge";
        EXPECT_TRUE(lit.any(0, 0, 16, STRIP_HEIGHT, is_bright)) << "the outermost label on the left";
        EXPECT_TRUE(lit.any(LAST - 19, 0, 20, STRIP_HEIGHT, is_bright)) << "the outermost label on the right";
    }
}

// Near north the window shows the card's scale on both sides of the lubber line: the strip carries
// its marks on past 0 and 360, so no part of the window is left without them.
TEST(OverheadPicture, CompassWindowShowsMarksAcrossItsWidthNearNorth) {
    const int window_x = 712, mark_rows_y = 175 + overhead::COMPASS_WINDOW_SIZE.h - 3, band = 6;  // marks every 4.5 px
    for (double heading : {0.0, 5.0, 355.0}) {
        Photo card(CAPTAIN, 0.0, [=](host::Host& h, host::Gauge&) { EXPECT_FALSE(h.tokens().set(0x53, heading)); });
        for (int x = 0; x < overhead::COMPASS_WINDOW_SIZE.w; x += band)
            EXPECT_TRUE(card.any(window_x + x, mark_rows_y, band, 3, is_light)) << "heading " << heading << ", column " << x;
    }
}

TEST(OverheadPicture, MasterBarStandsWhereTheRecordPutsIt) {
    Photo up(CAPTAIN, 0.0, nullptr), down(CAPTAIN, 0.0, click_at(736, 30));
    const int bar_x = 730 + overhead::MASTER_BAR_SIZE.w / 2;
    EXPECT_TRUE(is_red(up.at(bar_x, 6)));
    EXPECT_TRUE(is_panel(down.at(bar_x, 6)));
    EXPECT_TRUE(is_red(down.at(bar_x, 36)));
}

TEST(OverheadPicture, ReplyLampAndAnnunciatorTest) {
    Photo dark(FO, 0.0, nullptr), lit(FO, 0.0, click_at(785, 55));
    EXPECT_TRUE(is_panel(dark.at(787, 10)));
    EXPECT_TRUE(is_amber(lit.at(787, 10)));

    // TEST lights all six lamps under their dark pictures; without it the annunciator is empty.
    Photo idle(CAPTAIN, 0.0, nullptr), test(CAPTAIN, 0.0, click_at(450, 35));
    for (int lamp_x : {443, 474, 496, 518, 540, 562}) {
        EXPECT_FALSE(idle.any(lamp_x + 3, 6, 15, 15, is_light)) << lamp_x;
        EXPECT_TRUE(test.any(lamp_x + 3, 6, 15, 15, is_light)) << lamp_x;
    }
}

}  // namespace
