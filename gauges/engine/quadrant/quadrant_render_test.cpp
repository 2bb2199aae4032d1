// The quadrant drawn by the real renderer. A propeller or mixture lever dragged to a height and
// then set by the simulator to the value the drag sent stands with its knob under the mouse, by
// day and on the lit night set; every knob stays whole on the quadrant at every lever position;
// the trim indicator's mark stands where the trim puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "quadrant_art.h"
#include "renderer.h"

namespace {

using namespace quadrant;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

bool blue(Rgb c) { return c.b > c.r + 25 && c.b > c.g + 15; }
bool red(Rgb c) { return c.r > c.g + 25 && c.r > c.b + 25; }
bool bright(Rgb c) { return c.r > 180 && c.g > 170; }
bool light(Rgb c) { return c.r > 150 && c.g > 140 && c.b > 90; }  // the knobs' letters, by day and lit

Rgb pixel(const Renderer& r, double x, double y) { return host::render::testing::rgb(r.pixel(int(x), int(y))); }

TEST(QuadrantRender, DraggedKnobStaysUnderTheMouseByDayAndByNight) {
    for (CabinLight cabin : {CabinLight::day, CabinLight::night}) {
        for (const Lever& l : LEVERS) {
            if (kind_of(l) == THROTTLE) continue;  // a throttle's dark knob has no colour to find it by
            for (int mouse_y : {45, 62, 110, 150}) {
                host::Host host(GAUGE_MODULE_DIR);
                host::Gauge& g = host.load("Korvan-Tessal-Quadrant-2k-v1s");
                host.tokens().set(0x0a, cabin == CabinLight::night ? 1.0 : 0.0);
                int32_t sent = 99999;
                host.events().subscribe([&](const host::SimEvent& e) { sent = int32_t(e.value); });
                ASSERT_TRUE(host.drag(g, knob_x(l), 100, knob_x(l), mouse_y)) << l.name;
                host.tokens().set(l.token, sent);  // the simulator takes the lever's new place
                host.frame();
                Renderer r(WIDTH, HEIGHT);
                r.set_cabin_light(cabin);
                r.place(g, 0, 0, 1);
                r.redraw();
                SCOPED_TRACE(std::string(l.name) + " at y " + std::to_string(mouse_y) +
                             (cabin == CabinLight::day ? " by day" : " by night"));
                // Beside the letter, at the mouse's height: the knob lies under the mouse.
                Rgb knob = pixel(r, knob_x(l) - 7, mouse_y);
                EXPECT_TRUE(kind_of(l) == PROPELLER ? blue(knob) : red(knob)) << knob.r << "," << knob.g << "," << knob.b;
            }
        }
    }
}

// At every lever position, from the stop to full, by day and at night, every knob is drawn whole
// and on the quadrant: nothing of the gauge lands outside its own box on a larger canvas, and the
// letter on each knob shows as many light pixels as it does at idle.
TEST(QuadrantRender, EveryKnobStaysWholeOnTheQuadrant) {
    constexpr int LEFT = 100, TOP = 120, CANVAS_W = WIDTH + 2 * LEFT, CANVAS_H = HEIGHT + 2 * TOP;
    auto letter_light = [](const Renderer& r, const Lever& l) {
        int n = 0;
        for (int y = 0; y < CANVAS_H; ++y)
            for (int x = LEFT + knob_x(l) - 5; x <= LEFT + knob_x(l) + 5; ++x) n += light(pixel(r, x, y));
        return n;
    };
    for (CabinLight cabin : {CabinLight::day, CabinLight::night}) {
        std::vector<int> at_idle;
        for (int32_t value : {0, LEVER_STOP, 8192, LEVER_FULL}) {
            SCOPED_TRACE("levers at " + std::to_string(value) + (cabin == CabinLight::day ? " by day" : " by night"));
            host::Host host(GAUGE_MODULE_DIR);
            host::Gauge& g = host.load("Korvan-Tessal-Quadrant-2k-v1s");
            host.tokens().set(0x0a, cabin == CabinLight::night ? 1.0 : 0.0);
            for (const Lever& l : LEVERS) host.tokens().set(l.token, value);
            host.frame();
            Renderer r(CANVAS_W, CANVAS_H);
            r.set_cabin_light(cabin);
            r.set_background(0xFF00FF);
            r.place(g, LEFT, TOP, 1);
            r.redraw();
            const uint32_t background = r.pixel(0, 0);
            int outside = 0;
            for (int y = 0; y < CANVAS_H; ++y)
                for (int x = 0; x < CANVAS_W; ++x) {
                    const bool on_gauge = x >= LEFT && x < LEFT + WIDTH && y >= TOP && y < TOP + HEIGHT;
                    outside += !on_gauge && r.pixel(x, y) != background;
                }
            EXPECT_EQ(outside, 0) << "pixels drawn beyond the quadrant";
            for (size_t i = 0; i < std::size(LEVERS); ++i) {
                const int letter = letter_light(r, LEVERS[i]);
                if (value == 0) {
                    EXPECT_GT(letter, 10) << LEVERS[i].name;
                    at_idle.push_back(letter);
                } else {
                    EXPECT_EQ(letter, at_idle.at(i)) << LEVERS[i].name;
                }
            }
        }
    }
}

TEST(QuadrantRender, TrimMarkStandsAtItsPlaceInTheSlot) {
    struct Case {
        double trim;
        int window_row;  // of the mark, in the indicator's window
    } cases[] = {{-TRIM_LIMIT, 1}, {0, 61}, {TRIM_LIMIT, 121}};
    for (const Case& c : cases) {
        for (double lights : {0.0, 1.0}) {
            host::Host host(GAUGE_MODULE_DIR);
            host::Gauge& g = host.load("Korvan-Tessal-Quadrant-2k-v1s");
            host.tokens().set(0x0a, lights);
            host.tokens().set(0x13e, c.trim);
            host.frame();
            Renderer r(WIDTH, HEIGHT);
            r.set_cabin_light(lights ? CabinLight::night : CabinLight::day);
            r.place(g, 0, 0, 1);
            r.redraw();
            SCOPED_TRACE("trim " + std::to_string(c.trim) + (lights ? " by night" : " by day"));
            const int x = TRIM_INDICATOR_AT.x + 4, y = TRIM_INDICATOR_AT.y + c.window_row;
            const int row = std::min(y, TRIM_INDICATOR_AT.y + TRIM_INDICATOR_WINDOW_HEIGHT - 2);
            EXPECT_TRUE(bright(pixel(r, x, row)));
            EXPECT_FALSE(bright(pixel(r, x, TRIM_INDICATOR_AT.y + (c.window_row < 60 ? 100 : 20))));
        }
    }
}

}  // namespace
