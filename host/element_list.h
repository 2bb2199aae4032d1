// The element list and mouse list of one gauge, as the panel services see them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gauge.h"
#include "tokens.h"

namespace host {

using ProblemSink = std::function<void(const std::string&)>;

// Walks the element tree in drawing order, loads every element's pictures from the module,
// computes calibration angles and hands strings their text buffers.
void install_elements(Gauge& g, void* instance, const ProblemSink& problem);
// Refreshes each element's variables, runs its callbacks and computes its drawing state. An
// element bound to one of the `failed_keys` with action 3 is not drawn while that key is failed;
// the host models no other failure action yet.
void update_elements(Gauge& g, const TokenStore& tokens, const std::set<uint32_t>& failed_keys);
// Marks what a draw shows: every element neither hidden nor failed (its children are visited
// anyway).
void plot_elements(Gauge& g);
// Releases what install loaded.
void kill_elements(Gauge& g);

// Mouse areas with boxes in gauge pixels; a zero box on the outermost parent covers the root.
std::vector<MouseArea> build_mouse_areas(MOUSERECT* first, PIXPOINT root_size, std::string& error);

// "static", "needle", "string", "slider", "icon", "moving", "sprite".
const char* element_kind_name(uint32_t type);

constexpr size_t string_buffer_size = 64;  // longest text of any gauge, and then some

}  // namespace host
