// What the module fuzzers share: a host on the build's modules, its platform link and a thrown-away
// trace, made once per process, with gauges loaded by name; and a render of one gauge into memory.
#pragma once

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host.h"
#include "platform_link.h"
#include "renderer.h"
#include "trace.h"

namespace fuzz {

struct Panel {
    std::ostream nowhere{nullptr};
    host::Host host{GAUGE_MODULE_DIR};
    host::Trace trace{nowhere};
    host::PlatformLink platform{host, trace};
    std::vector<host::Gauge*> gauges;

    explicit Panel(const std::vector<std::string>& names) {
        platform.set_audio("record");
        for (const std::string& name : names) gauges.push_back(&host.load(name));
        host.frame();
    }
};

// Draws `g` into memory by day or by night, as the renderer would on a panel (at most 1024 pixels
// a side).
inline void draw(const host::Gauge& g, bool night, double scale = 0.5) {
    host::render::Renderer renderer(std::clamp(int(g.root_size.x * scale) + 1, 1, 1024),
                                    std::clamp(int(g.root_size.y * scale) + 1, 1, 1024));
    renderer.set_cabin_light(night ? host::render::CabinLight::night : host::render::CabinLight::day);
    renderer.place(g, 0, 0, scale);
    renderer.redraw();
}

}  // namespace fuzz
