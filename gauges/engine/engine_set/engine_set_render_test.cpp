// The engine set drawn by the real renderer, by day and under the panel lights: with every value at
// one of its table's rows, each pointer lies along the line from its pivot to that row's point, and
// with the pointers elsewhere the face shows a mark on that line where the pointer's tip crosses it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine_set_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace {

using namespace engine_dials;
using namespace engine_set;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool pale_yellow(Rgb c) { return c.r > 200 && c.g > 190 && c.b < 190; }
bool dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
// A thin mark's antialiased pixels: well lighter than the face.
bool marked(Rgb c) { return c.r > 140 && c.g > 140; }

// One pointer at one row: where it turns on the gauge, the row it reads, how far out its blade is
// solid and where the dial's marks are, and on which side of its line a dual pointer's blade lies
// (0 for a blade centred on it).
struct Probe {
    const char* name;
    PIXPOINT dial, pivot;
    DialRow row;
    double blade_radius, mark_radius;
    double blade_side;
};

const std::vector<Probe> probes = {
    {"rpm 1 at 10",                  TACHOMETER,    LARGE_PIVOT, RPM_ROWS[1],             45, 128, 0},
    {"manifold 1 at 40",             MANIFOLD,      LARGE_PIVOT, MANIFOLD_ROWS[2],        45, 128, 0},
    {"manifold 2 at 30",             MANIFOLD,      LARGE_PIVOT, MANIFOLD_ROWS[1],        45, 128, 0},
    {"fuel pressure 2 at 17",        FUEL_PRESSURE, LARGE_PIVOT, FUEL_PRESSURE_2_ROWS[1], 45, 128, 0},
    {"outside air at -50",           OUTSIDE_AIR,   AIR_PIVOT,   OUTSIDE_AIR_ROWS[0],     45, 127, 0},
    {"oil pressure 1 at 100",        OIL_PRESSURE,  LEFT_PIVOT,  OIL_PRESSURE_1_ROWS[2],  40, 67, -1},
    {"oil pressure 2 at 0",          OIL_PRESSURE,  RIGHT_PIVOT, OIL_PRESSURE_2_ROWS[0],  40, 67, +1},
    {"cylinder head 1 at 150",       CYLINDER_HEAD, LEFT_PIVOT,  CYLINDER_HEAD_1_ROWS[2], 40, 67, -1},
    {"oil temperature 1 at 100",     OIL_TEMP,      LEFT_PIVOT,  OIL_TEMP_1_ROWS[1],      40, 67, -1},
    {"oil temperature 2 at 25",      OIL_TEMP,      RIGHT_PIVOT, OIL_TEMP_2_ROWS[1],      40, 67, +1},
    {"carburettor air 2 at 50",      CARB_AIR,      RIGHT_PIVOT, CARB_AIR_2_ROWS[3],      40, 67, +1},
};

// Raw token values for readings r: r x 512 / 75.
const std::vector<std::pair<uint32_t, double>> on_the_rows = {
    {0x88, 8192},                // 1200
    {0xab, 5120},                // 750
    {0x94, 17066.666666666668},  // 2500, and the manifold pointer follows its value
    {0x98, 21504},               // 3150
    {0xb7, 0},                   // 0: the manifold pointer stands at 30
    {0x90, 6826.666666666667},   // 1000
    {0xb3, 5461.333333333333},   // 800
    {0x93, 12288},               // 1800
    {0xb6, 3413.3333333333335},  // 500
    {0x15e, -0.1953125},         // -50 degrees
};
// Every pointer well away from the rows above.
const std::vector<std::pair<uint32_t, double>> elsewhere = {
    {0x88, 17066.666666666668}, {0xab, 17066.666666666668}, {0x94, 34133.333333333336}, {0xb7, 34133.333333333336},
    {0x98, 34133.333333333336}, {0xbb, 34133.333333333336}, {0x90, 27306.666666666664}, {0xb3, 27306.666666666664},
    {0x93, 27306.666666666664}, {0xb6, 27306.666666666664}, {0x15e, 0.1953125},
};

// The pixel `radius` out from the probe's pivot towards its row's point, moved `side` pixels across
// that line (positive: clockwise of it, where a pointer picture's larger y turns to).
Rgb along(const Renderer& r, const Probe& p, double radius, double side) {
    const double px = p.dial.x + p.pivot.x, py = p.dial.y + p.pivot.y;
    const double a = std::atan2(p.row.point.y - p.pivot.y, p.row.point.x - p.pivot.x);
    const double x = px + radius * std::cos(a) - side * std::sin(a), y = py + radius * std::sin(a) + side * std::cos(a);
    return host::render::testing::rgb(r.pixel(int(std::floor(x)), int(std::floor(y))));
}

// Whether a mark crosses the line at that radius: some pixel within one of it is marked.
bool mark_near(const Renderer& r, const Probe& p, double radius) {
    for (double across : {-1.0, 0.0, 1.0})
        for (double out : {-1.0, 0.0, 1.0})
            if (marked(along(r, p, radius + out, across))) return true;
    return false;
}

// Enough updates for the pointers that turn 6 degrees an update to arrive anywhere.
void settle(host::Host& host) {
    for (int i = 0; i < 60; ++i) host.frame();
}

class EngineSetRender : public testing::TestWithParam<bool> {};

TEST_P(EngineSetRender, PointersLieOnTheirMarks) {
    const bool night = GetParam();
    bool (*ink)(Rgb) = night ? pale_yellow : white;
    host::Host host(GAUGE_MODULE_DIR);
    host::Gauge& g = host.load("Korvan-Tessal-Engine-Set-2k-v1s");
    Renderer r(GAUGE_WIDTH, GAUGE_HEIGHT);
    r.set_cabin_light(night ? CabinLight::night : CabinLight::day);
    r.place(g, 0, 0, 1);
    host.tokens().set(0x0a, night ? 1.0 : 0.0);

    for (const auto& [token, value] : elsewhere) host.tokens().set(token, value);
    settle(host);
    r.redraw();
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.name) + (night ? " by night" : " by day"));
        EXPECT_TRUE(mark_near(r, p, p.mark_radius)) << "no mark where the pointer will point";
        EXPECT_TRUE(dark(along(r, p, p.blade_radius, 2 * p.blade_side))) << "a pointer already lies there";
    }

    for (const auto& [token, value] : on_the_rows) host.tokens().set(token, value);
    settle(host);
    r.redraw();
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.name) + (night ? " by night" : " by day"));
        EXPECT_TRUE(ink(along(r, p, p.blade_radius, 2 * p.blade_side))) << "the pointer is not on the row's line";
    }
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, EngineSetRender, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "night" : "day"; });

}  // namespace
