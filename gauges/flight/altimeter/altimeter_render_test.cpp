// The altimeter as drawn, both copies, by day and under the panel lights: each hand's blade lies
// along the angle its altitude gives, where the dial is otherwise bare, and the setting window
// shows its text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "altimeter_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace altimeter;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;
using host::render::testing::rgb;

bool is_ink(Rgb c) { return std::max({c.r, c.g, c.b}) > 150; }
bool is_dark(Rgb c) { return std::max({c.r, c.g, c.b}) < 60; }
bool is_yellow(Rgb c) { return c.r > 200 && c.b < c.r - 50; }

double hand_degrees(double feet, double scale) { return feet * scale * DEGREES_PER_FOOT + HAND_UP; }

uint32_t pixel_at(const Renderer& r, int copy_x, double radius, double degrees) {
    double a = degrees * M_PI / 180;
    return r.pixel(int(std::lround(copy_x + PIVOT_X + radius * std::cos(a))),
                   int(std::lround(PIVOT_Y + radius * std::sin(a))));
}

TEST(AltimeterPicture, HandsReadTheAltitudeInBothCopiesByDayAndByNight) {
    // Altitudes whose hands all stand between numerals and clear of the legends; the bare
    // direction lies at the hundreds hand's radius where no hand points.
    struct Case {
        double feet, bare_degrees;
    } cases[] = {{1250, 180}, {6750, 0}};
    for (const Case& c : cases) {
        for (bool night : {false, true}) {
            host::Host h(GAUGE_MODULE_DIR);
            host::Gauge& g = h.load("Korvan-Tessal-Altimeter-Double-2k-v1sfo");
            ASSERT_FALSE(h.tokens().set(0x4a, c.feet).has_value());
            ASSERT_FALSE(h.tokens().set(0x4c, 29.92).has_value());
            ASSERT_FALSE(h.tokens().set(0x0a, night ? 1 : 0).has_value());
            for (int i = 0; i < 60; ++i) h.frame();  // the hands sweep at 6 degrees an update
            Renderer r(FIRST_OFFICER_OFFSET + FACE_WIDTH, FACE_HEIGHT);
            r.set_cabin_light(night ? CabinLight::night : CabinLight::day);
            r.set_background(0x404040);
            r.place(g, 0, 0, 1);
            r.redraw();

            for (int copy_x : {0, FIRST_OFFICER_OFFSET}) {
                const std::string where = std::to_string(c.feet) + " ft, copy at " + std::to_string(copy_x) +
                                          (night ? " at night" : " by day");
                struct Blade {
                    const char* name;
                    double degrees, radius;
                } blades[] = {{"hundreds", hand_degrees(c.feet, 1.0), 100},
                              {"thousands", hand_degrees(c.feet, 0.1), 70},
                              {"ten thousands", hand_degrees(c.feet, 0.01), 40}};
                for (const Blade& b : blades) {
                    Rgb p = rgb(pixel_at(r, copy_x, b.radius, b.degrees));
                    EXPECT_TRUE(is_ink(p)) << where << ": " << b.name << " hand";
                    if (night) {
                        EXPECT_TRUE(is_yellow(p)) << where << ": lit " << b.name << " hand";
                    }
                }
                EXPECT_TRUE(is_dark(rgb(pixel_at(r, copy_x, 100, c.bare_degrees)))) << where << ": bare dial";

                int lit_text = 0;
                for (int y = WINDOW_Y; y < WINDOW_Y + WINDOW_HEIGHT; ++y)
                    for (int x = WINDOW_X; x < WINDOW_X + WINDOW_WIDTH; ++x)
                        lit_text += std::max({rgb(r.pixel(copy_x + x, y)).r, rgb(r.pixel(copy_x + x, y)).g}) > 120;
                EXPECT_GT(lit_text, 40) << where << ": setting window text";
            }
        }
    }
}

}  // namespace
