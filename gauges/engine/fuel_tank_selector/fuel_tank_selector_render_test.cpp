// The tank selector drawn by the real renderer: the red handle lies along its position's line on
// the placard, by day and, dimmed but still red, in the dark cockpit (it has no lit pictures).
#include <gtest/gtest.h>

#include "fuel_tank_selector_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace fuel_tank_selector;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

// Red by its hue, so that the dimmed handle of the dark cockpit counts too.
bool red(Rgb c) { return c.r > 12 && c.r > 2 * c.g && c.r > 2 * c.b; }

Rgb along(const Renderer& r, double degrees, double radius) {
    double a = degrees * M_PI / 180;
    return host::render::testing::towards(r, HUB.x, HUB.y, HUB.x + std::cos(a), HUB.y + std::sin(a), radius);
}

TEST(FuelTankSelectorRender, HandlePointsAtTheSelectedPositionByDayAndByNight) {
    for (CabinLight cabin : {CabinLight::day, CabinLight::night}) {
        for (const Position& selected : POSITIONS) {
            host::Host host(GAUGE_MODULE_DIR);
            host::Gauge& g = host.load("Korvan-Tessal-Fuel-Tank-Selector-2k-v1s");
            host.tokens().set(0x133, selected.selector);
            host.frame();
            Renderer r(PLACARD_WIDTH, PLACARD_HEIGHT);
            r.set_cabin_light(cabin);
            r.place(g, 0, 0, 1);
            r.redraw();
            SCOPED_TRACE(std::string(selected.name) + (cabin == CabinLight::day ? " by day" : " by night"));
            // The arm's red edge beside the white index line, on the way to the position.
            const double off_line = selected.degrees + 8;
            { Rgb c = along(r, off_line, 20); EXPECT_TRUE(red(c)) << c.r << "," << c.g << "," << c.b; }
            // No handle along any other position's line, except the tail behind the point.
            for (const Position& other : POSITIONS) {
                if (other.selector == selected.selector || std::fmod(other.degrees - selected.degrees + 360, 360) == 180)
                    continue;
                EXPECT_FALSE(red(along(r, other.degrees + 8, 20))) << other.name;
            }
        }
    }
}

}  // namespace
