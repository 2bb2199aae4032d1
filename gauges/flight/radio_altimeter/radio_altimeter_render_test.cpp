// The radio altimeter drawn by the real renderer: the pointer lies along the direction of the
// table point for its height where the dial is open, and the cover hides it at 0 feet, by day
// (white pointer) and under the panel lights (pale yellow), in both modules.
#include <gtest/gtest.h>

#include <string>

#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "radio_altimeter_art.h"
#include "renderer.h"

namespace {

using namespace radio_altimeter;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool pale_yellow(Rgb c) { return c.r > 200 && c.g > 190 && c.b < 190; }
bool dim(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; }

// The pixel `radius` out from the pivot towards table point `row`.
Rgb towards(const Renderer& r, int row, double radius) {
    const PIXPOINT p = pointer_table[row].pt;
    return host::render::testing::towards(r, PIVOT.x, PIVOT.y, p.x, p.y, radius);
}

TEST(RadioAltimeterRender, PointerShowsOnTheOpenDialAndHidesUnderTheCover) {
    constexpr int ROW_0 = 0, ROW_500 = 5, ROW_1000 = 9;
    struct Case {
        const char* gauge;
        double lights;
        CabinLight cabin;
        bool (*pointer_colour)(Rgb);
    } cases[] = {
        {"Korvan-Tessal-Radio-Altitude-2k-v1s", 0, CabinLight::day, white},
        {"Korvan-Tessal-Radio-Altitude-2k-v1s", 1, CabinLight::night, pale_yellow},
        {"Korvan-Tessal-Radio-Altitude-2k-v1sfo", 1, CabinLight::night, pale_yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gauge) + " lights " + std::to_string(c.lights));
        host::Host host(GAUGE_MODULE_DIR);
        host::Gauge& g = host.load(c.gauge);
        Renderer r(FACE_SIZE, FACE_SIZE);
        r.set_cabin_light(c.cabin);
        r.place(g, 0, 0, 1);
        auto show = [&](double metres) {
            host.tokens().set(0x0a, c.lights);
            host.tokens().set(0x02, 0);
            host.tokens().set(0x49, metres);
            host.frame();
            r.redraw();
        };
        show(152.4);  // 500 feet
        EXPECT_TRUE(c.pointer_colour(towards(r, ROW_500, 35)));
        EXPECT_TRUE(dim(towards(r, ROW_1000, 35)));
        show(0);      // on the ground: under the cover
        EXPECT_FALSE(c.pointer_colour(towards(r, ROW_0, 35)));
        EXPECT_TRUE(dim(towards(r, ROW_0, 35)));
    }
}

}  // namespace
