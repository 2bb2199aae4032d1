// The VOR indicator as drawn, by day and under the panel lights: the card's north mark where the
// course turns it (the course's figure then stands at the top index), the deviation bar where
// the deviation puts it, and the flag's TO and FROM triangles and NAV flag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gauges/radio/testing/card_reader.h"
#include "gauges/radio/testing/radio_paint.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"
#include "vor_art.h"

namespace {

using namespace vor;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;
using host::render::testing::rgb;
using radio::testing::ink;
using radio::testing::red;

constexpr const char* GAUGE = "Korvan-Tessal-VOR2-2k-v1s";

// Where the card's north mark lies for a course: a card set to a course carries it to the top
// index, so north stands the course's worth of degrees anticlockwise of the top.
double north_direction(double course) { return 270.0 - course; }

Rgb at_direction(const Renderer& r, double degrees, double radius) {
    return host::render::testing::at_angle(r, CARD_CENTRE.x, CARD_CENTRE.y, degrees, radius);
}

TEST(VorRender, CardBarAndFlagReadTheirValuesByDayAndByNight) {
    struct Case {
        double lights;
        CabinLight cabin;
        double course, deviation;
        int to_from;
    } cases[] = {
        {0, CabinLight::day, 30, 60, 1},
        {1, CabinLight::night, 120, -60, 2},
        {0, CabinLight::day, 247.5, 0, 0},
        {1, CabinLight::night, 300, 127, 1},
    };
    for (const Case& c : cases) {
        host::Host h(GAUGE_MODULE_DIR);
        host::Gauge& g = h.load(GAUGE);
        ASSERT_FALSE(h.tokens().set(0x0a, c.lights).has_value());
        ASSERT_FALSE(h.tokens().set(0x36, c.course).has_value());
        ASSERT_FALSE(h.tokens().set(0x32, c.deviation).has_value());
        ASSERT_FALSE(h.tokens().set(0x34, c.to_from).has_value());
        h.frame();
        Renderer r(FACE_SIZE.w, FACE_SIZE.h);
        r.set_cabin_light(c.cabin);
        r.place(g, 0, 0, 1);
        r.redraw();
        SCOPED_TRACE("course " + std::to_string(c.course) + (c.lights ? " at night" : " by day"));

        // The north mark, in the card's ring, and no mark a little to either side.
        const double north = north_direction(c.course), ring = 121;
        EXPECT_TRUE(red(at_direction(r, north, ring)));
        EXPECT_FALSE(red(at_direction(r, north - 12, ring)));
        EXPECT_FALSE(red(at_direction(r, north + 12, ring)));

        // The bar below the flag, 5/12 pixel a unit of deviation from the centre, and not at the
        // centre when it has moved.
        const int row = 205, bar_x = int(std::floor(BAR_CENTRE_X + c.deviation * BAR_PIXELS_PER_UNIT));
        EXPECT_TRUE(ink(rgb(r.pixel(bar_x, row)))) << "bar at column " << bar_x;
        if (c.deviation != 0) {
            EXPECT_FALSE(ink(rgb(r.pixel(int(BAR_CENTRE_X), row))));
        }

        // The flag: the red NAV flag between its letters, or one triangle and not the other.
        const int flag_x = FLAG_AT.x + FLAG_SIZE.w / 2;
        const Rgb to = rgb(r.pixel(flag_x, FLAG_AT.y + FLAG_TO_ROW)), from = rgb(r.pixel(flag_x, FLAG_AT.y + FLAG_FROM_ROW));
        EXPECT_EQ(red(rgb(r.pixel(flag_x, FLAG_AT.y + FLAG_SIZE.h / 2 + 10))), c.to_from == 0);
        if (c.to_from != 0) {
            EXPECT_EQ(ink(to), c.to_from == 1);
            EXPECT_EQ(ink(from), c.to_from == 2);
        }
    }
}

// At full deflection either way (and beyond, where the gauge holds the bar at full scale) the bar
// stays on the inner face: every pixel from the ring's border outwards, in the columns the bar
// has moved to, is as it is with the bar in the middle, where it lies well inside the face. Yet
// the bar still reads, a long white line through the dots' row.
TEST(VorRender, BarAtFullDeflectionStaysOffTheCardRing) {
    auto render = [](double deviation, double lights) {
        host::Host h(GAUGE_MODULE_DIR);
        host::Gauge& g = h.load(GAUGE);
        EXPECT_FALSE(h.tokens().set(0x0a, lights).has_value());
        EXPECT_FALSE(h.tokens().set(0x36, 45).has_value());
        EXPECT_FALSE(h.tokens().set(0x32, deviation).has_value());
        EXPECT_FALSE(h.tokens().set(0x34, 1).has_value());
        h.frame();
        auto r = std::make_unique<Renderer>(FACE_SIZE.w, FACE_SIZE.h);
        r->set_cabin_light(lights ? CabinLight::night : CabinLight::day);
        r->place(g, 0, 0, 1);
        r->redraw();
        return r;
    };
    for (double lights : {0.0, 1.0}) {
        const auto middle = render(0, lights);
        for (double deviation : {DEVIATION_FULL_SCALE, -DEVIATION_FULL_SCALE, 1000.0, -1000.0}) {
            SCOPED_TRACE("deviation " + std::to_string(deviation) + (lights ? " at night" : " by day"));
            const auto moved = render(deviation, lights);
            const double shift = std::copysign(DEVIATION_FULL_SCALE, deviation) * BAR_PIXELS_PER_UNIT;
            const int first = int(std::floor(BAR_AT.x + shift)) - 1, last = int(std::ceil(BAR_AT.x + BAR_SIZE.w + shift)) + 1;
            int on_ring = 0, bar_rows = 0;
            for (int y = 0; y < FACE_SIZE.h; ++y)
                for (int x = first; x <= last; ++x) {
                    const double r = std::hypot(x + 0.5 - CARD_CENTRE.x, y + 0.5 - CARD_CENTRE.y);
                    if (r >= CARD_RING_INNER - 0.5 && moved->pixel(x, y) != middle->pixel(x, y)) ++on_ring;
                }
            for (int y = 0; y < FACE_SIZE.h; ++y) bar_rows += ink(rgb(moved->pixel(int(BAR_CENTRE_X + shift), y)));
            EXPECT_EQ(on_ring, 0) << "pixels of the ring changed by the bar";
            EXPECT_GE(bar_rows, 110) << "the bar's length";
        }
    }
}

// What a pilot reads off the card: the figure a quarter turn clockwise of the top index is the
// course plus 90. Figures are told apart by the top index's own figure for each candidate
// course, so the test knows nothing of which way the art lays them out; the top index's "3" and
// "33" pin down which way the card runs.
TEST(VorRender, FigureAQuarterTurnClockwiseOfTheIndexIsCoursePlus90) {
    const radio::testing::FigureWindow window{double(CARD_CENTRE.x), double(CARD_CENTRE.y), 94 / CARD_TEXTURE_SCALE, 16, 9};
    host::Host h(GAUGE_MODULE_DIR);
    host::Gauge& g = h.load(GAUGE);
    ASSERT_FALSE(h.tokens().set(0x34, 1).has_value());
    Renderer r(FACE_SIZE.w, FACE_SIZE.h);
    r.place(g, 0, 0, 1);
    auto draw = [&](double course) {
        ASSERT_FALSE(h.tokens().set(0x36, course).has_value());
        h.frame();
        r.redraw();
    };
    std::vector<radio::testing::Candidate> figures;
    for (int value = 0; value < 360; value += 30) {
        draw(value);
        figures.push_back({value, radio::testing::figure_patch(r, window, 270)});
    }
    // One figure wide at 030 ("3"), two at 330 ("33"), not the other way round.
    EXPECT_GT(radio::testing::ink_width(figures[11].patch, window), 1.5 * radio::testing::ink_width(figures[1].patch, window));
    for (double course : {0.0, 30.0, 90.0, 180.0, 240.0, 300.0}) {
        draw(course);
        EXPECT_EQ(radio::testing::read_figure(r, window, 0, figures),
                  int(std::fmod(course + 90, 360)))
            << "course " << course;
    }
}

// Values that are no number or infinite: the card reads course 0 and the bar stays within its
// stops, so that the host is never handed a turn or an offset that is no number.
TEST(VorValues, NoNumberAndInfinitiesStayOnTheInstrument) {
    struct Case {
        double course, deviation;
        double card_reading, bar_reading;
    } cases[] = {
        {std::nan(""), std::nan(""), 360, 0},
        {INFINITY, INFINITY, 360, DEVIATION_FULL_SCALE},
        {-INFINITY, -INFINITY, 360, -DEVIATION_FULL_SCALE},
    };
    for (const Case& c : cases) {
        host::Host h(GAUGE_MODULE_DIR);
        host::Gauge& g = h.load(GAUGE);
        ASSERT_FALSE(h.tokens().set(0x36, c.course).has_value());
        ASSERT_FALSE(h.tokens().set(0x32, c.deviation).has_value());
        h.frame();
        for (int card : {1, 5}) EXPECT_EQ(g.elements[size_t(card)]->rot_reading, c.card_reading) << c.course;
        for (int bar : {3, 7}) EXPECT_EQ(g.elements[size_t(bar)]->x_reading, c.bar_reading) << c.deviation;
    }
}

}  // namespace
