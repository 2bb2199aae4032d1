// The ADF as drawn, by day and under the panel lights: the needle along the direction its table
// gives the bearing, the card's north mark where the heading turns it, and the figure under the
// needle's head: the card's heading plus the station's relative bearing, as on the real card.
#include <gtest/gtest.h>

#include <cmath>

#include "adf_art.h"
#include "gauges/radio/testing/card_reader.h"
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

        // A card set to a heading carries that heading to the top index, so north stands the
        // heading's worth of degrees anticlockwise of the top.
        const double north = 270.0 - c.heading, ring = 120;
        EXPECT_TRUE(red(at_direction(r, CARD_CENTRE, north, ring)));
        EXPECT_FALSE(red(at_direction(r, CARD_CENTRE, north - 12, ring)));
        EXPECT_FALSE(red(at_direction(r, CARD_CENTRE, north + 12, ring)));
    }
}

// What a pilot reads: the figure under the needle's head is the card's heading plus the relative
// bearing (card 000, station 90 degrees right: the needle points at 9). The figures are told
// apart by the top index's own figures for each candidate, so the test knows nothing of which
// way the art lays them out; the top index's "3" and "33" pin down which way the card runs.
TEST(AdfRender, FigureUnderTheNeedleHeadIsCardPlusBearing) {
    const radio::testing::FigureWindow window{double(CARD_CENTRE.x), double(CARD_CENTRE.y),
                                              CARD_FIGURES_AT / CARD_TEXTURE_SCALE, 16, 9};
    host::Host h(GAUGE_MODULE_DIR);
    host::Gauge& g = h.load(GAUGE);
    Renderer r(FACE_SIZE.w, FACE_SIZE.h);
    r.place(g, 0, 0, 1);
    auto draw = [&](double card, double bearing) {
        ASSERT_FALSE(h.tokens().set(0x16, card).has_value());
        ASSERT_FALSE(h.tokens().set(0x27, bearing).has_value());
        h.frame();
        r.redraw();
    };
    // The figures at the top index, the needle pointing down out of the way.
    std::vector<radio::testing::Candidate> figures;
    for (int value = 0; value < 360; value += 30) {
        draw(value, 180);
        figures.push_back({value, radio::testing::figure_patch(r, window, 270)});
    }
    // One figure wide at 030 ("3"), two at 330 ("33"), not the other way round.
    EXPECT_GT(radio::testing::ink_width(figures[11].patch, window), 1.5 * radio::testing::ink_width(figures[1].patch, window));

    struct Case {
        double card, bearing;
    } cases[] = {{0, 90}, {30, 90}, {90, 180}, {300, 90}, {120, 270}, {210, 60}, {330, 330}};
    for (const Case& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.card) + " bearing " + std::to_string(c.bearing));
        draw(c.card, c.bearing);
        const double head = g.elements[2]->angle;  // where the needle's head points, as drawn
        EXPECT_TRUE(ink(at_direction(r, NEEDLE_PIVOT, head, 60))) << "needle at " << head;
        draw(c.card, std::fmod(c.bearing + 90, 360));  // the needle turned off the figure it pointed at
        const int expected = int(std::fmod(c.card + c.bearing, 360));
        EXPECT_EQ(radio::testing::read_figure(r, window, head, figures), expected);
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
