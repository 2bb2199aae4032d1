/*
 * Checks the arithmetic behind moving gauge parts: the angle a reading gives a needle, how far a
 * needle may move in one step, which icon a reading picks and how far a strip slides. The tests
 * mostly walk a table of cases and print the inputs on failure, so that the failing row can be
 * found. Needle tables are built from points around one shared pivot, and their angles are
 * computed before use.
 */
#include "drawing_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace host;

namespace {

// A dial with its pivot at (100, 100) and points in the four directions.
constexpr PIXPOINT pivot{100, 100};
// y grows downwards, so angles run clockwise from the right: right is 0 degrees, down 90, left 180
// and up 270.
constexpr PIXPOINT right{150, 100}, down{100, 150}, left{50, 100}, up{100, 50};

// Rows go in with angle 0; compute_table_degrees then fills in each angle as seen from the pivot.
std::vector<NONLINEARITY> table(std::initializer_list<std::pair<PIXPOINT, double>> rows) {
    std::vector<NONLINEARITY> t;
    for (auto [pt, value] : rows) t.push_back({pt, value, 0.0});
    compute_table_degrees(pivot, t);
    return t;
}

// Reading 5 lies halfway between up (270) and right (0, reached as 360), hence 315. In the falling
// table 35 is halfway from 50 to 20 and gives the same angle.
TEST(NeedleTarget, InterpolatesRisingAndFallingTablesAndHoldsAtTheEnds) {
    auto rising = table({{up, 0}, {right, 10}, {down, 30}});
    auto falling = table({{up, 50}, {right, 20}, {down, -10}});
    struct Case {
        const std::vector<NONLINEARITY>& t;
        double reading, degrees;
    } cases[] = {
        {rising, 0, 270},   {rising, 5, 315},    {rising, 10, 0},     {rising, 20, 45},
        {rising, -99, 270}, {rising, 1e9, 90},   {falling, 50, 270},  {falling, 35, 315},
        {falling, 5, 45},   {falling, 80, 270},  {falling, -40, 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(needle_target(c.reading, c.t), c.degrees, 1e-9) << "reading " << c.reading;
}

TEST(NeedleTarget, TurnsTheSmallerWayBetweenNeighbours) {
    // From 350 to 10 degrees through 0, not back through 180.
    auto t = table({{{200, 82}, 0.0}, {{200, 118}, 1.0}});
    // The point is 100 across and 18 up from the pivot, about 349.8 degrees, hence the wide
    // tolerance.
    EXPECT_NEAR(t[0].degrees, 350.0, 0.3);
    EXPECT_NEAR(needle_target(0.5, t), 0.0, 1e-9);  // symmetric about 0
    // Left to up turns clockwise through the upper left.
    auto u = table({{left, 0}, {up, 1}});
    EXPECT_NEAR(needle_target(0.5, u), 225.0, 1e-9);
}

// The angle is wrapped into one turn from 0: -90 becomes 270, and 720.5 loses two turns.
TEST(NeedleTarget, WithoutATableTheReadingIsTheAngle) {
    EXPECT_DOUBLE_EQ(needle_target(90, {}), 90);
    EXPECT_DOUBLE_EQ(needle_target(-90, {}), 270);
    EXPECT_DOUBLE_EQ(needle_target(720.5, {}), 0.5);
}

// From 358 to 10 is 12 degrees through 0, so a step of 6 lands on 364, which is 4. A limit of 0
// means no limit: 0 to 180 happens at once.
TEST(LimitTurn, StepsAtMostTheLimitTheShortWay) {
    struct Case {
        double current, target;
        int32_t limit;
        double expected;
    } cases[] = {
        {0, 100, 6, 6}, {100, 0, 6, 94}, {358, 10, 6, 4}, {10, 358, 6, 4}, {0, 3, 6, 3},
        {0, 180, 0, 180}, {0, 200, 360, 200},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(limit_turn(c.current, c.target, c.limit), c.expected, 1e-9) << c.current << " -> " << c.target;
}

// Unlike limit_turn, whole turns count: 846 and 486 point the same way, yet the value winds back
// by 6 to 840. A difference above max_wind_degrees, or one that is not a number, goes straight to
// the reading.
TEST(WindTowards, StepsAlongTheSignedDifferenceOrJumpsWhenItIsNoDistance) {
    const double huge = 1e308, nan = std::nan("");
    struct Case {
        double wound, reading;
        int32_t limit;
        double expected;
    } cases[] = {
        {270, 486, 6, 276}, {486, 846, 6, 492}, {846, 486, 6, 840}, {270, 273, 6, 273}, {270, 630, 0, 630},
        {270, huge, 6, huge}, {huge, 270, 6, 270}, {270, 270 + max_wind_degrees + 1, 6, 270 + max_wind_degrees + 1},
        {nan, 90, 6, 90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wind_towards(c.wound, c.reading, c.limit), c.expected) << c.wound << " -> " << c.reading;
}

// The fraction is dropped towards zero, so -0.5 still shows picture 0 while -1 shows none. A
// reading equal to the count is already outside.
TEST(IconPicture, DrawsOnlyReadingsInsideThePictureCount) {
    struct Case {
        double reading;
        uint32_t count;
        int32_t picture;
    } cases[] = {{-1, 3, -1}, {0, 1, 0}, {2, 3, 2}, {3, 3, -1}, {1, 1, -1}, {-0.5, 2, 0}, {1.9, 2, 1}};
    for (const Case& c : cases) EXPECT_EQ(icon_picture(c.reading, c.count), c.picture) << c.reading;
}

// The travel is picture less window, here 160 - 60 = 100. In the falling range 25 lies three
// quarters of the way from 100 to 0, giving -75.
TEST(MovingOffset, MapsTheRangeOntoTheTravelAndHoldsAtTheEnds) {
    struct Case {
        double reading, min, max;
        int32_t picture, window;
        double offset;
    } cases[] = {
        {0, 0, 100, 160, 60, 0},   {50, 0, 100, 160, 60, -50}, {100, 0, 100, 160, 60, -100},
        {-5, 0, 100, 160, 60, 0},  {900, 0, 100, 160, 60, -100},
        {25, 100, 0, 160, 60, -75},  // a falling range
        {5, 3, 3, 160, 60, 0},       // min equals max
        {50, 0, 100, 60, 60, 0},     // no travel
        {50, 0, 100, 40, 60, 0},     // picture smaller than the window
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(moving_offset(c.reading, c.min, c.max, c.picture, c.window), c.offset) << c.reading;
}

}  // namespace
