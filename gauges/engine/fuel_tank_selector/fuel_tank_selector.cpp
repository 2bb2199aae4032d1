// "Korvan-Tessal-Fuel-Tank-Selector-2k-v1s": the fuel tank selector valve. A click on a position
// asks the simulator for that tank; the handle follows the simulator's selector, so it moves only
// once the simulator has taken the new selection. The gauge keeps no state of its own.
#include "fuel_tank_selector_art.h"
#include "gauge.h"
#include "sound/sound_player.h"

using namespace fuel_tank_selector;

SOUND_CACHE_CAPACITY(1);

namespace {

constexpr uint32_t FUEL_SELECTOR = 0x133;  // position code 0..5, an integer token
constexpr int32_t CLICK_SOUND = 3001;
constexpr uint32_t FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;

// Picture 0 (the handle) when the simulator's selector stands at the callback's position,
// picture 1 (the empty one) at any other value.
double handle_shown(const MODULE_VAR* selector, int32_t position) {
    return selector->var_value.i == position ? 0.0 : 1.0;
}
double handle_at_0_cb(MODULE_VAR* v) { return handle_shown(v, 0); }
double handle_at_1_cb(MODULE_VAR* v) { return handle_shown(v, 1); }
double handle_at_2_cb(MODULE_VAR* v) { return handle_shown(v, 2); }
double handle_at_3_cb(MODULE_VAR* v) { return handle_shown(v, 3); }
double handle_at_4_cb(MODULE_VAR* v) { return handle_shown(v, 4); }
double handle_at_5_cb(MODULE_VAR* v) { return handle_shown(v, 5); }

constexpr ELEMENT_ICON handle(int32_t selector, MODULE_VAR_CB cb, ELEMENT_HEADER** next) {
    const Position& p = POSITIONS[selector];
    return {.header = element_header(ELEMENT_TYPE_ICON, p.handle, p.at, FLAGS, next),
            .source_var = var(FUEL_SELECTOR),
            .update_cb = cb,
            .reserved = {},
            .picture_count = 2};
}

template <auto& NEXT>
ELEMENT_HEADER* followed_by[] = {&NEXT.header, nullptr};

// Drawing order: placard, then the handles ALL, RIGHT AUX, RIGHT MAIN, LEFT MAIN, LEFT AUX, OFF.
ELEMENT_ICON handle_off = handle(0, handle_at_0_cb, nullptr);
ELEMENT_ICON handle_left_aux = handle(4, handle_at_4_cb, followed_by<handle_off>);
ELEMENT_ICON handle_left_main = handle(2, handle_at_2_cb, followed_by<handle_left_aux>);
ELEMENT_ICON handle_right_main = handle(3, handle_at_3_cb, followed_by<handle_left_main>);
ELEMENT_ICON handle_right_aux = handle(5, handle_at_5_cb, followed_by<handle_right_main>);
ELEMENT_ICON handle_all = handle(1, handle_at_1_cb, followed_by<handle_right_aux>);
ELEMENT_STATIC_IMAGE placard = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, PLACARD, {0, 0}, FLAGS, followed_by<handle_all>)};

// Each click plays the click and asks for its position, also the one already selected.
BOOL32 select_position(uint32_t event) {
    play_sound(CLICK_SOUND);
    trigger_key_event(event, 0);
    return 0;
}
BOOL32 select_off_click(PIXPOINT*, uint32_t) { return select_position(0x101a3); }
BOOL32 select_all_click(PIXPOINT*, uint32_t) { return select_position(0x101a4); }
BOOL32 select_left_main_tank_click(PIXPOINT*, uint32_t) { return select_position(0x101a5); }
BOOL32 select_right_main_tank_click(PIXPOINT*, uint32_t) { return select_position(0x101a6); }
BOOL32 select_left_aux_tank_click(PIXPOINT*, uint32_t) { return select_position(0x101a7); }
BOOL32 select_right_aux_tank_click(PIXPOINT*, uint32_t) { return select_position(0x101a8); }

constexpr uint32_t CLICK = MOUSE_LEFTSINGLE;

MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_parent(0, 0, 220, 100),
    mouse_child(20, 80, 50, 40, CURSOR_HAND, CLICK, select_off_click),
    mouse_child( 5, 40, 65, 40, CURSOR_HAND, CLICK, select_left_aux_tank_click),
    mouse_child(20,  0, 50, 40, CURSOR_HAND, CLICK, select_left_main_tank_click),
    mouse_child(80,  0, 50, 40, CURSOR_HAND, CLICK, select_right_main_tank_click),
    mouse_child(80, 40, 65, 40, CURSOR_HAND, CLICK, select_right_aux_tank_click),
    mouse_child(80, 80, 50, 40, CURSOR_HAND, CLICK, select_all_click),
    mouse_end_parent(),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGE_MODULE("Korvan-Tessal-Fuel-Tank-Selector-2k-v1s", 100, placard, mouse_areas);
