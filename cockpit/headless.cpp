// Headless front end: no display, no audio device. Runs a number of frames, then a script of
// scenario lines (clicks in screen pixels), then writes the screen or one window as a PNG.
#include <fstream>
#include <iostream>

#include "front_end.h"
#include "script.h"

namespace cockpit {

int run_headless(Cockpit& c, const HeadlessOptions& o) {
    for (int i = 0; i < o.frames; ++i) c.tick();
    int status = 0;
    if (!o.script.empty()) {
        std::ifstream file;
        if (o.script != "-") {
            file.open(o.script);
            if (!file) {
                std::cerr << "cockpit: cannot open script " << o.script << "\n";
                return 2;
            }
        }
        status = run_script(c, o.script == "-" ? std::cin : file, o.joystick);
    }
    if (!o.snapshot.empty()) {
        try {
            c.write_png(o.snapshot, o.window);
        } catch (const host::HostError& e) {
            std::cerr << "cockpit: " << e.what() << "\n";
            return 1;
        }
    }
    return status;
}

}  // namespace cockpit
