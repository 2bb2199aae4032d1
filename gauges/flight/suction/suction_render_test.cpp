// The suction gauge drawn by the real renderer: the pointer lies along the direction of the
// table point for its reading, by day (white) and under the panel lights (pale yellow).
#include <gtest/gtest.h>

#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"
#include "suction_art.h"

namespace {

using namespace suction;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool pale_yellow(Rgb c) { return c.r > 200 && c.g > 190 && c.b < 190; }
bool dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }

// The pixel `radius` out from the pivot towards table point `row`.
Rgb towards(const Renderer& r, int row, double radius) {
    const PIXPOINT p = pointer_table[row].pt;
    return host::render::testing::towards(r, PIVOT.x, PIVOT.y, p.x, p.y, radius);
}

TEST(SuctionRender, PointerReadsByDayAndByNight) {
    struct Case {
        double lights, speed;  // tokens 0x0a and 0xab
        CabinLight cabin;
        int row, other_row;    // table row the pointer reads, a row it does not
        bool (*pointer_colour)(Rgb);
    } cases[] = {
        {0, 4778.666666666667, CabinLight::day, 1, 2, white},         // 700
        {1, 68266.66666666667, CabinLight::night, 2, 1, pale_yellow}, // 10000
        {1, 0, CabinLight::night, 0, 1, pale_yellow},                 // 0
    };
    for (const Case& c : cases) {
        host::Host host(GAUGE_MODULE_DIR);
        host::Gauge& g = host.load("Korvan-Tessal-Suction-2k-v1s");
        host.tokens().set(0x0a, c.lights);
        host.tokens().set(0xab, c.speed);
        host.frame();
        Renderer r(FACE_SIZE, FACE_SIZE);
        r.set_cabin_light(c.cabin);
        r.place(g, 0, 0, 1);
        r.redraw();
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        EXPECT_TRUE(c.pointer_colour(towards(r, c.row, 55)));
        EXPECT_TRUE(dark(towards(r, c.other_row, 55)));
    }
}

}  // namespace
