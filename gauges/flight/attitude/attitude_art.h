// Picture numbers, sizes and geometry of the attitude indicator, shared by the gauge and its art
// set, so that the horizon, the ring and the masks line up by construction.
#pragma once

#include "framework/panel.h"

namespace attitude {

enum : unsigned {
    FACE = 1000,             // 302 x 302, transparent corners
    DAY_HORIZON = 2000,      // 256 x 256 texture; its mask at DAY_HORIZON + 3
    DAY_RING = 3000,         // 256 x 256 texture; its mask at DAY_RING + 3
    NIGHT_FACE = 4000,       // 302 x 302 lit face, the night overlay
    NIGHT_HORIZON = 5000,    // lit horizon and its mask
    NIGHT_RING = 6000,       // lit ring and its mask
};

constexpr int FACE_SIZE = 302;
constexpr int TEXTURE_SIZE = 256;

// Horizon: drawn at 1 / 0.45 of its size about the turn centre, 2 pixels lower per degree of
// pitch, seen through a disc in its mask.
constexpr PIXPOINT HORIZON_MASK_AT = {30, 26};
constexpr int HORIZON_MASK_WIDTH = 242, HORIZON_MASK_HEIGHT = 236;
constexpr PIXPOINT HORIZON_CENTRE = {147, 152};
constexpr float HORIZON_TEXTURE_SCALE = 0.45f;
constexpr double PITCH_PIXELS_PER_DEGREE = 2.0;
constexpr double PITCH_LIMIT = 43.0;

// Bank ring: drawn at 1 / 0.95 of its size about its own turn centre, seen through a disc in its
// mask, which also carries the bezel and the miniature aircraft.
constexpr PIXPOINT RING_MASK_AT = {26, 28};
constexpr int RING_MASK_WIDTH = 256, RING_MASK_HEIGHT = 250;
constexpr PIXPOINT RING_CENTRE = {152, 158};
constexpr float RING_TEXTURE_SCALE = 0.95f;

// Where the ring shows, in gauge pixels about RING_CENTRE: inside the ring's outer edge, and
// the horizon inside its inner edge.
constexpr double RING_OUTER_RADIUS = 119.0;
constexpr double RING_INNER_RADIUS = 96.0;
constexpr double HORIZON_RADIUS = 104.0;  // about HORIZON_CENTRE, hidden at the edge by the ring

}  // namespace attitude
