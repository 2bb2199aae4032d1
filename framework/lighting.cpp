/*
 * Switches day and night faces by setting hidden bits from a fresh lights reading; the overlay
 * callback instead judges the value already in its argument.
 */
#include "lighting.h"

MODULE_VAR panel_lights_var = var(0x0a);

double night_face_cb(MODULE_VAR* var) { return var->var_value.n != 0.0 ? 0.0 : -1.0; }

bool panel_lights_exactly_on() {
    lookup_var(&panel_lights_var);
    return panel_lights_var.var_value.n == 1.0;  // exact: 0.5 or 2.0 keep the day faces
}

// Changes only the hidden bit; the element's other image flags survive.
static void set_hidden(ELEMENT_HEADER* e, bool hidden) {
    if (hidden)
        e->image_flags |= IMAGE_HIDDEN;
    else
        e->image_flags &= ~uint32_t(IMAGE_HIDDEN);
}

void swap_twins(std::initializer_list<ELEMENT_HEADER*> day, std::initializer_list<ELEMENT_HEADER*> night) {
    // Read once, so both lists follow the same value.
    bool lit = panel_lights_exactly_on();
    for (ELEMENT_HEADER* e : day) set_hidden(e, lit);
    for (ELEMENT_HEADER* e : night) set_hidden(e, !lit);
}
