// Picture numbers, sizes, layout and the needle's calibration table of the ADF, shared by the
// gauge and its art set, so that the card and the needle read where the values put them by
// construction. A sprite's mask is its texture's number + 3.
#pragma once

#include "framework/panel.h"

namespace adf {

enum : unsigned {
    FACE = 1000,          // 302 x 302 day face: bezel with index marks every 45 degrees, HDG knob
    NEEDLE = 2000,        // 179 x 15 bearing needle, an arrow pointing right as stored
    CARD = 3000,          // 256 x 256 compass card; its mask 256 x 256 at CARD + 3
    NIGHT_FACE = 4000,    // 302 x 302 lit face, the night overlay (see-through over the card)
    NIGHT_NEEDLE = 5000,  // lit needle
    NIGHT_CARD = 6000,    // lit card; its mask at NIGHT_CARD + 3
};

struct Size {
    int w, h;
};

constexpr Size FACE_SIZE{302, 302};
constexpr Size CARD_SIZE{256, 256};
constexpr Size CARD_MASK_SIZE{256, 256};
constexpr Size NEEDLE_SIZE{179, 15};

constexpr PIXPOINT CARD_MASK_AT{20, 25};
constexpr PIXPOINT CARD_CENTRE{148, 153};  // the card turns about this gauge point
constexpr float CARD_TEXTURE_SCALE = 0.93f;
constexpr PIXPOINT NEEDLE_PIVOT{150, 152};      // on the gauge
constexpr PIXPOINT NEEDLE_PICTURE_PIVOT{87, 7};  // inside the needle picture

// The card shows through a disc of the mask of this radius about the centre (gauge pixels); the
// bezel's index marks lie outside it.
constexpr double CARD_DISC_RADIUS = 126;
// Where the card's marks and figures lie, in texture pixels from its centre.
constexpr double CARD_TICKS_OUTER = 116, CARD_FIGURES_AT = 92;
constexpr double INDEX_MARKS_INNER = 129, INDEX_MARKS_OUTER = 143;

// Relative bearing, degrees clockwise from the top, to the needle's direction. Beyond 359 the
// needle holds at the 359 point. The host fills in the degrees, so the table is writable.
inline NONLINEARITY needle_table[] = {
    {{151, 17}, 0.0, 0},
    {{280, 152}, 90.0, 0},
    {{151, 281}, 180.0, 0},
    {{19, 152}, 270.0, 0},
    {{149, 17}, 359.0, 0},
};

}  // namespace adf
