// The whole panel through the host, measured in one run and printed as a table:
//   load      load and install of every module the panel places (first load of the process)
//   reinstall kill and install of a loaded gauge (median)
//   frame     Host::frame() with every gauge installed and the built-in simulation (cruise) as the
//             data source; the simulation's frame alone (every gauge killed: ten steps and the
//             tokens written), with its goal; each gauge's own share is its frame alone minus the
//             simulation's
// Arguments: [FRAMES, default 2000] [--modules=DIR, default the build's modules folder]
//            [--panel=DIR, the panel folder whose panel.cfg names the modules, default the build's]
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "panel.h"

using namespace host;

namespace {

// Median microseconds of one Host::frame() over `frames` frames, after a few to settle.
double frame_us(Host& host, int frames) {
    for (int i = 0; i < 10; ++i) host.frame();
    std::vector<double> times(static_cast<size_t>(frames));
    for (auto& t : times) t = panel::cpu_ms([&] { host.frame(); }) * 1e3;
    return panel::median(times);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 && argv[1][0] != '-' ? std::atoi(argv[1]) : 2000;
    if (frames < 1) frames = 1;
    auto dir = panel::modules_dir(argc, argv);
    auto names = panel::module_names(panel::panel_dir(argc, argv));

    sim::Simulation simulation(sim::Situation::cruise);  // outlives the host's use of it
    Host host(dir);
    int problems = 0;
    host.on_problem = [&](const std::string&) { ++problems; };
    host.attach(&simulation);

    struct Row {
        double load_us = 0, reinstall_us = 0, frame_us = 0;
    };
    std::map<std::string, Row> rows;
    const double all0 = panel::thread_cpu_seconds();
    for (const auto& name : names) {
        const double t0 = panel::thread_cpu_seconds();
        try {
            host.load(name);
            rows[name].load_us = (panel::thread_cpu_seconds() - t0) * 1e6;
        } catch (const HostError& e) {
            std::printf("not loaded: %s\n", e.what());
        }
    }
    double load_all_ms = (panel::thread_cpu_seconds() - all0) * 1e3;

    for (const auto& g : host.gauges()) {
        std::vector<double> times(20);
        for (auto& t : times)
            t = panel::cpu_ms([&] {
                    host.kill(*g);
                    host.install(*g);
                }) * 1e3;
        rows[g->name].reinstall_us = panel::median(times);
    }

    double panel_us = frame_us(host, frames);
    for (const auto& g : host.gauges()) host.kill(*g);
    double simulation_us = frame_us(host, frames);
    for (const auto& g : host.gauges()) {
        host.install(*g);
        rows[g->name].frame_us = frame_us(host, std::max(1, frames / 4)) - simulation_us;
        host.kill(*g);
    }

    std::printf("%-44s %12s %12s %12s\n", "module", "load us", "reinstall us", "frame us");
    for (const auto& [name, row] : rows)
        std::printf("%-44s %12.1f %12.1f %12.2f\n", name.c_str(), row.load_us, row.reinstall_us, row.frame_us);
    std::printf("\nmodules loaded and installed:            %zu of %zu, %.2f ms\n", host.gauges().size(),
                names.size(), load_all_ms);
    std::printf("frame, every gauge and the simulation:   %.1f us (median of %d)\n", panel_us, frames);
    std::printf("frame, the simulation alone:             %.1f us\n", simulation_us);
    std::printf("gauges' share of the frame:              %.1f us (%.0f%%)\n", panel_us - simulation_us,
                100 * (panel_us - simulation_us) / panel_us);
    std::printf("frame budget at 18 frames a second:      %.2f%% used\n", panel_us / (1e6 * Host::frame_seconds) * 100);
    if (problems) std::printf("problems reported by the host:           %d\n", problems);

    auto slowest = std::max_element(rows.begin(), rows.end(),
                                    [](const auto& a, const auto& b) { return a.second.reinstall_us < b.second.reinstall_us; });
    std::printf("\n%-58s %-12s %s\n", "what", "figure", "goal");
    std::printf("%-58s %-12s %s\n", "load and install of the panel's modules", (std::to_string(int(load_all_ms + 0.5)) + " ms").c_str(),
                "<= 50 ms");
    {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f us", simulation_us);
        std::printf("%-58s %-12s %s\n", "the simulation alone, a frame (ten steps of 1/180 s)", figure, "<= 50 us");
    }
    if (slowest != rows.end()) {
        const std::string what = "slowest kill and install (" + slowest->first + ")";
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f ms", slowest->second.reinstall_us / 1e3);
        std::printf("%-58s %-12s %s\n", what.c_str(), figure, "<= 5 ms");
    }
    host.attach(nullptr);
    return 0;
}
