// Picture numbers, sizes and the handle geometry of the fuel tank selector, shared by the gauge and
// its art set, so that each handle picture stands where its icon places it.
#pragma once

#include "framework/panel.h"

namespace fuel_tank_selector {

constexpr int PLACARD_WIDTH = 150, PLACARD_HEIGHT = 100;
constexpr int HANDLE_WIDTH = 84, HANDLE_HEIGHT = 75;
constexpr unsigned PLACARD = 4096;

// The valve's spindle on the gauge: every handle picture turns about it.
constexpr PIXPOINT HUB = {75, 62};

// One selector position: the value of the simulator's selector (token 0x133) that shows its
// handle, the handle picture and where its icon stands, and the way the handle's pointing end
// looks (degrees clockwise from right, y down).
struct Position {
    const char* name;
    int32_t selector;
    unsigned handle;
    PIXPOINT at;
    double degrees;
};

// In the order of the selector's values.
constexpr Position POSITIONS[] = {
    {"OFF",        0, 8192, {34, 29}, 135},  // lower left
    {"ALL",        1, 9728, {34, 29}, 45},   // lower right
    {"LEFT MAIN",  2, 8704, {33, 24}, 225},  // upper left
    {"RIGHT MAIN", 3, 9216, {35, 24}, 315},  // upper right
    {"LEFT AUX",   4, 8448, {33, 30}, 180},  // left
    {"RIGHT AUX",  5, 9472, {35, 30}, 0},    // right
};

// Each handle icon's second picture (handle + 3) is an empty 2 x 2 picture.
constexpr int EMPTY_SIZE = 2;

}  // namespace fuel_tank_selector
