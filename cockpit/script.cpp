#include "script.h"

#include <cmath>

#include "platform_link.h"
#include "scenario.h"

namespace cockpit {

using host::HostError;
using host::Scenario;

namespace {

uint32_t ident(const std::string& text) {
    double v = Scenario::number(text);
    if (v < 1 || v > 0xFFFFFFFFu || v != std::floor(v)) throw HostError("'" + text + "' is not a window ident");
    return uint32_t(v);
}

}  // namespace

int run_script(Cockpit& c, std::istream& in) {
    Scenario s(c.host(), c.trace());
    c.platform().add_commands(s);
    s.add_command("frame", 0, 1, "frame [N]", [&](const Scenario::Args& a) {
        int n = a.empty() ? 1 : Scenario::integer(a[0]);
        if (n < 0) throw HostError("frame count " + a[0] + " is negative");
        for (int i = 0; i < n; ++i) c.tick();
    });
    s.add_command("click", 2, 2, "click X Y", [&](const Scenario::Args& a) {
        c.press(Scenario::integer(a[0]), Scenario::integer(a[1]));
        c.release();
    });
    s.add_command("hold", 3, 3, "hold X Y N", [&](const Scenario::Args& a) {
        int n = Scenario::integer(a[2]);
        if (n < 1) throw HostError("hold count " + a[2] + " must be at least 1");
        c.press(Scenario::integer(a[0]), Scenario::integer(a[1]));
        for (int i = 1; i < n && c.holding(); ++i) c.tick();
        c.release();
    });
    s.add_command("drag", 4, 4, "drag X0 Y0 X1 Y1", [&](const Scenario::Args& a) {
        c.press(Scenario::integer(a[0]), Scenario::integer(a[1]));
        c.move(Scenario::integer(a[2]), Scenario::integer(a[3]));
        c.release();
    });
    s.add_command("window", 1, 1, "window IDENT", [&](const Scenario::Args& a) { c.toggle_window(ident(a[0])); });
    s.add_command("snapshot", 1, 2, "snapshot FILE [IDENT]", [&](const Scenario::Args& a) {
        if (a.size() == 2)
            c.write_png(a[0], ident(a[1]));
        else
            c.write_png(a[0]);
    });
    return s.run(in);
}

}  // namespace cockpit
