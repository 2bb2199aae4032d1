// The DME as drawn, by day and under the panel lights: each window read back digit by digit, by
// matching what it shows against the digits as the drums letter them; the tenths drum caught
// half-way between two digits; the red bar over a row while its warning value is low.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "dme_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"
#include "toolkit/text.h"

namespace {

using namespace dme;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;
using host::render::testing::rgb;

constexpr const char* GAUGE = "Korvan-Tessal-DME-2k-v1s-BETA4";

bool ink(Rgb c) { return std::max({c.r, c.g, c.b}) > 128; }
bool red(Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }

// Lettering sizes and digit columns of the two drums.
struct DrumKind {
    Size window;
    int digit_columns;
    double size;
};
constexpr DrumKind SMALL{SMALL_WINDOW_SIZE, SMALL_DRUM_SIZE.w, SMALL_DIGIT_SPACING * 0.62};
constexpr DrumKind LARGE{LARGE_WINDOW_SIZE, 24, 19};

// The ink of digit d lettered as the drums letter it, centred at (cx, cy) of a w x h box.
std::vector<bool> glyph(int d, int w, int h, double cx, double cy, double size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    art::text_centred(cr, std::to_string(d), cx, cy, size, art::Typeface::sans_bold);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::vector<bool> on(size_t(w * h));
    const uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) on[size_t(y * w + x)] = (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) > 128;
    cairo_surface_destroy(s);
    return on;
}

struct Reading {
    int digit = -1;
    int misses = INT_MAX, next_best = INT_MAX;
};

// The digit whose lettering best matches the band of the window `rows_from_centre` below its middle
// (a pixel or two either way, for the drum's whole-pixel placement).
Reading read_digit(const Renderer& r, PIXPOINT window, const DrumKind& kind, double rows_from_centre = 0) {
    constexpr int band = 24;
    const int w = kind.digit_columns;
    const double centre = kind.window.h / 2.0 + rows_from_centre;
    const int top = int(std::lround(centre)) - band / 2;
    std::vector<int> best(10, INT_MAX);
    for (int d = 0; d < 10; ++d)
        for (int shift = -2; shift <= 2; ++shift) {
            std::vector<bool> g = glyph(d, w, band, w / 2.0, band / 2.0 + (centre - std::lround(centre)) + shift, kind.size);
            int misses = 0;
            for (int y = 0; y < band; ++y)
                for (int x = 0; x < w; ++x) {
                    int wy = top + y;
                    bool shown = wy >= 0 && wy < kind.window.h && ink(rgb(r.pixel(window.x + x, window.y + wy)));
                    misses += shown != g[size_t(y * w + x)];
                }
            best[size_t(d)] = std::min(best[size_t(d)], misses);
        }
    Reading out;
    for (int d = 0; d < 10; ++d)
        if (best[size_t(d)] < out.misses) out.next_best = out.misses, out.misses = best[size_t(d)], out.digit = d;
        else out.next_best = std::min(out.next_best, best[size_t(d)]);
    return out;
}

struct Frame {
    host::Host host{GAUGE_MODULE_DIR};
    host::Gauge& gauge = host.load(GAUGE);
    Renderer r{BACKGROUND_SIZE.w, BACKGROUND_SIZE.h};

    Frame(double lights, CabinLight cabin, std::initializer_list<std::pair<uint32_t, double>> tokens) {
        EXPECT_FALSE(host.tokens().set(0x0a, lights).has_value());
        EXPECT_FALSE(host.tokens().set(0x31, 10).has_value());  // no warning bars
        EXPECT_FALSE(host.tokens().set(0x3a, 10).has_value());
        for (auto [token, value] : tokens) EXPECT_FALSE(host.tokens().set(token, value).has_value());
        host.frame();
        r.set_cabin_light(cabin);
        r.place(gauge, 0, 0, 1);
        r.redraw();
    }
};

std::string read_row(const Renderer& r, std::initializer_list<std::pair<PIXPOINT, DrumKind>> windows) {
    std::string shown;
    for (auto [at, kind] : windows) {
        Reading d = read_digit(r, at, kind);
        // A clear match: far fewer misses than any other digit.
        EXPECT_LT(d.misses * 3, d.next_best) << "digit " << shown.size() << " of " << shown;
        shown += char('0' + d.digit);
    }
    return shown;
}

