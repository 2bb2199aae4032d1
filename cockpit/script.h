// Scenario lines against the cockpit, clicks in screen pixels:
//   frame [N]              N gauge frames (default 1)
//   click X Y              left button pressed and released
//   hold X Y N             held for N clicks in all on a repeat area, one a frame
//   drag X0 Y0 X1 Y1       pressed at (X0, Y0), moved to (X1, Y1), released
//   window IDENT           toggles a window, as its key does
//   snapshot FILE [IDENT]  the screen (or window IDENT) as a PNG
// plus gaugehost's set, release, event, get, dump and platform lines.
#pragma once

#include <istream>

#include "cockpit.h"

namespace cockpit {

// Runs every line; returns 0 when every line ran, 1 when any failed.
int run_script(Cockpit& cockpit, std::istream& in);

}  // namespace cockpit
