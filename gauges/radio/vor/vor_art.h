// Picture numbers, sizes and layout of the second navigation receiver's course indicator, shared by
// the gauge and its art set, so that the card, the deviation scale and the TO / FROM flag read
// where the values put them by construction. A sprite's mask is its texture's number + 3; an
// icon's picture k is its number + 3k.
#pragma once

#include "framework/panel.h"

namespace vor {

enum : unsigned {
    FACE = 1000,         // 306 x 306 day face: bezel, OBS knob, dark dial
    BAR = 2000,          // 5 x 154 white deviation bar
    CARD = 2500,         // 256 x 256 course card; its mask 267 x 263 at CARD + 3
    NIGHT_FACE = 3000,   // 306 x 306 lit bezel and knob, the night overlay (see-through over the card)
    NIGHT_BAR = 4000,    // lit bar
    NIGHT_CARD = 4500,   // lit card; its mask at NIGHT_CARD + 3
    FLAG = 5500,         // 20 x 78: TO triangle, red NAV flag, FROM triangle
    NIGHT_FLAG = 6500,   // lit flag pictures
};

struct Size {
    int w, h;
};

constexpr Size FACE_SIZE{306, 306};
constexpr Size CARD_SIZE{256, 256};
constexpr Size CARD_MASK_SIZE{267, 263};
constexpr Size FLAG_SIZE{20, 78};
constexpr Size BAR_SIZE{5, 154};

constexpr PIXPOINT CARD_MASK_AT{20, 20};
constexpr PIXPOINT CARD_CENTRE{153, 153};  // the card turns about this gauge point
constexpr float CARD_TEXTURE_SCALE = 0.95f;
constexpr PIXPOINT FLAG_AT{164, 98};
constexpr PIXPOINT BAR_AT{151, 82};

// The card shows through a ring of the mask between these radii (gauge pixels about the centre);
// inside it the mask carries the fixed inner face, outside it nothing.
constexpr double CARD_RING_INNER = 88, CARD_RING_OUTER = 127;
// Where the card's marks and figures lie, in texture pixels from its centre.
constexpr double CARD_TICKS_OUTER = 119, CARD_FIGURES_AT = 96;

// Flag pictures by the TO / FROM value: 0 no usable signal, 1 TO, 2 FROM.
enum : int { FLAG_TO = 0, FLAG_NAV = 1, FLAG_FROM = 2 };
constexpr int FLAG_TO_ROW = 14, FLAG_FROM_ROW = 64;  // flag rows of the triangles' centres

// Deviation: the bar moves value x 5/12 pixels, held at the scale's ends (full deflection, the
// outer dots) by the gauge. Five dots each side.
constexpr double BAR_PIXELS_PER_UNIT = 5.0 / 12.0;
constexpr double DEVIATION_FULL_SCALE = 127.0;
constexpr int DEVIATION_DOTS = 5;
constexpr double DOT_SPACING = DEVIATION_FULL_SCALE * BAR_PIXELS_PER_UNIT / DEVIATION_DOTS;
constexpr double DOTS_ROW = CARD_CENTRE.y;
constexpr double BAR_CENTRE_X = BAR_AT.x + BAR_SIZE.w / 2.0;

}  // namespace vor
