// The engine set drawn by the real renderer, by day and under the panel lights: with every value at
// one of its table's rows, each pointer lies along the line from its pivot to that row's point, and
// with the pointers elsewhere the face shows a mark on that line where the pointer's tip crosses it.
#include "engine_set_art.h"
#include "gauges/engine/dials/testing/dial_probe.h"

namespace {

using namespace engine_dials;
using namespace engine_dials::testing;
using namespace engine_set;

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
const TokenValues on_the_rows = {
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
const TokenValues elsewhere = {
    {0x88, 17066.666666666668}, {0xab, 17066.666666666668}, {0x94, 34133.333333333336}, {0xb7, 34133.333333333336},
    {0x98, 34133.333333333336}, {0xbb, 34133.333333333336}, {0x90, 27306.666666666664}, {0xb3, 27306.666666666664},
    {0x93, 27306.666666666664}, {0xb6, 27306.666666666664}, {0x15e, 0.1953125},
};

class EngineSetRender : public ::testing::TestWithParam<bool> {};

TEST_P(EngineSetRender, PointersLieOnTheirMarks) {
    expect_pointers_on_marks("Korvan-Tessal-Engine-Set-2k-v1s", GAUGE_WIDTH, GAUGE_HEIGHT, GetParam(), probes,
                             elsewhere, on_the_rows);
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, EngineSetRender, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "night" : "day"; });

}  // namespace
