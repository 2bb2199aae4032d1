// The directional gyro under the pointer: its tooltip over the whole gauge, and no area that
// takes a click.
#include <gtest/gtest.h>

#include "gauges/flight/gyro_art.h"
#include "host.h"

namespace {

TEST(GyroMouse, TooltipOverTheWholeGaugeAndNoClicks) {
    host::Host h(GAUGE_MODULE_DIR);
    host::Gauge& g = h.load("Korvan-Tessal-Gyro-2k-v1s");
    struct Case {
        int x, y;
        uint32_t help_id;
    } cases[] = {
        {0, 0, 0xa005},
        {gyro::WINDOW_X + 37, gyro::WINDOW_Y + 15, 0xa005},
        {gyro::ROOT_WIDTH - 1, gyro::ROOT_HEIGHT - 1, 0xa005},
        {gyro::ROOT_WIDTH, 10, 0},
        {10, gyro::ROOT_HEIGHT, 0},
    };
    for (const Case& c : cases) {
        const std::string where = "at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
        host::MouseHit hit = h.hit(g, c.x, c.y);
        EXPECT_EQ(hit.help_id, c.help_id) << where;
        EXPECT_EQ(hit.area, nullptr) << where;
        EXPECT_EQ(hit.cursor, CURSOR_NONE) << where;
    }
}

}  // namespace
