// The main instrument panel under the overhead strip, as the aircraft's panel.cfg places it for
// each seat: where each instrument stands. The introduction screen's miniature panels draw from it.
#pragma once

#include <string>
#include <vector>

namespace main_panel {

// One instrument in a seat's 1024 x 768 view: gauge name, top left and width in view pixels.
struct Instrument {
    std::string gauge;
    double x, y, width;
    std::string label;  // lettered centred above it; empty for none
};

// Free lettering centred at (x, y), such as the name over the far copy of a double instrument.
struct Label {
    double x, y;
    std::string text;
};

struct View {
    std::vector<Instrument> instruments;
    std::vector<Label> labels;
};

// The view of one seat, "captain" or "first-officer". A fault in the file stops the drawing with
// the file's name, line and key.
View read_view(const std::string& seat);

// The file read, for messages.
const char* layout_file();

}  // namespace main_panel
