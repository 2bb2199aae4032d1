// The introduction screen drawn by the real renderer: with the panel lights on it shows, drawn
// bright, the same by day and at night; with them off nothing of it shows.
#include <gtest/gtest.h>

#include "combo_switch_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace combo_switch;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

bool brass(Rgb c) { return c.r > 150 && c.r > c.g && c.g > c.b + 40; }
bool night_blue(Rgb c) { return c.b > c.r && c.b < 80 && c.r < 40; }

TEST(IntroRender, ShownBrightWithThePanelLightsOnly) {
    struct Case {
        double lights;  // token 0x0a
        CabinLight cabin;
        bool shown;
    } cases[] = {
        {1, CabinLight::day, true},
        {1, CabinLight::night, true},
        {0, CabinLight::day, false},
        {0, CabinLight::night, false},
    };
    const int frame_x = CAPTAIN_PHOTO_AREA.x + CAPTAIN_PHOTO_AREA.w / 2, frame_y = 7;  // top of the brass frame
    const int ground_x = 4, ground_y = INTRO_SIZE.y - 4;                               // the night-blue ground
    for (const Case& c : cases) {
        SCOPED_TRACE("lights " + std::to_string(c.lights) + (c.cabin == CabinLight::day ? " by day" : " at night"));
        host::Host host(GAUGE_MODULE_DIR);
        host::Gauge& g = host.load("Korvan-Tessal-Combo-Switch-Intro-2k-v1s");
        host.tokens().set(0x0a, c.lights);
        host.frame();
        Renderer r(INTRO_SIZE.x, INTRO_SIZE.y);
        r.set_cabin_light(c.cabin);
        r.place(g, 0, 0, 1);
        r.redraw();
        const uint32_t frame = r.pixel(frame_x, frame_y), ground = r.pixel(ground_x, ground_y);
        EXPECT_EQ(brass(host::render::testing::rgb(frame)), c.shown);
        EXPECT_EQ(night_blue(host::render::testing::rgb(ground)), c.shown);
        if (!c.shown) {
            EXPECT_EQ(ground >> 24, 0u) << "nothing drawn: the canvas stays see-through";
        }
    }
}

}  // namespace
