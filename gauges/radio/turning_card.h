// The turning cards of the VOR and ADF: a card sprite turned about a gauge point through its mask,
// by a value in degrees. Each module compiles this in for its own card.
#pragma once

#include <cmath>

#include "gauge.h"

struct TurningCard {
    PIXPOINT mask_at;  // the mask's top left
    PIXPOINT centre;   // the gauge point the card turns about
    float texture_scale;
    uint32_t token;    // degrees
    MODULE_VAR_CB callback;
};

// x and y not driven; the rotation reading turned by -1.
constexpr ELEMENT_SPRITE turning_card(unsigned picture, uint32_t flags, ELEMENT_HEADER** next, const TurningCard& c) {
    return {.header = element_header(ELEMENT_TYPE_SPRITE, picture, c.mask_at, flags, next, nullptr, c.centre),
            .source_var_x = var(),
            .update_x_cb = nullptr,
            .scale_x = 0.0,
            .source_var_y = var(),
            .update_y_cb = nullptr,
            .scale_y = 0.0,
            .source_var_0 = var(c.token),
            .update_0_cb = c.callback,
            .scale_0 = -1.0,
            .texture_scale_x = c.texture_scale,
            .texture_scale_y = c.texture_scale,
            .host_values = {76, 76}};
}

// 360 - degrees: turned by -1 that is the value itself. A value that is no number or infinite
// reads as 0, rather than handing the host a turn that is none.
inline double turning_card_reading(double degrees) { return std::isfinite(degrees) ? 360.0 - degrees : 360.0; }
