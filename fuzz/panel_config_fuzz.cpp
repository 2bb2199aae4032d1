// panel.cfg as the cockpit reads it: any text either reads into windows whose every number lies
// in range, each line left out reported with a message naming the file and the line, or is
// refused with a message naming the file.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "panel_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    const std::string& path = fuzz::as_file(input, size);
    try {
        std::vector<std::string> problems;
        cockpit::PanelConfig config = cockpit::read_panel_config(path, false, &problems);
        for (const std::string& m : problems)
            if (m.rfind(path + ":", 0) != 0) std::abort();
        if (config.windows.empty()) std::abort();
        for (const cockpit::PanelWindow& w : config.windows) {
            if (w.width < 1 || w.height < 1 || w.x < 0 || w.y < 0 || w.ident == 0 || w.picture.empty()) std::abort();
            if (w.x + w.width > config.screen_width || w.y + w.height > config.screen_height) std::abort();
            auto place = [](double v) { return std::fabs(v) <= 32767; };
            auto extent = [](double v) { return v >= 1 && v <= 32767; };
            for (const cockpit::GaugePlacement& g : w.gauges)
                if (!place(g.x) || !place(g.y) || !extent(g.width) || (g.height && !extent(*g.height))) std::abort();
            for (const cockpit::PanelLabel& l : w.labels)
                if (!place(l.x) || !place(l.y)) std::abort();
            if (config.window_with_ident(w.ident) != &w) std::abort();  // idents are unique
        }
    } catch (const cockpit::ConfigError& e) {
        if (std::string(e.what()).rfind(path, 0) != 0) std::abort();  // every message names the file
    }
    return 0;
}
