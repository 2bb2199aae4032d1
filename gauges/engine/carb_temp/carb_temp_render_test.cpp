// The carburettor temperature gauge drawn by the real renderer, by day and under the panel lights:
// each pointer at a row of its table lies on the line to that row's point, where the face has its
// mark; rows at both ends and in the middle, where the two pointers meet.
#include "carb_temp_art.h"
#include "gauges/engine/dials/testing/dial_probe.h"

namespace {

using namespace engine_dials;
using namespace engine_dials::testing;

const std::vector<Probe> probes = {
    {"L at 150",  carb_temp::DIAL, LEFT_PIVOT,  CARB_AIR_1_ROWS[0], 40, 67, -1},
    {"R at 50",   carb_temp::DIAL, RIGHT_PIVOT, CARB_AIR_2_ROWS[3], 40, 67, +1},
};

// Raw token values for readings r: r x 512 / 75.
const TokenValues on_the_rows = {{0x90, 27306.666666666664}, {0xb3, 5461.333333333333}};  // 4000, 800
const TokenValues elsewhere = {{0x90, 0}, {0xb3, 27306.666666666664}};

const std::vector<Probe> other_probes = {
    {"L at -50",  carb_temp::DIAL, LEFT_PIVOT,  CARB_AIR_1_ROWS[5], 40, 67, -1},
    {"R at 0",    carb_temp::DIAL, RIGHT_PIVOT, CARB_AIR_2_ROWS[2], 40, 67, +1},
};
const TokenValues on_other_rows = {{0x90, 0}, {0xb3, 614.4}};  // 0, 90

class CarbTempRender : public ::testing::TestWithParam<bool> {};

TEST_P(CarbTempRender, PointersLieOnTheirMarks) {
    expect_pointers_on_marks("Korvan-Tessal-Carb-Temp-2k-v1s", DIAL_SIZE, DIAL_SIZE, GetParam(), probes, elsewhere,
                             on_the_rows);
    expect_pointers_on_marks("Korvan-Tessal-Carb-Temp-2k-v1s", DIAL_SIZE, DIAL_SIZE, GetParam(), other_probes,
                             on_the_rows, on_other_rows);
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, CarbTempRender, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "night" : "day"; });

}  // namespace
