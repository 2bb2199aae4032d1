// The quadrant drawn by the real renderer. A propeller or mixture lever dragged to a height and
// then set by the simulator to the value the drag sent stands with its knob under the mouse, by
// day and on the lit night set; the trim indicator's mark stands where the trim puts it.
#include <gtest/gtest.h>

#include <cmath>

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

Rgb pixel(const Renderer& r, double x, double y) { return host::render::testing::rgb(r.pixel(int(x), int(y))); }

TEST(QuadrantRender, DraggedKnobStaysUnderTheMouseByDayAndByNight) {
    for (CabinLight cabin : {CabinLight::day, CabinLight::night}) {
        for (const Lever& l : LEVERS) {
            if (kind_of(l) == THROTTLE) continue;  // a throttle travels farther than the mouse
            for (int mouse_y : {8, 62, 110, 150}) {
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
                // Beside the letter, within two pixels of the mouse's height.
                Rgb knob = pixel(r, knob_x(l) - 8, mouse_y);
                EXPECT_TRUE(kind_of(l) == PROPELLER ? blue(knob) : red(knob)) << knob.r << "," << knob.g << "," << knob.b;
                EXPECT_LE(std::fabs(knob_y(l, sent) - mouse_y), 9.0);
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
