// The fuel quantity gauge drawn by the real renderer: the pointer lies along the direction of the
// table point for the selected tank's value, white by day and pale yellow on the lit dial, and the
// knob's white line looks at the selected tank's label.
#include <gtest/gtest.h>

#include "fuel_quantity_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace fuel_quantity;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool pale_yellow(Rgb c) { return c.r > 200 && c.g > 190 && c.b < 190; }
bool dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }

Rgb towards_row(const Renderer& r, int row, double radius) {
    const PIXPOINT p = pointer_table[row].pt;
    return host::render::testing::towards(r, PIVOT.x, PIVOT.y, p.x, p.y, radius);
}

TEST(FuelQuantityRender, PointerReadsTheSelectedTankByDayAndByNight) {
    struct Case {
        double lights;
        CabinLight cabin;
        int clicks_x, clicks_y;  // a label to click first, or 0, 0
        int tank;                // selector position: the knob's line looks at its label
        int row, other_row;      // table row the pointer reads, one it does not
        bool (*pointer_colour)(Rgb);
    } cases[] = {
        {0, CabinLight::day, 0, 0, 0, 2, 0, white},            // left main, half
        {1, CabinLight::night, 200, 240, 3, 4, 1, pale_yellow},  // right aux., full
        {1, CabinLight::night, 20, 210, 1, 0, 3, pale_yellow},   // left aux., empty
    };
    const uint32_t tank_tokens[] = {0x123, 0x125, 0x129, 0x12b};
    for (const Case& c : cases) {
        host::Host host(GAUGE_MODULE_DIR);
        host::Gauge& g = host.load("Korvan-Tessal-Fuel-Quantity-2k-v1s");
        host.tokens().set(0x0a, c.lights);
        for (uint32_t token : tank_tokens) host.tokens().set(token, FULL_TANK / 2);
        host.tokens().set(tank_tokens[c.tank], pointer_table[c.row].value);
        if (c.clicks_x) host.click(g, c.clicks_x, c.clicks_y);
        host.frame();
        Renderer r(FACE_WIDTH, FACE_HEIGHT);
        r.set_cabin_light(c.cabin);
        r.place(g, 0, 0, 1);
        r.redraw();
        SCOPED_TRACE("tank " + std::to_string(c.tank) + ", row " + std::to_string(c.row));
        EXPECT_TRUE(c.pointer_colour(towards_row(r, c.row, 88)));
        EXPECT_TRUE(dark(towards_row(r, c.other_row, 88)));
        // The knob's white line, 30 pixels out from its centre towards the tank's label.
        const double a = TANKS[c.tank].degrees * M_PI / 180;
        const double kx = KNOB_AT.x + KNOB_SIZE / 2.0, ky = KNOB_AT.y + KNOB_SIZE / 2.0;
        Rgb line = host::render::testing::towards(r, kx, ky, kx + std::cos(a), ky + std::sin(a), 30);
        EXPECT_GT(line.r, c.cabin == CabinLight::day ? 200 : 25);
    }
}

}  // namespace