TEST(DmeRender, WindowsReadTheValuesByDayAndByNight) {
    struct Case {
        double lights;
        CabinLight cabin;
        double bearing, miles, distance;
        const char *bearing_shown, *miles_shown, *distance_shown;
    } cases[] = {
        {0, CabinLight::day, 247, 12.3, 85.6, "247", "123", "856"},
        {1, CabinLight::night, 359.9, 9.9, 40.1, "359", "099", "401"},
        {0, CabinLight::day, 360, 10.0, 100, "360", "100", "000"},  // carries; 100 runs past the tens
        {1, CabinLight::night, 1000, 0, 7.0, "000", "000", "070"},
    };
    for (const Case& c : cases) {
        Frame f(c.lights, c.cabin, {{0x2d, c.bearing}, {0x1f, c.miles}, {0x23, c.distance}});
        SCOPED_TRACE("bearing " + std::to_string(c.bearing) + ", miles " + std::to_string(c.miles) + ", distance " +
                     std::to_string(c.distance) + (c.lights ? " at night" : " by day"));
        EXPECT_EQ(read_row(f.r, {{BEARING_HUNDREDS_AT, SMALL}, {BEARING_TENS_AT, SMALL}, {BEARING_UNITS_AT, LARGE}}),
                  c.bearing_shown);
        EXPECT_EQ(read_row(f.r, {{MILES_TENS_AT, SMALL}, {MILES_UNITS_AT, SMALL}, {MILES_TENTHS_AT, LARGE}}), c.miles_shown);
        EXPECT_EQ(read_row(f.r, {{DISTANCE_TENS_AT, SMALL}, {DISTANCE_UNITS_AT, SMALL}, {DISTANCE_TENTHS_AT, LARGE}}),
                  c.distance_shown);
    }
}

// 12.25 miles: the tenths drum stands half-way, the 2 in the window's upper half and the 3 in its
// lower half.
TEST(DmeRender, TenthsDrumRollsBetweenItsDigits) {
    Frame f(0, CabinLight::day, {{0x1f, 12.25}, {0x2d, 7}});
    const double half = LARGE_DIGIT_SPACING / 2;
    EXPECT_EQ(read_digit(f.r, MILES_TENTHS_AT, LARGE, -half).digit, 2);
    EXPECT_EQ(read_digit(f.r, MILES_TENTHS_AT, LARGE, +half).digit, 3);
    EXPECT_EQ(read_digit(f.r, BEARING_UNITS_AT, LARGE).digit, 7);
}

TEST(DmeRender, WarningBarCoversItsRowBelowTen) {
    for (double lights : {0.0, 1.0}) {
        Frame f(lights, lights ? CabinLight::night : CabinLight::day, {{0x31, 9.99}});
        EXPECT_TRUE(red(rgb(f.r.pixel(MILES_UNITS_AT.x + 11, MILES_UNITS_AT.y + 15)))) << "lights " << lights;
        EXPECT_FALSE(red(rgb(f.r.pixel(DISTANCE_UNITS_AT.x + 11, DISTANCE_UNITS_AT.y + 15)))) << "lights " << lights;
    }
}

}  // namespace

namespace {

// Values that are no number, infinite or beyond any count hold every drum at the end of its
// range; nothing reaches the host that is not a number. A warning value that is no number shows
// its bar (a broken source must not pass for a lock); an infinite one hides it.
TEST(DmeValues, NoNumberAndInfinitiesHoldTheDrumsAtTheirEnds) {
    host::Host h(GAUGE_MODULE_DIR);
    host::Gauge& g = h.load(GAUGE);
    for (auto [token, value] : {std::pair<uint32_t, double>{0x2d, std::nan("")}, {0x1f, INFINITY}, {0x23, -INFINITY},
                                {0x31, std::nan("")}, {0x3a, INFINITY}})
        ASSERT_FALSE(h.tokens().set(token, value).has_value());
    h.frame();
    for (int i = 1; i <= 18; ++i) {
        SCOPED_TRACE("drum element " + std::to_string(i));
        EXPECT_EQ(g.elements[size_t(i)]->y_reading, 4294967295.0);
        const int travel = i == 5 || i == 6 || i == 11 || i == 12 || i == 17 || i == 18
                               ? LARGE_DRUM_SIZE.h - LARGE_WINDOW_SIZE.h
                               : SMALL_DRUM_SIZE.h - SMALL_WINDOW_SIZE.h;
        EXPECT_EQ(g.elements[size_t(i)]->dy, -travel);
    }
    for (int i = 22; i <= 25; ++i) EXPECT_EQ(g.elements[size_t(i)]->picture, i <= 23 ? 0 : -1) << "bar " << i;
}

}  // namespace
