// The renderer on the test gauge, loaded and driven by the real host: needles through their
// calibration tables, hidden elements, and incremental frames against full redraws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "host.h"
#include "renderer.h"

namespace host::render {
namespace {

struct RenderTestGauge : ::testing::Test {
    Host host{GAUGE_MODULE_DIR};
    Gauge* gauge = nullptr;
    void SetUp() override { gauge = &host.load("Test-Gauge"); }
    void set(uint32_t token, double value) { ASSERT_FALSE(host.tokens().set(token, value).has_value()); }
};

bool reddish(uint32_t argb) {
    uint32_t r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
    return r > 200 && g < 110 && b < 110;
}

// The needle picture is 40 pixels long with a red tip; the pivot at (100, 75). A table entry's
// point gives the direction, so the tip lands 35 pixels out along it.
TEST_F(RenderTestGauge, NeedleTipsPointWhereTheirTablesSay) {
    struct Case {
        double rising;      // token 0x7001, rising table: 0 right, 10 down, 30 left
        double direction;   // degrees clockwise from the right
    } cases[] = {{0, 0}, {10, 90}, {30, 180}, {20, 135}};
    for (const Case& c : cases) {
        set(0x7001, c.rising);
        set(0x7002, 50);  // falling table: 50 points up
        set(0x7003, 45);  // no table: 45 degrees, pointing nowhere tested
        host.frame();
        Renderer r(200, 150);
        r.place(*gauge, 0, 0, 1);
        r.redraw();
        auto tip = [&](double degrees) {
            double a = degrees * M_PI / 180;
            return r.pixel(int(std::floor(100 + 35 * std::cos(a) - 0.5)), int(std::floor(75 + 35 * std::sin(a) - 0.5)));
        };
        EXPECT_TRUE(reddish(tip(c.direction))) << "reading " << c.rising << ": " << std::hex << tip(c.direction);
        EXPECT_TRUE(reddish(tip(270))) << "falling needle up";
        EXPECT_FALSE(reddish(tip(225))) << "no needle up-left";
    }
}

// The frame toggles hidden on a click; its child stays drawn.
TEST_F(RenderTestGauge, ClickHidesTheFrameButNotItsChild) {
    host.frame();
    Renderer r(200, 150);
    r.place(*gauge, 0, 0, 1);
    r.redraw();
    const uint32_t frame_pixel = r.pixel(12, 127), child_pixel = r.pixel(25, 135), face_pixel = r.pixel(60, 140);
    host.click(*gauge, 55, 45);
    host.frame();
    r.draw_frame();
    EXPECT_NE(r.pixel(12, 127), frame_pixel);
    EXPECT_EQ(r.pixel(12, 127), face_pixel);
    EXPECT_EQ(r.pixel(25, 135), child_pixel);
}

void expect_same_pixels(const Renderer& a, const Renderer& b, int step) {
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.pixels() + size_t(y) * a.stride(), b.pixels() + size_t(y) * b.stride(), size_t(a.width()) * 4) != 0) {
            for (int x = 0; x < a.width(); ++x)
                ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << "step " << step << " at (" << x << ", " << y << ")";
        }
}

// Frames of mixed motion at a fractional scale, with the gauge off the canvas origin: each
// incremental frame matches a full redraw, and a frame that moves one needle repaints little.
TEST_F(RenderTestGauge, IncrementalFramesGiveTheSamePixelsAsFullRedraws) {
    struct Step {
        uint32_t token;
        double value;
        bool click_frame;
    } steps[] = {
        {0x7001, 5, false},  {0x7004, 77, false},   {0x7007, 2, false},   {0x7008, 70, false}, {0x7011, 25, false},
        {0x7010, -8, false}, {0x7003, 90, false},   {0x7006, 4, false},   {0x7007, -1, false}, {0, 0, true},
        {0x7002, 0, false},  {0x7004, 12345, false}, {0x7011, -40, false}, {0, 0, true},        {0x7001, 25, false},
    };
    for (double scale : {1.0, 1.5}) {
        Renderer incremental(360, 260), full(360, 260);
        for (Renderer* r : {&incremental, &full}) {
            r->set_background(0x203040);
            r->place(*gauge, 7, 3, scale);
        }
        host.frame();
        incremental.draw_frame();
        int step = 0;
        for (const Step& s : steps) {
            if (s.click_frame)
                host.click(*gauge, 55, 45);
            else
                set(s.token, s.value);
            host.frame();  // the limited needle keeps turning 6 degrees a frame meanwhile
            incremental.draw_frame();
            full.redraw();
            expect_same_pixels(incremental, full, step++);
        }
        // Everything has settled; now one needle moves.
        for (int i = 0; i < 30; ++i) host.frame();
        incremental.draw_frame();
        set(0x7001, 12);
        host.frame();
        long area = 0;
        for (const Rect& r : incremental.draw_frame()) area += long(r.width) * r.height;
        EXPECT_GT(area, 0) << "scale " << scale;
        EXPECT_LT(area, 360L * 260 / 4) << "scale " << scale << ": one needle repaints the tiles under its rectangles only";
        full.redraw();
        expect_same_pixels(incremental, full, step);
    }
}

}  // namespace
}  // namespace host::render
