// "Korvan-Tessal-Combo-Switch-2k-v1sfo": the first officer's combo switch, click areas that
// switch the panel windows. Its areas lie beside and below its own (black) picture.
#include "combo_switch.h"

using namespace combo_switch;

// Back from the first officer's panel to the captain's: the captain's window opens first.
static BOOL32 to_captain_panel_click(PIXPOINT*, uint32_t) {
    return window_click({CAPTAIN_WINDOW, FIRST_OFFICER_WINDOW});
}
static BOOL32 window_toggle_c_click(PIXPOINT*, uint32_t) { return window_click({WINDOW_C}); }

static MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_child(150, 107, 40, 15, CURSOR_HAND, CLICK, to_captain_panel_click),
    mouse_child(190, 120, 17, 24, CURSOR_HAND, CLICK, window_toggle_c_click),
    mouse_end_parent(),
    mouse_end(),
};

static ELEMENT_STATIC_IMAGE black = black_root();

GAUGE_MODULE("Korvan-Tessal-Combo-Switch-2k-v1sfo", 40, black, mouse_areas);
