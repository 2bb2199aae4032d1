// Scenario lines against the cockpit, clicks in screen pixels:
//   frame [N]              N gauge frames (default 1)
//   click X Y              left button pressed and released
//   hold X Y N             held for N clicks in all on a repeat area, one a frame
//   drag X0 Y0 X1 Y1       pressed at (X0, Y0), moved to (X1, Y1), released
//   event ID VALUE         an event sent to the data source, as a gauge would
//   get TOKEN ...          one token record each
//   window IDENT           toggles a window, as its key does
//   snapshot FILE [IDENT]  the screen (or window IDENT) as a PNG
// plus set, dump and the platform lines of gaugehost.
#pragma once

#include <istream>

#include "cockpit.h"

namespace cockpit {

// Runs every line; returns 0 when every line ran, 1 when any failed.
int run_script(Cockpit& cockpit, std::istream& in);

}  // namespace cockpit
