// The altimeter's knobs as the host sees them under the pointer: each half of either copy's knob
// shows its arrow, carries its event, repeats while held and has no function of its own; the
// dial around them takes nothing and shows no tooltip.
#include <gtest/gtest.h>

#include "host.h"

namespace {

TEST(AltimeterMouse, KnobHalvesShowTheirArrowsAndCarryTheirEvents) {
    host::Host h(GAUGE_MODULE_DIR);
    host::Gauge& g = h.load("Korvan-Tessal-Altimeter-Double-2k-v1sfo");
    struct Case {
        int x, y;
        int32_t cursor;
        uint32_t event;  // 0: no area takes the point
    } cases[] = {
        {54, 260, CURSOR_UPARROW, 0x1015b},   {67, 283, CURSOR_UPARROW, 0x1015b},
        {30, 260, CURSOR_DOWNARROW, 0x1015c}, {43, 283, CURSOR_DOWNARROW, 0x1015c},
        {2345, 270, CURSOR_UPARROW, 0x1015b}, {2321, 270, CURSOR_DOWNARROW, 0x1015c},
        {49, 270, CURSOR_NONE, 0},            {68, 270, CURSOR_NONE, 0},
        {60, 284, CURSOR_NONE, 0},            {153, 153, CURSOR_NONE, 0},
    };
    for (const Case& c : cases) {
        const std::string where = "at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
        host::MouseHit hit = h.hit(g, c.x, c.y);
        EXPECT_EQ(hit.cursor, c.cursor) << where;
        EXPECT_EQ(hit.help_id, 0u) << where;
        ASSERT_EQ(hit.area != nullptr, c.event != 0) << where;
        if (!hit.area) continue;
        EXPECT_EQ(hit.area->rect->event_id, c.event) << where;
        EXPECT_EQ(hit.area->rect->mouse_flags, uint32_t(MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT)) << where;
        EXPECT_EQ(hit.area->rect->mouse_function, nullptr) << where;
    }
}

}  // namespace
