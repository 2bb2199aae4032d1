// The whole panel run for many frames with the built-in simulation, as a pilot and a careless
// host would use it: random clicks, holds and drags at random points of random gauges, the panel
// lights switched, gauges killed and installed again, modules unloaded and loaded again, and the
// simulation restarted in another situation. Seeded, so a run can be repeated exactly.
// Prints resident memory (/proc/self/statm) and open descriptors (/proc/self/fd) after loading
// and at ten points along the run; both should stay flat. Fails when descriptors were left open.
// Arguments: [FRAMES, default 1000000] [--seed=N, default 1] [--modules=DIR] [--panel=DIR]
#include <cstdlib>
#include <random>

#include "panel.h"

using namespace host;

namespace {

constexpr uint32_t panel_lights_on = 0x10208, panel_lights_off = 0x10209;

struct Counts {
    long clicks = 0, holds = 0, drags = 0, taken = 0, lights = 0, reinstalls = 0, reloads = 0, restarts = 0;
};

class Soak {
public:
    Soak(Host& host, sim::Simulation& simulation, uint64_t seed) : host_(host), sim_(simulation), random_(seed) {}

    void frame() {
        host_.frame();
        if (chance(0.05)) mouse();
        if (chance(0.01)) lights();
        if (chance(0.002)) reinstall();
        if (chance(0.0005)) reload();
        if (chance(0.0002)) restart();
    }
    const Counts& counts() const { return counts_; }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int below(int n) { return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(random_) : 0; }

    // A point of the gauge: half the time inside one of its mouse areas, else anywhere on it
    // (and a little beyond its edges).
    std::pair<int, int> point(const Gauge& g) {
        if (!g.areas.empty() && chance(0.5)) {
            const MouseArea& a = g.areas[size_t(below(int(g.areas.size())))];
            return {a.x + below(std::max(1, a.width)), a.y + below(std::max(1, a.height))};
        }
        return {below(g.root_size.x + 20) - 10, below(g.root_size.y + 20) - 10};
    }

    Gauge* installed_gauge() {
        const auto& gauges = host_.gauges();
        if (gauges.empty()) return nullptr;
        Gauge& g = *gauges[size_t(below(int(gauges.size())))];
        return g.installed ? &g : nullptr;
    }

    void mouse() {
        Gauge* g = installed_gauge();
        if (!g) return;
        auto [x, y] = point(*g);
        bool took = false;
        switch (below(3)) {
        case 0: took = host_.click(*g, x, y), ++counts_.clicks; break;
        case 1: took = host_.hold(*g, x, y, 1 + below(30)), ++counts_.holds; break;
        default: {
            auto [x1, y1] = point(*g);
            took = host_.drag(*g, x, y, x1, y1), ++counts_.drags;
        }
        }
        counts_.taken += took;
    }

    void lights() {
        host_.send(SimEvent{"", chance(0.5) ? panel_lights_on : panel_lights_off, 0, EventSource::script});
        ++counts_.lights;
    }

    // Kills a random installed gauge and installs it again, or installs one left killed.
    void reinstall() {
        const auto& gauges = host_.gauges();
        if (gauges.empty()) return;
        Gauge& g = *gauges[size_t(below(int(gauges.size())))];
        if (g.installed) host_.kill(g);
        if (!g.installed && chance(0.9)) host_.install(g);
        ++counts_.reinstalls;
    }

    // Unloads a random module and loads it again: its library closed and opened anew.
    void reload() {
        const auto& gauges = host_.gauges();
        if (gauges.empty()) return;
        std::string name = gauges[size_t(below(int(gauges.size())))]->name;
        host_.unload(*host_.find(name));
        host_.load(name);
        ++counts_.reloads;
    }

    void restart() {
        auto situations = sim::situations();
        sim_.start(situations[size_t(below(int(situations.size())))]);
        ++counts_.restarts;
    }

    Host& host_;
    sim::Simulation& sim_;
    std::mt19937_64 random_;
    Counts counts_;
};

void report(long frame, double seconds, const Counts& c, long kb0, long fds0) {
    long kb = panel::resident_kb(), fds = panel::open_fds();
    std::printf("%10ld %8.1f %10ld %+8ld %6ld %+4ld %8ld %8ld %8ld %8ld %8ld %6ld %6ld %6ld\n", frame, seconds, kb,
                kb - kb0, fds, fds - fds0, c.clicks, c.holds, c.drags, c.taken, c.lights, c.reinstalls, c.reloads,
                c.restarts);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    long frames = argc > 1 && argv[1][0] != '-' ? std::atol(argv[1]) : 1000000;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i)
        if (std::string a = argv[i]; a.rfind("--seed=", 0) == 0) seed = std::strtoull(a.c_str() + 7, nullptr, 10);
    auto dir = panel::modules_dir(argc, argv);

    sim::Simulation simulation(sim::Situation::cruise);  // outlives the host's use of it
    Host host(dir);
    long problems = 0;
    host.on_problem = [&](const std::string& message) {
        if (problems++ < 5) std::printf("problem: %s\n", message.c_str());
    };
    host.attach(&simulation);
    auto names = panel::module_names(panel::panel_dir(argc, argv));
    for (const auto& name : names) {
        try {
            host.load(name);
        } catch (const HostError& e) {
            std::printf("not loaded: %s\n", e.what());
        }
    }
    std::printf("%zu of %zu modules loaded, %ld frames, seed %llu\n", host.gauges().size(), names.size(), frames,
                (unsigned long long)seed);

    Soak soak(host, simulation, seed);
    long kb0 = panel::resident_kb(), fds0 = panel::open_fds();
    std::printf("%10s %8s %10s %8s %6s %4s %8s %8s %8s %8s %8s %6s %6s %6s\n", "frame", "seconds", "rss kB", "change",
                "fds", "chg", "clicks", "holds", "drags", "taken", "lights", "reinst", "reload", "restrt");
    auto t0 = std::chrono::steady_clock::now();
    report(0, 0, soak.counts(), kb0, fds0);
    for (long f = 1; f <= frames; ++f) {
        soak.frame();
        if (f % std::max(1L, frames / 10) == 0 || f == frames)
            report(f, panel::seconds_since(t0), soak.counts(), kb0, fds0);
    }
    if (problems) std::printf("problems reported by the host: %ld\n", problems);
    host.attach(nullptr);
    // Descriptors are counted exactly, unlike memory: any left open by the run is a leak.
    long leaked = panel::open_fds() - fds0;
    if (leaked > 0) std::printf("descriptors leaked: %ld\n", leaked);
    return leaked > 0 ? 1 : 0;
}
