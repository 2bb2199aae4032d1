// Picture numbers and sizes of the autopilot main switch, shared by the gauge and its art set.
#pragma once

namespace ap_main_switch {

enum : unsigned {
    LEVER_DOWN = 1000,           // 32 x 70, state 0: autopilot off
    LEVER_UP = LEVER_DOWN + 3,   // 32 x 70, state 1: autopilot on (the icon's second picture)
};

constexpr int WIDTH = 32, HEIGHT = 70;

}  // namespace ap_main_switch
