// "Korvan-Tessal-Combo-Switch-2k-v1s": the captain's combo switch, click areas that switch the
// panel windows. Its areas lie beside and below its own (black) picture.
#include "combo_switch.h"

using namespace combo_switch;

// From the captain's panel to the first officer's: the first officer's window opens before the
// captain's closes.
static BOOL32 to_first_officer_panel_click(PIXPOINT*, uint32_t) {
    return window_click({FIRST_OFFICER_WINDOW, CAPTAIN_WINDOW});
}
static BOOL32 window_toggle_a_click(PIXPOINT*, uint32_t) { return window_click({WINDOW_A}); }
static BOOL32 window_toggle_b_click(PIXPOINT*, uint32_t) { return window_click({WINDOW_B}); }

static MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_child(140, 107, 40, 15, CURSOR_HAND, CLICK, to_first_officer_panel_click),
    mouse_child(120, 120, 17, 24, CURSOR_HAND, CLICK, window_toggle_a_click),
    mouse_child(165, 150, 10, 10, CURSOR_HAND, CLICK, window_toggle_b_click),
    mouse_end_parent(),
    mouse_end(),
};

static ELEMENT_STATIC_IMAGE black = black_root();

GAUGE_MODULE("Korvan-Tessal-Combo-Switch-2k-v1s", 40, black, mouse_areas);
