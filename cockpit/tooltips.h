// The cockpit's tooltip table: what a mouse resting on the panel shows. Every help id the
// gauges carry, every control that takes a click and every instrument has a text here, with the
// value the instrument shows where it shows one ("Tachometer: left 2,050 rpm, right 2,050 rpm",
// "Left magnetos: BOTH"), read from the token store in the token table's units.
#pragma once

#include <cstdint>
#include <string>

#include "tokens.h"

namespace cockpit {

// What lies under the mouse, in the terms of the gauge it lies on.
struct TooltipPlace {
    std::string gauge;      // gauge name
    int area = -1;          // the child area under the mouse (its index in the gauge's list), or -1
    uint32_t help_id = 0;   // of the innermost parent area holding the point, or 0
    int x = 0, y = 0;       // gauge pixels
};

// The tooltip for a place: the control under the mouse if the table names it, else the help id,
// else the instrument of the gauge at that point, else the gauge as a whole. A gauge the table
// does not know shows its gauge name.
std::string tooltip_text(const TooltipPlace& place, const host::TokenStore& tokens);

// The tooltip for a help id alone; empty for an id the table does not know.
std::string tooltip_text(uint32_t help_id, const host::TokenStore& tokens);

}  // namespace cockpit
