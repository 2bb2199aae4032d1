// Scenario lines against the cockpit, clicks in screen pixels:
//   frame [N]              N gauge frames (default 1)
//   click X Y              left button pressed and released
//   hold X Y N             held for N clicks in all on a repeat area, one a frame
//   drag X0 Y0 X1 Y1       pressed at (X0, Y0), moved to (X1, Y1), released
//   tooltip X Y            prints the tooltip a mouse resting there shows
//   window IDENT           toggles a window
//   snapshot FILE [IDENT]  the screen (or window IDENT) as a PNG
//   key NAME [down|up]     a key of the desktop's, pressed and let go (or only pressed or let go)
//   view                   a "view" record: the view's title and the windows shown, with places
//   controls               a "controls" record: the pilot's controls as the simulation has them
//   joystick attach AXES BUTTONS    a virtual joystick, read through the joystick mapping
//   joystick axis N VALUE           moves its axis N (-32768 .. 32767)
//   joystick button N 0|1           lets go of or presses its button N
// plus gaugehost's set, release, event, get, dump and platform lines. What the cockpit says on
// the screen is also traced, as "message" records.
#pragma once

#include <istream>

#include "cockpit.h"

namespace cockpit {

// Runs every line; returns 0 when every line ran, 1 when any failed.
// `joystick_mapping` maps the virtual joystick's axes and buttons.
int run_script(Cockpit& cockpit, std::istream& in, const std::filesystem::path& joystick_mapping);

}  // namespace cockpit
