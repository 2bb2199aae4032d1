// Token values through every module and the simulation: every gauge module of the build loaded
// once, the simulation as the data source, and the input a list of actions: hold any token at any
// bit pattern (NaN and infinities included), release it, send any event with any value, move the
// pilot's controls, click any gauge anywhere, run frames, and draw a gauge. Each input starts from
// a fresh situation with nothing held.
#include <cstring>
#include <filesystem>
#include <set>

#include "fuzz_input.h"
#include "fuzz_panel.h"
#include "simulation.h"
#include "token_table.h"

namespace {

std::vector<std::string> every_module() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GAUGE_MODULE_DIR))
        if (entry.path().extension() == ".so") names.insert(entry.path().stem().string());
    return {names.begin(), names.end()};
}

struct World {
    sim::Simulation simulation{sim::Situation::cruise};  // before the panel: the host lets go of it first
    fuzz::Panel panel{every_module()};
    World() { panel.host.attach(&simulation); }
};

World& world() {
    static World w;
    return w;
}

double value_for(const host::TokenInfo& token, uint64_t bits) {
    if (token.kind == host::TokenKind::integer) return double(uint32_t(bits));
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    host::Host& h = w.panel.host;
    fuzz::Input in(data, size);
    for (uint32_t id : std::set<uint32_t>(h.tokens().held_tokens())) h.release(id);
    w.simulation.start(sim::situations()[in.take<uint8_t>() % sim::situations().size()]);
    w.simulation.set_pilot_controls({});

    const auto tokens = host::token_table();
    const auto events = host::event_table();
    const auto& gauges = w.panel.gauges;
    while (!in.empty()) {
        uint8_t action = in.take<uint8_t>();
        uint16_t which = in.take<uint16_t>();
        switch (action % 7) {
        case 0: {
            const host::TokenInfo& token = tokens[which % tokens.size()];
            h.hold(token.id, value_for(token, in.take<uint64_t>()));
            break;
        }
        case 1:
            h.release(tokens[which % tokens.size()].id);
            break;
        case 2:
            h.send({"", events[which % events.size()].id, in.take<uint32_t>(), host::EventSource::script});
            break;
        case 3:
            for (int i = 0; i <= which % 8; ++i) h.frame();
            break;
        case 4: {
            auto control = [&] { return in.take<int16_t>() / 32767.0; };
            sim::PilotControls c;
            c.elevator = control(), c.aileron = control(), c.rudder = control();
            c.left_brake = std::abs(control()), c.right_brake = std::abs(control());
            w.simulation.set_pilot_controls(c);
            break;
        }
        case 5: {
            int16_t x = in.take<int16_t>(), y = in.take<int16_t>();
            h.click(*gauges[which % gauges.size()], x, y);
            break;
        }
        case 6:
            fuzz::draw(*gauges[which % gauges.size()], which & 0x8000);
            break;
        }
    }
    h.frame();
    return 0;
}
