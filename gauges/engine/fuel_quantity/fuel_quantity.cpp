// "Korvan-Tessal-Fuel-Quantity-2k-v1s": the fuel quantity indicator with its own tank selector.
// Clicking a label turns the knob to that tank; at the next update the knob's picture and the
// pointer's tank change together. The selection is the gauge's own; the simulator is not told.
#include <iterator>

#include "fuel_quantity_art.h"
#include "gauge.h"
#include "lighting.h"
#include "sound/sound_player.h"

using namespace fuel_quantity;

SOUND_CACHE_CAPACITY(1);

namespace {

constexpr int32_t CLICK_SOUND = 6001;
constexpr uint32_t DAY_TWIN = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_TWIN = DAY_TWIN | IMAGE_USE_BRIGHT;

// The tanks, raw quantities (8388608 = full), in the order of the selector's positions.
MODULE_VAR left_main_fuel_var = var(0x123);
MODULE_VAR left_aux_fuel_var = var(0x125);
MODULE_VAR right_main_fuel_var = var(0x129);
MODULE_VAR right_aux_fuel_var = var(0x12b);
MODULE_VAR* const tank_vars[] = {&left_main_fuel_var, &left_aux_fuel_var, &right_main_fuel_var, &right_aux_fuel_var};

double fuel_quantity_cb(MODULE_VAR* var);

template <auto& NEXT>
ELEMENT_HEADER* followed_by[] = {&NEXT.header, nullptr};

// The knob's own variable has no token: its value is selected_tank, which the host leaves alone
// and draws as the picture index.
ELEMENT_ICON knob = {
    .header = element_header(ELEMENT_TYPE_ICON, KNOB, KNOB_AT, DAY_TWIN),
    .source_var = var(),
    .update_cb = nullptr,
    .reserved = {},
    .picture_count = 4};
double& selected_tank = knob.source_var.var_value.n;

constexpr ELEMENT_NEEDLE pointer(unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, PIVOT, flags, next, nullptr, POINTER_PIVOT),
            .source_var = var(0x123),
            .update_cb = fuel_quantity_cb,
            .reference = {0, 0},
            .nonlinearity = pointer_table,
            .nonlinearity_table_size = std::size(pointer_table),
            .max_degrees_per_tick = 360};
}
ELEMENT_NEEDLE night_pointer = pointer(NIGHT_POINTER, NIGHT_TWIN, followed_by<knob>);
ELEMENT_NEEDLE day_pointer = pointer(DAY_POINTER, DAY_TWIN, followed_by<night_pointer>);
ELEMENT_ICON night_face = {
    .header = element_header(ELEMENT_TYPE_ICON, NIGHT_FACE, {0, 0}, NIGHT_TWIN, followed_by<day_pointer>),
    .source_var = var(0x0a),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, IMAGE_USE_TRANSPARENCY, followed_by<night_face>)};

// The selected tank's quantity, unscaled and unlimited: above 8388608 the pointer holds at F.
// The pointer's own variable is not used.
double fuel_quantity_cb(MODULE_VAR*) {
    swap_twins({&day_pointer.header}, {&night_pointer.header});
    for (MODULE_VAR* tank : tank_vars) lookup_var(tank);
    for (size_t position = 0; position < std::size(tank_vars); ++position)
        if (selected_tank == double(position)) return tank_vars[position]->var_value.n;
    return left_main_fuel_var.var_value.n;  // selected_tank only ever holds 0 to 3
}

// Each click turns the knob, also to the tank already selected.
BOOL32 select_tank(double position) {
    play_sound(CLICK_SOUND);
    selected_tank = position;
    return 1;
}
BOOL32 select_left_main_click(PIXPOINT*, uint32_t) { return select_tank(0.0); }
BOOL32 select_left_aux_click(PIXPOINT*, uint32_t) { return select_tank(1.0); }
BOOL32 select_right_main_click(PIXPOINT*, uint32_t) { return select_tank(2.0); }
BOOL32 select_right_aux_click(PIXPOINT*, uint32_t) { return select_tank(3.0); }

// A selector label's click box, as the art set letters it.
constexpr MOUSERECT tank_box(int position, MOUSE_FUNCTION fn) {
    const TankLabel& t = TANKS[position];
    return mouse_child(t.box_at.x, t.box_at.y, LABEL_BOX_WIDTH, LABEL_BOX_HEIGHT, CURSOR_HAND, MOUSE_LEFTSINGLE, fn);
}

MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0, 0xa204),  // the simulator's tooltip for the whole gauge
    tank_box(0, select_left_main_click),
    tank_box(1, select_left_aux_click),
    tank_box(2, select_right_main_click),
    tank_box(3, select_right_aux_click),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

GAUGE_MODULE("Korvan-Tessal-Fuel-Quantity-2k-v1s", 100, face, mouse_areas);
