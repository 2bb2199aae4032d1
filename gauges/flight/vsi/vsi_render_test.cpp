// The vertical speed indicator as drawn, both copies, by day and under the panel lights: the
// pointer lies along its table row's direction and the dial is bare where it does not point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"
#include "vsi_art.h"

namespace {

using namespace vsi;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;
using host::render::testing::rgb;

bool is_ink(Rgb c) { return std::max({c.r, c.g, c.b}) > 150; }
bool is_dark(Rgb c) { return std::max({c.r, c.g, c.b}) < 60; }
bool is_yellow(Rgb c) { return c.r > 200 && c.b < c.r - 50; }

// The point `radius` out from the copy's pivot towards a row's point.
uint32_t toward(const Renderer& r, const NONLINEARITY& row, int pivot_x, double radius) {
    double dx = row.pt.x - pivot_x, dy = row.pt.y - PIVOT_Y, d = std::hypot(dx, dy);
    return r.pixel(int(std::lround(pivot_x + radius * dx / d)), int(std::lround(PIVOT_Y + radius * dy / d)));
}

TEST(VsiPicture, PointerFollowsEachCopysTableByDayAndByNight) {
    // Rows 9, 1 and 5: 4800 up, 4800 down and 0, each with a row the pointer is away from.
    struct Case {
        int row, bare_row;
    } cases[] = {{9, 1}, {1, 9}, {5, 9}};
    for (const Case& c : cases) {
        for (bool night : {false, true}) {
            host::Host h(GAUGE_MODULE_DIR);
            host::Gauge& g = h.load("Korvan-Tessal-VSI-Double-2k-v1sfo");
            ASSERT_FALSE(h.tokens().set(0x41, captain_table[c.row].value).has_value());
            ASSERT_FALSE(h.tokens().set(0x0a, night ? 1 : 0).has_value());
            h.frame();
            Renderer r(FIRST_OFFICER_OFFSET + FACE_WIDTH, FACE_HEIGHT);
            r.set_cabin_light(night ? CabinLight::night : CabinLight::day);
            r.set_background(0x404040);
            r.place(g, 0, 0, 1);
            r.redraw();

            struct Copy {
                const NONLINEARITY* table;
                int pivot_x;
            } copies[] = {{captain_table, PIVOT_X}, {first_officer_table, FIRST_OFFICER_OFFSET + PIVOT_X}};
            for (const Copy& copy : copies) {
                const std::string where = std::to_string(captain_table[c.row].value) + ", pivot at " +
                                          std::to_string(copy.pivot_x) + (night ? " at night" : " by day");
                Rgb blade = rgb(toward(r, copy.table[c.row], copy.pivot_x, 70));
                EXPECT_TRUE(is_ink(blade)) << where;
                if (night) {
                    EXPECT_TRUE(is_yellow(blade)) << where << ": lit pointer";
                }
                EXPECT_TRUE(is_dark(rgb(toward(r, copy.table[c.bare_row], copy.pivot_x, 70)))) << where << ": bare dial";
            }
        }
    }
}

}  // namespace
