// The gear and door lamps drawn by the real renderer, by day and at night: the lit glass shows
// over its own lens and nowhere else, the dark lenses stay dark, and failure key 1 puts the glass
// out.
#include <gtest/gtest.h>

#include "gear_door_lights_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace gear_door_lights;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

bool bright_red(Rgb c) { return c.r > 200 && c.g < 170 && c.b < 170; }
bool bright_green(Rgb c) { return c.g > 200 && c.r < 190 && c.b < 200; }
bool dark(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; }

// A spot on a lens away from its engraved legend.
Rgb lens_pixel(const Renderer& r, int x, int y) { return host::render::testing::rgb(r.pixel(x, y)); }
Rgb red_lens(const Renderer& r) { return lens_pixel(r, RED_LENS_CENTRE.x - 22, RED_LENS_CENTRE.y + 16); }
Rgb green_lens(const Renderer& r) { return lens_pixel(r, GREEN_LENS_CENTRE.x - 22, GREEN_LENS_CENTRE.y + 16); }
Rgb door_lens(const Renderer& r) {
    return lens_pixel(r, DOOR_LAMP_POSITION.x + DOOR_LENS_X + 8, DOOR_LAMP_POSITION.y + DOOR_LENS_Y + DOOR_LENS_H / 2);
}

TEST(GearDoorLightsRender, LitGlassOverItsOwnLens) {
    struct Case {
        const char* what;
        CabinLight cabin;
        double condition, gear, engine_1_speed;  // tokens 0x14b, 0x14c, 0x88
        bool failure_1;
        bool red, green, door;
    } cases[] = {
        {"day, gear down, engine stopped", CabinLight::day, 0, 16383, 0, false, false, true, true},
        {"night, gear in transit, engine turning", CabinLight::night, 0, 8000, 500, false, true, false, false},
        {"night, gear up, no condition", CabinLight::night, 0, 0, 9.99, false, false, false, true},
        {"day, gear up with the condition", CabinLight::day, 1, 0, 10, false, true, false, false},
        {"day, gear down, engine stopped, failure 1", CabinLight::day, 0, 16383, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Host host(GAUGE_MODULE_DIR);
        host::Gauge& g = host.load("Korvan-Tessal-Gear-Door-Lights-v1s");
        host.tokens().set(0x14b, c.condition);
        host.tokens().set(0x14c, c.gear);
        host.tokens().set(0x88, c.engine_1_speed);
        host.set_failure(1, c.failure_1);
        host.frame();
        Renderer r(DOOR_LAMP_POSITION.x + DOOR_LAMP_SIZE.w, GEAR_LAMPS_SIZE.h);
        r.set_cabin_light(c.cabin);
        r.place(g, 0, 0, 1);
        r.redraw();
        EXPECT_EQ(bright_red(red_lens(r)), c.red);
        EXPECT_EQ(dark(red_lens(r)), !c.red);
        EXPECT_EQ(bright_green(green_lens(r)), c.green);
        EXPECT_EQ(dark(green_lens(r)), !c.green);
        EXPECT_EQ(bright_red(door_lens(r)), c.door);
        EXPECT_EQ(dark(door_lens(r)), !c.door);
    }
}

}  // namespace
