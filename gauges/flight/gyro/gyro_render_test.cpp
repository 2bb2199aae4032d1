// The directional gyro as drawn, by day and under the panel lights: the lubber line over the card
// and the card's tall marks where the heading puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gauges/flight/gyro_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace gyro;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;
using host::render::testing::rgb;

bool is_ink(Rgb c) { return std::max({c.r, c.g, c.b}) > 150; }
bool is_yellow(Rgb c) { return c.r > 200 && c.g > 180 && c.b < c.r - 50; }
bool is_white(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }

// Window columns of the card's tall label marks for a heading: strip column (zero mark plus
// i x 575/36, whole pixels, two wide) less the card's travel 576 x (360 - heading) / 360.
std::set<int> tall_mark_columns(double heading) {
    int shift = int(std::lround((360.0 - heading) / 360.0 * (STRIP_WIDTH - WINDOW_WIDTH)));
    std::set<int> columns;
    for (int i = -3; i <= 40; ++i) {  // the card repeats a few labels past both zeros
        int strip_column = FIRST_ZERO_COLUMN + int(std::floor(i * LABEL_SPACING + 1e-9));
        for (int k = 0; k < LABEL_MARK_WIDTH; ++k) columns.insert(strip_column + k - shift);
    }
    return columns;
}

TEST(GyroPicture, CardAndLubberReadTheHeadingByDayAndByNight) {
    struct Case {
        double lights;
        CabinLight cabin;
        bool night;
    } cases[] = {{0, CabinLight::day, false}, {1, CabinLight::night, true}};
    for (double heading : {95.0, 0.0, 247.5}) {
        for (const Case& c : cases) {
            host::Host h(GAUGE_MODULE_DIR);
            host::Gauge& g = h.load("Korvan-Tessal-Gyro-2k-v1s");
            ASSERT_FALSE(h.tokens().set(0x54, heading).has_value());
            ASSERT_FALSE(h.tokens().set(0x0a, c.lights).has_value());
            h.frame();
            Renderer r(ROOT_WIDTH, ROOT_HEIGHT);
            r.set_cabin_light(c.cabin);
            r.set_background(0x404040);
            r.place(g, 0, 0, 1);
            r.redraw();
            const std::string where = "heading " + std::to_string(heading) + (c.night ? " at night" : " by day");

            Rgb lubber = rgb(r.pixel(WINDOW_X + LUBBER_FIRST_COLUMN + 1, WINDOW_Y + 2));
            EXPECT_TRUE(c.night ? is_yellow(lubber) : is_white(lubber)) << where;

            // A row through the tall marks only, below the labels and above the short marks.
            const int row = WINDOW_Y + 20;
            const std::set<int> marks = tall_mark_columns(heading);
            for (int x = 0; x < WINDOW_WIDTH; ++x) {
                if (x >= LUBBER_FIRST_COLUMN && x < LUBBER_FIRST_COLUMN + LUBBER_WIDTH) continue;
                Rgb p = rgb(r.pixel(WINDOW_X + x, row));
                ASSERT_EQ(is_ink(p), marks.count(x) == 1) << where << ", window column " << x;
                if (is_ink(p)) {
                    EXPECT_TRUE(c.night ? is_yellow(p) : is_white(p)) << where << ", column " << x;
                }
            }
        }
    }
}

// Not a number from the simulator parks the card at its left end, as an out-of-range heading
// does, rather than handing the host a position that is no number.
TEST(GyroCard, HeadingThatIsNoNumberParksTheCard) {
    host::Host h(GAUGE_MODULE_DIR);
    host::Gauge& g = h.load("Korvan-Tessal-Gyro-2k-v1s");
    ASSERT_FALSE(h.tokens().set(0x54, std::nan("")).has_value());
    h.frame();
    for (int i : {1, 2}) {
        EXPECT_EQ(g.elements[i]->x_reading, 0.0) << "card " << i;
        EXPECT_EQ(g.elements[i]->dx, 0.0) << "card " << i;
    }
}

}  // namespace
