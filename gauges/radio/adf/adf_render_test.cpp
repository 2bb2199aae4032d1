// The ADF as drawn, by day and under the panel lights: the needle along the direction its table
// gives the bearing, and the card's north mark where the heading turns it (the heading's figure
// then stands at the top index).
#include <gtest/gtest.h>

#include <cmath>

#include "adf_art.h"
#include "gauges/radio/testing/radio_paint.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace adf;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;
using host::render::testing::rgb;
using radio::testing::ink;
using radio::testing::red;

constexpr const char* GAUGE = "Korvan-Tessal-ADF-2k-v1s";

double direction_of(PIXPOINT from, PIXPOINT to) { return std::atan2(to.y - from.y, to.x - from.x) * 180.0 / M_PI; }

Rgb at_direction(const Renderer& r, PIXPOINT from, double degrees, double radius) {
    return host::render::testing::at_angle(r, from.x, from.y, degrees, radius);
}

TEST(AdfRender, NeedleAndCardReadTheirValuesByDayAndByNight) {
    const double up = direction_of(NEEDLE_PIVOT, needle_table[0].pt), right = direction_of(NEEDLE_PIVOT, needle_table[1].pt);
    struct Case {
        double lights;
        CabinLight cabin;
        double bearing, needle_degrees, heading;
    } cases[] = {
        {0, CabinLight::day, 90, right, 40},
        {1, CabinLight::night, 180, direction_of(NEEDLE_PIVOT, needle_table[2].pt), 135},
        {0, CabinLight::day, 45, (up + 360 + right + 360) / 2, 200},  // half-way between the 0 and 90 points
        {1, CabinLight::night, 359.5, direction_of(NEEDLE_PIVOT, needle_table[4].pt), 300},
    };
    for (const Case& c : cases) {
        host::Host h(GAUGE_MODULE_DIR);
        host::Gauge& g = h.load(GAUGE);
        ASSERT_FALSE(h.tokens().set(0x0a, c.lights).has_value());
        ASSERT_FALSE(h.tokens().set(0x27, c.bearing).has_value());
        ASSERT_FALSE(h.tokens().set(0x16, c.heading).has_value());
        h.frame();
        Renderer r(FACE_SIZE.w, FACE_SIZE.h);
        r.set_cabin_light(c.cabin);
        r.place(g, 0, 0, 1);
        r.redraw();
        SCOPED_TRACE("bearing " + std::to_string(c.bearing) + (c.lights ? " at night" : " by day"));

        EXPECT_TRUE(ink(at_direction(r, NEEDLE_PIVOT, c.needle_degrees, 60)));
        EXPECT_FALSE(ink(at_direction(r, NEEDLE_PIVOT, c.needle_degrees + 90, 60)));
        EXPECT_FALSE(ink(at_direction(r, NEEDLE_PIVOT, c.needle_degrees - 90, 60)));

        const double north = 270.0 + (CARD_FIGURES_CLOCKWISE ? -c.heading : c.heading), ring = 120;
        EXPECT_TRUE(red(at_direction(r, CARD_CENTRE, north, ring)));
        EXPECT_FALSE(red(at_direction(r, CARD_CENTRE, north - 12, ring)));
        EXPECT_FALSE(red(at_direction(r, CARD_CENTRE, north + 12, ring)));
    }
}

// A heading that is no number or infinite reads as 0 on the card; a bearing that is no number
// leaves the needle at the table's first point rather than at no angle.
TEST(AdfValues, NoNumberAndInfinitiesStayOnTheInstrument) {
    for (double value : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        host::Host h(GAUGE_MODULE_DIR);
        host::Gauge& g = h.load(GAUGE);
        ASSERT_FALSE(h.tokens().set(0x16, value).has_value());
        ASSERT_FALSE(h.tokens().set(0x27, value).has_value());
        h.frame();
        for (int card : {1, 4}) EXPECT_EQ(g.elements[size_t(card)]->rot_reading, 360.0) << value;
        for (int needle : {2, 5}) EXPECT_TRUE(std::isfinite(g.elements[size_t(needle)]->angle)) << value;
    }
}

}  // namespace
