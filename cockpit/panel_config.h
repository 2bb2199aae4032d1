// A panel folder's panel.cfg, in the convention panel builders know:
//
//   [Window Titles]
//   Window00=Captain's view            the title of each window section
//
//   [Window00]
//   file=captain.bmp                   background picture, a file of the panel folder
//   size_mm=1024,768                   the window's size: its picture and gauge positions are in these pixels
//   window_pos=0,0                     top left on the screen, in screen pixels (default 0,0)
//   visible=1                          shown when the panel starts (default 1)
//   ident=1                            the number window toggles name it by
//   gauge00=Gauge-Name,X,Y,W[,H]       a gauge with its top left at (X, Y), W pixels wide; without
//                                      H the height follows from the gauge's own aspect
//   label00=X,Y,TEXT                   lettering centred at (X, Y) on the panel, painted on the
//                                      background and lit at night by the overhead's lit labels
//   button00=X,Y,W,H,IDENT,LEGEND      a push button painted on the panel, W x H pixels with its top
//                                      left at (X, Y), that opens and closes the window IDENT
//
// Section and key names are matched without regard to case; lines opening with ';' or '#' are
// comments.
// Every error names the file, line and key at fault; a panel builder's mistake in one line leaves
// that line out and the rest of the panel runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cockpit {

struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct GaugePlacement {
    std::string name;
    double x = 0, y = 0, width = 0;
    std::optional<double> height;  // none: from the gauge's aspect
    int line = 0;                  // where panel.cfg places it, for messages
};

struct PanelLabel {
    double x = 0, y = 0;  // centre of the lettering
    std::string text;
};

struct PanelButton {
    double x = 0, y = 0, width = 0, height = 0;
    uint32_t ident = 0;  // the window it opens and closes
    std::string legend;
};

struct PanelWindow {
    std::string section;  // "Window00"
    std::string title;
    std::string picture;  // file name in the panel folder
    int width = 0, height = 0;
    int x = 0, y = 0;
    bool visible = true;
    uint32_t ident = 0;
    std::vector<GaugePlacement> gauges;  // in drawing order
    std::vector<PanelLabel> labels;
    std::vector<PanelButton> buttons;
    int line = 0;          // of the section header
    int picture_line = 0;  // of its file= key
};

struct PanelConfig {
    std::filesystem::path file;
    std::vector<PanelWindow> windows;  // in file order, which is drawing order (later on top)
    int screen_width = 0, screen_height = 0;  // what holds every window

    const PanelWindow* window_with_ident(uint32_t ident) const;
    std::string idents() const;  // "3 Introduction, 1 Captain's view, ...", for messages
    // The first window that places the gauge, and the placement; null when none does.
    const PanelWindow* window_placing(const std::string& gauge, const GaugePlacement** placement = nullptr) const;
};

// Reads and checks `file`. With `problems`, each line in error is added there (naming the file,
// line and key) and left out, a window left without its picture, size or ident is left out, and
// the rest of the panel is returned; without it the first error throws ConfigError. Throws
// ConfigError when the file cannot be read or leaves no window to show. With `check_pictures`, a
// window whose picture is missing from the file's folder is an error (the art generator reads
// the file before it has drawn the pictures, so it does not check).
PanelConfig read_panel_config(const std::filesystem::path& file, bool check_pictures = true,
                              std::vector<std::string>* problems = nullptr);

}  // namespace cockpit
