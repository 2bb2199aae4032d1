#include "x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace cockpit {

namespace {

XErrorHandler xlib_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return xlib_handler ? xlib_handler(display, error) : 0;
}

}  // namespace

void let_late_wakeups_pass() {
    XErrorHandler previous = XSetErrorHandler(on_x_error);
    if (previous != on_x_error) xlib_handler = previous;
}

}  // namespace cockpit
