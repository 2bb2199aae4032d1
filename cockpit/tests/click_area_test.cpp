// Every control of the aircraft's panel can be hit where panel.cfg places it: in each window, shown
// alone, each click area's centre takes the click, and the area takes clicks over at least half a
// square of MIN_CLICK_SIZE (a knob's side), however small the gauge is drawn. The altimeter's
// pressure knob, two halves of 5 x 9 pixels where the views draw it, is the case in point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cockpit.h"

namespace {

TEST(ClickAreas, EveryControlOfThePanelIsLargeEnoughToHit) {
    cockpit::CockpitOptions options;
    options.panel_dir = PANEL_DIR;
    options.modules_dir = GAUGE_MODULE_DIR;
    std::vector<std::string> problems;
    cockpit::Cockpit c(options, [&](const std::string& m) { problems.push_back(m); });
    ASSERT_TRUE(problems.empty()) << problems.front();

    const int reach = cockpit::MIN_CLICK_SIZE;
    int areas_checked = 0, small_areas = 0;
    for (const cockpit::PanelWindow& w : c.config().windows) {
        SCOPED_TRACE(w.title);
        for (const cockpit::PanelWindow& other : c.config().windows)
            if (c.window_visible(other.ident) != (other.ident == w.ident)) c.toggle_window(other.ident);
        // Where the window lies on the screen: a close-up opens as a pop-up below its title bar.
        const auto place = c.window_place(w.ident);
        const int wx = place ? place->first : w.x, wy = place ? place->second : w.y;
        for (const cockpit::WindowGauge& g : cockpit::window_gauges(c.config(), w, c.host(), [](const std::string&) {})) {
            for (const host::MouseArea& a : g.gauge->areas) {
                if (a.rect->rect_type != MOUSE_RECT_CHILD || a.width <= 0 || a.height <= 0) continue;
                const double left = wx + g.x + a.x * g.scale_x, top = wy + g.y + a.y * g.scale_y;
                const double width = a.width * g.scale_x, height = a.height * g.scale_y;
                const int cx = int(std::floor(left + width / 2)), cy = int(std::floor(top + height / 2));
                if (cx < wx || cy < wy || cx >= wx + w.width || cy >= wy + w.height) continue;  // parked off the window
                SCOPED_TRACE(g.gauge->name + " area " + std::to_string(a.index) + " at (" + std::to_string(cx) + ", " +
                             std::to_string(cy) + "), " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
                ++areas_checked;
                small_areas += width < reach || height < reach;
                cockpit::Pointing centre = c.pointing(cx, cy);
                EXPECT_TRUE(centre.gauge == g.gauge && centre.area == a.index) << "the centre takes the click";
                int taken = 0;
                for (int y = cy - reach; y <= cy + reach; ++y)
                    for (int x = cx - reach; x <= cx + reach; ++x) {
                        cockpit::Pointing p = c.pointing(x, y);
                        taken += p.gauge == g.gauge && p.area == a.index;
                    }
                EXPECT_GE(taken, reach * reach / 2) << "half a square of MIN_CLICK_SIZE: one side of a small knob";
            }
        }
    }
    EXPECT_GT(areas_checked, 100);
    EXPECT_GT(small_areas, 4) << "the panel's knobs drawn small are among them";
}

}  // namespace
