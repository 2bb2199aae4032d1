// Render tests of the engine dials: a gauge drawn by the real renderer, its pointers set once well
// away from some table rows and once on them. Away, the face must show a mark on the line from
// each pointer's pivot to its row's point, where the pointer's tip crosses it, and no pointer on
// that line; on the rows, each pointer's blade must lie on that line. Colours: white by day, pale
// yellow under the panel lights.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gauges/engine/dials/engine_dials_art.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"

namespace engine_dials::testing {

using host::render::Renderer;
using host::render::testing::Rgb;

inline bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
inline bool pale_yellow(Rgb c) { return c.r > 200 && c.g > 190 && c.b < 190; }
inline bool dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
// A thin mark's antialiased pixels: well lighter than the face.
inline bool marked(Rgb c) { return c.r > 140 && c.g > 140; }

// One pointer at one row: where its dial lies on the gauge and where it turns on the dial, the
// row, how far out its blade is solid and where the dial's marks are, and on which side of the
// line a dual dial's blade lies (-1, +1; 0 for a blade centred on it).
struct Probe {
    const char* name;
    PIXPOINT dial, pivot;
    DialRow row;
    double blade_radius, mark_radius;
    double blade_side;
};

using TokenValues = std::vector<std::pair<uint32_t, double>>;

// The pixel `radius` out from the probe's pivot towards its row's point, moved `side` pixels across
// that line (positive: clockwise of it, where a pointer picture's larger y turns to).
inline Rgb along(const Renderer& r, const Probe& p, double radius, double side) {
    const double px = p.dial.x + p.pivot.x, py = p.dial.y + p.pivot.y;
    const double a = std::atan2(p.row.point.y - p.pivot.y, p.row.point.x - p.pivot.x);
    const double x = px + radius * std::cos(a) - side * std::sin(a), y = py + radius * std::sin(a) + side * std::cos(a);
    return host::render::testing::rgb(r.pixel(int(std::floor(x)), int(std::floor(y))));
}

// Whether a mark crosses the line at that radius: some pixel within one of it is marked.
inline bool mark_near(const Renderer& r, const Probe& p, double radius) {
    for (double across : {-1.0, 0.0, 1.0})
        for (double out : {-1.0, 0.0, 1.0})
            if (marked(along(r, p, radius + out, across))) return true;
    return false;
}

// Sets the tokens and runs enough updates for pointers that turn 6 degrees an update to arrive.
inline void set_and_settle(host::Host& host, const TokenValues& values) {
    for (const auto& [token, value] : values) host.tokens().set(token, value);
    for (int i = 0; i < 60; ++i) host.frame();
}

inline void expect_pointers_on_marks(const std::string& gauge, int width, int height, bool night,
                                     const std::vector<Probe>& probes, const TokenValues& elsewhere,
                                     const TokenValues& on_the_rows) {
    bool (*ink)(Rgb) = night ? pale_yellow : white;
    host::Host host(GAUGE_MODULE_DIR);
    host::Gauge& g = host.load(gauge);
    Renderer r(width, height);
    r.set_cabin_light(night ? host::render::CabinLight::night : host::render::CabinLight::day);
    r.place(g, 0, 0, 1);
    host.tokens().set(0x0a, night ? 1.0 : 0.0);

    set_and_settle(host, elsewhere);
    r.redraw();
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.name) + (night ? " by night" : " by day"));
        EXPECT_TRUE(mark_near(r, p, p.mark_radius)) << "no mark where the pointer will point";
        EXPECT_TRUE(dark(along(r, p, p.blade_radius, 2 * p.blade_side))) << "a pointer already lies there";
    }

    set_and_settle(host, on_the_rows);
    r.redraw();
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::string(p.name) + (night ? " by night" : " by day"));
        EXPECT_TRUE(ink(along(r, p, p.blade_radius, 2 * p.blade_side))) << "the pointer is not on the row's line";
    }
}

}  // namespace engine_dials::testing
