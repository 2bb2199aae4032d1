// Picture numbers and sizes of the gear and door warning lights, shared by the gauge and its art
// set, so that the lit glass lies exactly over the unlit lamp it lights.
#pragma once

#include "framework/panel.h"

namespace gear_door_lights {

struct Size {
    int w, h;
};

enum : unsigned {
    GEAR_LAMPS = 1000,       // the two gear lamps unlit, red above, green below
    GEAR_LAMPS_LIT = 1500,   // icon: green lit, nothing (1503), red lit (1506)
    DOOR_LAMP = 2500,        // the door lamp unlit, with its legend plate
    DOOR_LAMP_LIT = 3000,    // icon: door lamp lit red, nothing (3003)
};

constexpr Size GEAR_LAMPS_SIZE = {170, 240};
constexpr Size GEAR_LIT_SIZE = {170, 230};
constexpr Size GEAR_NONE_SIZE = {2, 2};
constexpr Size DOOR_LAMP_SIZE = {196, 75};
constexpr Size DOOR_LIT_SIZE = {95, 75};
constexpr Size DOOR_NONE_SIZE = {91, 75};

constexpr PIXPOINT DOOR_LAMP_POSITION = {296, 130};

// Lens centres and radius in the gear pictures (both share the gauge origin).
constexpr PIXPOINT RED_LENS_CENTRE = {85, 64};
constexpr PIXPOINT GREEN_LENS_CENTRE = {85, 162};
constexpr int GEAR_LENS_RADIUS = 38;

// The door lamp's lens in the door pictures: the left part of the plate, inside the lit picture.
constexpr int DOOR_LENS_X = 10, DOOR_LENS_Y = 9, DOOR_LENS_W = 75, DOOR_LENS_H = 57;

// Gear icon pictures, by what they show.
enum GearPicture { GEAR_GREEN = 0, GEAR_DARK = 1, GEAR_RED = 2 };

}  // namespace gear_door_lights
