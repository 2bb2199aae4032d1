// The captain's view as the cockpit draws it: the cockpit itself, headless, with every gauge of
// the panel loaded and the built-in simulation (cruise) running; the view's window drawn again at
// 1024x768 and at 1920x1080 by the cockpit's own window drawing (its picture, its gauges placed as
// panel.cfg places them, stretched to the size). Each size is measured four ways in one run:
//   full     the whole view repainted
//   needles  a typical frame: the simulation paused and four engine needles moving (both
//            engines' RPM and manifold pressure), nothing else changing
//   cruise   the simulation's own frame in steady cruise: every needle and horizon the
//            simulation moves a little each frame (about twenty needles and three horizons)
//   copy     a plain copy of the same framebuffer, the memory-bandwidth limit
// and printed as the median time per frame and its ratio to the copy. The full and the
// incremental canvases must come out the same. First it prints the cockpit's resident memory with
// every window of the panel shown and drawn, and the CPU time of that first drawing, which reads
// the pictures it draws from their modules.
// Arguments: [FRAMES a mode, default 300] [--panel=DIR] [--modules=DIR] [--window=IDENT, default 1]
//            [--png=PREFIX: the last frame of each size saved as PREFIX-WxH.png, to look at]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cockpit.h"
#include "panel.h"

