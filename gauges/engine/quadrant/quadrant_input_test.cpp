// Simulator values that a scenario cannot write (not a number, infinities) reach the quadrant's
// update and trim steps without harm: every trim sent lies within -16383 to 16383 and the lights
// swap still picks one set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

TEST(QuadrantInput, TrimStepsFromAnyValueStayInRange) {
    struct Case {
        double trim;
        int32_t down, up;
    } cases[] = {
        {NaN, -512, 512},          // no number: steps from neutral
        {INF, 15871, 16383},       // beyond the range: from its end
        {-INF, -16383, -15871},
        {1e300, 15871, 16383},
        {-0.5, -512, 512},
    };
    host::Host host(GAUGE_MODULE_DIR);
    host::Gauge& g = host.load("Korvan-Tessal-Quadrant-2k-v1s");
    std::vector<int32_t> sent;
    host.events().subscribe([&](const host::SimEvent& e) { sent.push_back(int32_t(e.value)); });
    for (const Case& c : cases) {
        // Token values are written to the token's f64 as they stand.
        host.tokens().set(0x13e, c.trim);
        sent.clear();
        host.click(g, 10, 10);
        host.click(g, 10, 130);
        SCOPED_TRACE("trim " + std::to_string(c.trim));
        EXPECT_EQ(sent, (std::vector<int32_t>{c.down, c.up}));
    }
}

TEST(QuadrantInput, LightsNotANumberShowTheNightSet) {
    host::Host host(GAUGE_MODULE_DIR);
    host::Gauge& g = host.load("Korvan-Tessal-Quadrant-2k-v1s");
    host.tokens().set(0x0a, NaN);
    host.frame();
    host.frame();
    const auto& elements = g.elements;
    ASSERT_EQ(elements.size(), 20u);
    for (size_t i = 1; i < 10; ++i) EXPECT_TRUE(elements[i]->hidden()) << i;
    for (size_t i = 10; i < 20; ++i) EXPECT_FALSE(elements[i]->hidden()) << i;
}

// The update acts only on a change of the lights value: a hidden bit changed by anything else
// stays as it is while the value stays the same, and the next change sets both sets again.
TEST(QuadrantInput, UnchangedLightsLeaveTheHiddenBitsAlone) {
    host::Host host(GAUGE_MODULE_DIR);
    host::Gauge& g = host.load("Korvan-Tessal-Quadrant-2k-v1s");
    host.tokens().set(0x0a, 1.0);
    host.frame();
    ELEMENT_HEADER* night_background = g.elements[10]->element;
    ELEMENT_HEADER* day_throttle = g.elements[9]->element;
    night_background->image_flags |= IMAGE_HIDDEN;
    day_throttle->image_flags &= ~uint32_t(IMAGE_HIDDEN);
    host.frame();
    EXPECT_TRUE(g.elements[10]->hidden());
    EXPECT_FALSE(g.elements[9]->hidden());
    host.tokens().set(0x0a, 0.5);
    host.frame();
    EXPECT_FALSE(g.elements[10]->hidden());
    EXPECT_TRUE(g.elements[9]->hidden());
}

}  // namespace
