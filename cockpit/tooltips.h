// The texts behind the gauges' help ids: the instrument's name and, where it helps, the value
// it shows ("Suction 4.8 inHg").
#pragma once

#include <cstdint>
#include <string>

#include "tokens.h"

namespace cockpit {

// The tooltip for a help id, read from the current token values; empty for an unknown id.
std::string tooltip_text(uint32_t help_id, const host::TokenStore& tokens);

}  // namespace cockpit