namespace {

std::string option(int argc, char** argv, const std::string& name, const std::string& otherwise) {
    for (int i = 1; i < argc; ++i)
        if (std::string a = argv[i]; a.rfind("--" + name + "=", 0) == 0) return a.substr(name.size() + 3);
    return otherwise;
}

template <class F>
double time_ms(F&& work) {
    return panel::cpu_ms(work);
}

struct Size {
    int width, height;
};

// Tokens of the engine needles the typical frame moves: RPM and manifold pressure, both engines.
constexpr uint32_t moving_needle_tokens[] = {0x088, 0x098, 0x0ab, 0x0bb};

std::vector<uint8_t> copy_destination;

double copy_ms(const host::render::Renderer& r) {
    copy_destination.resize(size_t(r.stride()) * r.height());
    return time_ms([&] {
        std::memcpy(copy_destination.data(), r.pixels(), copy_destination.size());
        asm volatile("" : : "r"(copy_destination.data()) : "memory");  // keep the copy
    });
}

// The share of the canvas in `rects`.
double share(const std::vector<host::render::Rect>& rects, const host::render::Renderer& r) {
    double area = 0;
    for (const auto& rect : rects) area += double(rect.width) * rect.height;
    return area / (double(r.width()) * r.height());
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 && argv[1][0] != '-' ? std::max(5, std::atoi(argv[1])) : 300;
    cockpit::CockpitOptions options;
    options.panel_dir = panel::panel_dir(argc, argv);
    options.modules_dir = panel::modules_dir(argc, argv);
    options.situation = sim::Situation::cruise;
    const uint32_t ident = uint32_t(std::stoul(option(argc, argv, "window", "1")));
    const std::string png = option(argc, argv, "png", "");

    try {
        const long before_kb = panel::resident_kb();
        cockpit::Cockpit c(options, [](const std::string& m) { std::fprintf(stderr, "view_bench: %s\n", m.c_str()); });

        // [SECTION] The cockpit's resident memory, every window shown and drawn
        for (const auto& w : c.config().windows)
            if (!c.window_visible(w.ident)) c.toggle_window(w.ident);
        // The first drawing reads every picture drawn from its module.
        const double first_ms = panel::cpu_ms([&] {
            c.tick();
            c.draw();
        });
        for (int i = 1; i < 20; ++i) {
            c.tick();
            c.draw();
        }
        const long cockpit_kb = panel::resident_kb();
        std::printf("cockpit, %zu gauges loaded, %zu windows shown and drawn: resident %.1f MB (goal <= 100 MB headless; "
                    "%.1f MB before it started): %.1f MB its own, %.1f MB of mapped files; the first drawing of them all %.1f ms\n\n",
                    c.host().gauges().size(), c.config().windows.size(), cockpit_kb / 1024.0, before_kb / 1024.0,
                    panel::resident_kb_of("RssAnon") / 1024.0, panel::resident_kb_of("RssFile") / 1024.0, first_ms);

        const cockpit::PanelWindow* view = c.config().window_with_ident(ident);
        if (!view) {
            std::fprintf(stderr, "view_bench: the panel has no window with ident %u\n", ident);
            return 1;
        }
        auto gauges = cockpit::window_gauges(c.config(), *view, c.host(), [](const std::string&) {});

        std::printf("%s (window %u, %zu gauges), %d frames a mode\n", view->title.c_str(), ident, gauges.size(), frames);
        std::printf("%-10s %-8s %10s %14s %-6s %s\n", "size", "mode", "median ms", "ratio to copy", "goal", "view repainted");
        for (Size size : {Size{1024, 768}, Size{1920, 1080}}) {
            // One renderer repaints everything each frame, the other only what changed.
            host::render::Renderer full(size.width, size.height), incremental(size.width, size.height);
            for (host::render::Renderer* r : {&full, &incremental}) {
                cockpit::draw_window_on(*r, *view, options.panel_dir, gauges, double(size.width) / view->width,
                                        double(size.height) / view->height);
                r->redraw();
            }
            struct Mode {
                const char* name;
                const char* goal;
                std::vector<double> ms;
                double repainted = 0;
            } modes[] = {{"full", "<= 3", {}, 1}, {"needles", "<= 0.5", {}, 0}, {"cruise", "<= 0.5", {}, 0}, {"copy", "", {}, 0}};
            auto incremental_frame = [&](Mode& mode) {
                const std::vector<host::render::Rect>* repainted = nullptr;
                mode.ms.push_back(time_ms([&] { repainted = &incremental.draw_frame(); }));
                mode.repainted += share(*repainted, incremental) / frames;
            };
            // The simulation's own frames: full, cruise and copy take turns.
            for (int i = 0; i < frames; ++i) {
                c.tick();
                modes[0].ms.push_back(time_ms([&] { full.redraw(); }));
                incremental_frame(modes[2]);
                modes[3].ms.push_back(copy_ms(full));
            }
            // The simulation paused and settled; then only the held engine tokens change.
            c.simulation().set_paused(true);
            for (int i = 0; i < 40; ++i) c.tick();
            incremental.draw_frame();
            host::TokenStore& tokens = c.host().tokens();
            std::vector<double> base;
            for (uint32_t id : moving_needle_tokens) base.push_back(tokens.number(id)), tokens.hold(id);
            for (int i = 0; i < frames; ++i) {
                for (size_t k = 0; k < base.size(); ++k)
                    tokens.set(moving_needle_tokens[k], base[k] * (1 + 0.05 * std::sin(i * 0.1 + double(k))));
                c.tick();
                incremental_frame(modes[1]);
            }
            for (uint32_t id : moving_needle_tokens) tokens.release(id);
            c.simulation().set_paused(false);

            full.redraw();
            if (std::memcmp(full.pixels(), incremental.pixels(), size_t(full.stride()) * size.height) != 0) {
                std::fprintf(stderr, "view_bench: full and incremental canvases differ at %dx%d\n", size.width, size.height);
                return 1;
            }
            if (!png.empty()) full.write_png(png + "-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
            const double copy = panel::median(modes[3].ms);
            const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
            for (const Mode& m : modes) {
                std::printf("%-10s %-8s %10.3f %14.2f %-6s", name.c_str(), m.name, panel::median(m.ms), panel::median(m.ms) / copy, m.goal);
                std::printf(&m == &modes[3] ? "\n" : " %5.1f%%\n", 100 * m.repainted);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "view_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
