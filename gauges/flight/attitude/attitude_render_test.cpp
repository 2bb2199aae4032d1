// The attitude indicator drawn by the real renderer: sky above and ground below the horizon,
// the horizon lower for nose up and turned against the bank (right end up in a right bank; the
// bank token is positive with the left wing down), by day and under the panel lights.
#include <gtest/gtest.h>

#include <string>

#include "attitude_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace attitude;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;
using host::render::testing::rgb;

bool sky(Rgb c) { return c.b > c.r + 15; }
bool ground(Rgb c) { return c.r > c.b + 15; }

TEST(AttitudeRender, HorizonFollowsPitchAndBank) {
    const int cx = HORIZON_CENTRE.x, cy = HORIZON_CENTRE.y;
    // Probes 40 pixels right of the miniature aircraft's stand, 15 pixels above and below the centre,
    // and the same on the left.
    struct Probe {
        int x, y;
    };
    const Probe right_high{cx + 40, cy - 15}, right_low{cx + 40, cy + 15}, left_high{cx - 40, cy - 15},
        left_low{cx - 40, cy + 15};
    struct Case {
        double pitch, bank;
        bool right_high_sky, right_low_sky, left_high_sky, left_low_sky;
    } cases[] = {
        {0, 0, true, false, true, false},     // level
        {10, 0, true, true, true, true},      // nose up 10: horizon 20 pixels down
        {-10, 0, false, false, false, false}, // nose down 10: horizon 20 pixels up
        {0, 30, true, true, false, false},    // left bank: the horizon's left end rises
        {0, -30, false, false, true, true},   // right bank: its right end rises
    };
    for (double lights : {0.0, 1.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("lights " + std::to_string(lights) + " pitch " + std::to_string(c.pitch) + " bank " +
                         std::to_string(c.bank));
            host::Host host(GAUGE_MODULE_DIR);
            host::Gauge& g = host.load("Korvan-Tessal-Attitude-2k-v1sfo");
            host.tokens().set(0x0a, lights);
            host.tokens().set(0x4e, c.pitch);
            host.tokens().set(0x50, c.bank);
            host.frame();
            Renderer r(FACE_SIZE, FACE_SIZE);
            r.set_cabin_light(lights ? CabinLight::night : CabinLight::day);
            r.place(g, 0, 0, 1);
            r.redraw();
            auto check = [&](Probe p, bool want_sky) {
                Rgb seen = rgb(r.pixel(p.x, p.y));
                EXPECT_TRUE(want_sky ? sky(seen) : ground(seen))
                    << "at (" << p.x << ", " << p.y << ") " << seen.r << " " << seen.g << " " << seen.b;
            };
            check(right_high, c.right_high_sky);
            check(right_low, c.right_low_sky);
            check(left_high, c.left_high_sky);
            check(left_low, c.left_low_sky);
        }
    }
}

}  // namespace
