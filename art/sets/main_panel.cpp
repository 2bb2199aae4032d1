#include "main_panel.h"

#include <stdexcept>

#include "panel_config.h"

#ifndef PANEL_CFG
#error "PANEL_CFG names the aircraft's panel.cfg (art/CMakeLists.txt)"
#endif

namespace main_panel {

// The seats' views are the panel's windows with idents 1 (captain) and 4 (first officer), the
// numbers the window toggles use for them.
View read_view(const std::string& seat) {
    uint32_t ident = seat == "captain" ? 1 : seat == "first-officer" ? 4 : 0;
    if (ident == 0) throw std::runtime_error("no seat '" + seat + "'");
    const cockpit::PanelConfig panel = cockpit::read_panel_config(PANEL_CFG, false);
    const cockpit::PanelWindow* window = panel.window_with_ident(ident);
    if (!window) throw std::runtime_error(std::string(PANEL_CFG) + ": no window with ident " + std::to_string(ident));
    View result;
    for (const cockpit::GaugePlacement& g : window->gauges) result.instruments.push_back({g.name, g.x, g.y, g.width});
    return result;
}

}  // namespace main_panel
