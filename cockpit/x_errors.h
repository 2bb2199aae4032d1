// The X server's errors that the desktop front end can live with.
#pragma once

namespace cockpit {

// Installs, for the whole process, an Xlib error handler that lets pass the one harmless error
// the window library causes at closing (below) and hands every other error to Xlib's own
// handler, which reports it and ends the program as before.
//
// SDL wakes its own wait for events by sending the window an event over a second connection to
// the X server. When the window closes just after (the pilot's Esc arrives during such a wait),
// the server may take the two requests in the other order: the wake-up then names a window
// that is gone, "BadWindow" comes back on that connection, and Xlib's default handler ends the
// program with status 1 as SDL closes it. Call before the video subsystem starts, so that SDL's
// own handler passes errors on to this one and puts it back when it shuts down.
void let_late_wakeups_pass();

}  // namespace cockpit
