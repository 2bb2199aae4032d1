// Picture numbers and sizes of the combo switches and the introduction screen, shared by the
// modules and their art sets, so that the photographs lie under their click areas.
#pragma once

#include "framework/panel.h"

namespace combo_switch {

struct Box {
    int x, y, w, h;
};

enum : unsigned {
    BLACK = 1000,          // entirely black: nothing visible, only there to carry the click areas
    INTRO_PICTURE = 1003,  // the introduction screen's picture
};

constexpr PIXPOINT SWITCH_BLACK_SIZE = {32, 28};
constexpr PIXPOINT INTRO_SIZE = {1024, 399};

// The introduction screen's click areas, over its two panel photographs.
constexpr Box CAPTAIN_PHOTO_AREA = {0, 0, 300, 170};
constexpr Box FIRST_OFFICER_PHOTO_AREA = {720, 0, 300, 170};

}  // namespace combo_switch
