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
};

struct View {
    std::vector<Instrument> instruments;
};

// The view of one seat, "captain" or "first-officer". A fault in the file stops the drawing with
// the file's name, line and key.
View read_view(const std::string& seat);

}  // namespace main_panel
