// Angles of scale values, as marks are placed by them and as the host turns the needle.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/dial.h"

namespace {

// A dial pivoting at (100, 100); rows straight left, up, right and down of it.
std::vector<NONLINEARITY> rows(std::vector<std::pair<PIXPOINT, double>> list) {
    std::vector<NONLINEARITY> t;
    for (auto [pt, v] : list) t.push_back({pt, v, 0.0});
    return t;
}

TEST(AngleLaw, FollowsACalibrationTable) {
    auto table = rows({{{50, 100}, 0.0}, {{100, 20}, 10.0}, {{180, 100}, 30.0}, {{100, 160}, 40.0}});
    auto law = art::AngleLaw::from_table(table, {100, 100});
    struct Case {
        double value, degrees;
    } cases[] = {
        {-5.0, 180.0},  // below the first row: held there
        {0.0, 180.0},   {5.0, 225.0}, {10.0, 270.0},
        {20.0, 315.0},  // 270 -> 360 over 10..30
        {35.0, 45.0},   // across 0/360 by the smaller turn
        {40.0, 90.0},   {99.0, 90.0},
    };
    for (auto c : cases) EXPECT_NEAR(law.degrees(c.value), c.degrees, 1e-9) << c.value;
}

TEST(AngleLaw, FallingTableAndLinearLaw) {
    auto table = rows({{{100, 20}, 100.0}, {{180, 100}, 0.0}});
    auto falling = art::AngleLaw::from_table(table, {100, 100});
    EXPECT_NEAR(falling.degrees(50.0), 315.0, 1e-9);
    EXPECT_NEAR(falling.degrees(150.0), 270.0, 1e-9);
    EXPECT_NEAR(falling.degrees(-1.0), 0.0, 1e-9);

    auto linear = art::AngleLaw::linear(0.0, 135.0, 100.0, 405.0);  // 270 degrees of sweep
    EXPECT_NEAR(linear.degrees(50.0), 270.0, 1e-9);
    EXPECT_NEAR(linear.degrees(100.0), 45.0, 1e-9);
}

TEST(AngleLaw, RejectsAPointOnThePivot) {
    auto table = rows({{{100, 100}, 0.0}, {{180, 100}, 1.0}});
    EXPECT_THROW(art::AngleLaw::from_table(table, {100, 100}), std::invalid_argument);
}

TEST(Dial, TicksLandWhereTheLawPoints) {
    art::Picture p(200, 200);
    auto law = art::AngleLaw::linear(0.0, 135.0, 100.0, 405.0);
    art::set_colour(p.cr(), {1, 1, 1});
    art::draw_ticks(p.cr(), law, {100, 100}, 0, 100, 25, 70, 90, 3);
    p.settle();
    for (double v : {0.0, 25.0, 50.0, 75.0, 100.0}) {
        art::Point at = art::polar({100, 100}, 80, law.degrees(v));
        EXPECT_EQ(p.pixel(int(at.x), int(at.y)), 0xFFFFFFu) << "tick " << v;
        art::Point between = art::polar({100, 100}, 80, law.degrees(v + 12.5));
        if (v < 100) {
            EXPECT_EQ(p.pixel(int(between.x), int(between.y)), art::TRANSPARENT_RGB) << "after " << v;
        }
    }
}

}  // namespace
