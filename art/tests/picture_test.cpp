// Settling a drawing into the host's pixel kinds: black only where nothing is drawn, (1, 1, 1)
// only in the see-through area, ink never either of them.
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/picture.h"

namespace {

TEST(Picture, SettlesInkTransparencyAndSeeThrough) {
    // A black disc (ink that happens to be black) half inside a see-through band.
    art::Picture p(40, 40);
    p.see_through_rect(0, 0, 40, 20);
    cairo_arc(p.cr(), 20, 20, 12, 0, 2 * M_PI);
    art::set_colour(p.cr(), {0, 0, 0});
    cairo_fill(p.cr());
    p.settle();
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
            uint32_t c = p.pixel(x, y);
            if (d < 11) {
                EXPECT_NE(c, art::TRANSPARENT_RGB) << x << "," << y;
                EXPECT_NE(c, art::SEE_THROUGH_RGB) << x << "," << y;
                ++ink;
            } else if (d > 13) {
                EXPECT_EQ(c, y < 20 ? art::SEE_THROUGH_RGB : art::TRANSPARENT_RGB) << x << "," << y;
            } else {
                // The antialiased rim: ink, or the kind of pixel around it, never the other kind.
                EXPECT_NE(c, y < 20 ? art::TRANSPARENT_RGB : art::SEE_THROUGH_RGB) << x << "," << y;
            }
        }
    EXPECT_GT(ink, 300);
}

TEST(Picture, EdgesFadeTowardsTheMatte) {
    art::Picture p(20, 20);
    cairo_rectangle(p.cr(), 5, 5, 10.5, 10);  // column 15 half covered
    art::set_colour(p.cr(), {1, 1, 1});
    cairo_fill(p.cr());
    p.settle({0.0, 0.0, 1.0});
    EXPECT_EQ(p.pixel(10, 10), 0xFFFFFFu);
    EXPECT_EQ(p.pixel(15, 10), 0x8080FFu);
    EXPECT_EQ(p.pixel(16, 10), art::TRANSPARENT_RGB);
}

}  // namespace
