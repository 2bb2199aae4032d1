// A panel-sized scene with every element kind, drawn three ways in one run:
//   full         the whole canvas repainted
//   incremental  typical motion: 8 needles (half through calibration tables) and 2 strings change
//   copy         a plain copy of the same framebuffer, the memory-bandwidth limit
// Prints the median time per frame of each and its ratio to the copy.
// Arguments: [FRAMES a mode, default 200] [PNG file to save the last frame in, to look at]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <memory>
#include <vector>

#include "drawing_math.h"
#include "renderer.h"

using namespace host;

namespace {

constexpr int canvas_width = 1600, canvas_height = 1000;
constexpr int faces_across = 5, faces_down = 3, face_size = 250;  // instruments left, drums and horizons right
constexpr int needles_per_face = 3;

using Paint = uint32_t (*)(int x, int y, int w, int h);

std::shared_ptr<const Picture> picture(int w, int h, Paint paint) {
    auto p = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p->set_pixel(x, y, paint(x, y, w, h));
    return p;
}

uint32_t disc(int x, int y, int w, int h) {  // a dial with transparent corners
    double dx = x - w / 2.0, dy = y - h / 2.0, r = std::hypot(dx, dy);
    if (r > w / 2.0) return 0;
    return r > w / 2.0 - 6 ? 0x808080 : (int(std::atan2(dy, dx) * 30 / M_PI) % 2 ? 0x202020 : 0x262626);
}
uint32_t window_disc(int x, int y, int w, int h) {  // (1, 1, 1) inside, a bar drawn over, black outside
    double r = std::hypot(x - w / 2.0, y - h / 2.0);
    if (r > w / 2.0) return 0;
    return std::abs(y - h / 2) < 2 && std::abs(x - w / 2) < w / 4 ? 0xFFA000 : 0x010101;
}
uint32_t window_slot(int x, int, int w, int) { return std::abs(x - w / 2) < 2 ? 0xFFFFFF : 0x010101; }

// A gauge of element records made in memory, its elements in drawing order.
struct Scene {
    Gauge gauge;
    std::vector<std::unique_ptr<uint8_t[]>> records;
    std::vector<NONLINEARITY> table{{{200, 0}, 0, 0}, {{0, 200}, 50, 0}, {{-200, 0}, 100, 0}, {{0, -200}, 150, 0}};

    template <class Record>
    Record& add(uint32_t type, int x, int y, uint32_t flags, std::vector<std::shared_ptr<const Picture>> pictures) {
        records.emplace_back(new uint8_t[sizeof(Record)]());
        auto& r = *reinterpret_cast<Record*>(records.back().get());
        r.header.element_type = type;
        r.header.position = {x, y};
        r.header.image_flags = flags;
        auto s = std::make_unique<ElementState>();
        s->element = &r.header;
        s->index = int(gauge.elements.size());
        s->pictures = std::move(pictures);
        gauge.elements.push_back(std::move(s));
        return r;
    }
    ElementState& last() { return *gauge.elements.back(); }
};

struct Counts {
    int needles = 0, strings = 0, moving = 0, sprites = 0, sliders = 0, icons = 0, statics = 0;
};

void build(Scene& scene, Counts& n, std::vector<ElementState*>& needles, std::vector<ElementState*>& strings) {
    auto panel = picture(canvas_width, canvas_height, [](int x, int y, int, int) -> uint32_t { return 0x30383c + ((x ^ y) & 7); });
    auto face = picture(face_size, face_size, disc);
    auto needle = picture(110, 8, [](int x, int y, int, int) -> uint32_t { return y == 0 || y == 7 ? 0 : x > 95 ? 0xFF3030 : 0xF0F0F0; });
    auto lamp = picture(24, 24, [](int x, int y, int, int) -> uint32_t { return std::hypot(x - 12, y - 12) < 11 ? 0x30D030 : 0; });
    auto lever = picture(30, 16, [](int, int, int, int) -> uint32_t { return 0xC09030; });
    auto drum = picture(60, 600, [](int, int y, int, int) -> uint32_t { return y % 60 < 30 ? 0xE0E0E0 : 0x101010; });
    auto drum_window = picture(60, 60, window_slot);
    auto horizon = picture(256, 256, [](int, int y, int, int) -> uint32_t { return y < 128 ? 0x3070E0 : 0x805020; });
    auto horizon_mask = picture(220, 220, window_disc);

    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, 0, {panel});
    scene.gauge.root_size = {canvas_width, canvas_height};
    ++n.statics;
    for (int fy = 0; fy < faces_down; ++fy)
        for (int fx = 0; fx < faces_across; ++fx) {
            int x = 20 + fx * 262, y = 20 + fy * 320;
            scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, x, y, IMAGE_USE_TRANSPARENCY, {face});
            ++n.statics;
            for (int k = 0; k < needles_per_face; ++k) {
                auto& e = scene.add<ELEMENT_NEEDLE>(ELEMENT_TYPE_NEEDLE, x + face_size / 2, y + face_size / 2, IMAGE_USE_TRANSPARENCY, {needle});
                e.header.ofs = {10, 4};
                if (k == 0) e.nonlinearity = scene.table.data(), e.nonlinearity_table_size = uint32_t(scene.table.size());
                scene.last().angle = 40.0 * k + fx * 7;
                needles.push_back(&scene.last());
                ++n.needles;
            }
            scene.add<ELEMENT_ICON>(ELEMENT_TYPE_ICON, x + 200, y + 20, IMAGE_USE_TRANSPARENCY, {lamp}).picture_count = 1;
            scene.last().picture = 0;
            ++n.icons;
            if ((fx + fy) % 2 == 0) {
                scene.add<ELEMENT_SLIDER>(ELEMENT_TYPE_SLIDER, x + 10, y + 260, 0, {lever});
                scene.last().dx = 5.0 * fx;
                ++n.sliders;
            }
        }
    for (int i = 0; i < 2; ++i) {
        const int top = 30 + 480 * i;
        scene.add<ELEMENT_MOVING_IMAGE>(ELEMENT_TYPE_MOVING_IMAGE, 1430, top, IMAGE_USE_TRANSPARENCY, {drum, drum_window});
        scene.last().dy = -100.0 * (i + 1);
        ++n.moving;
        auto& sp = scene.add<ELEMENT_SPRITE>(ELEMENT_TYPE_SPRITE, 1350, top + 100, IMAGE_USE_TRANSPARENCY, {horizon, horizon_mask});
        sp.header.ofs = {1460, top + 210};
        sp.texture_scale_x = sp.texture_scale_y = 0.45f;
        scene.last().turn = -10.0 * (i + 1);
        scene.last().dy = 8.0 * i;
        ++n.sprites;
    }
    for (int i = 0; i < 10; ++i) {
        auto& str = scene.add<ELEMENT_STRING>(ELEMENT_TYPE_STRING, 30 + 150 * i, 960, 0, {});
        str.box = {90, 24};
        str.fg_color = 0x0094ADAD;
        str.bg_color = 0x00080808;
        str.hilite_color = 0x000000FF;
        std::strcpy(str.font_name, i % 2 ? "Arial" : "Courier New");
        str.font_weight = 400;
        str.draw_text_flags = 0x25;
        str.char_count = 6;
        scene.last().text.assign(16, '\0');
        std::snprintf(scene.last().text.data(), 16, "%d", 1000 + 17 * i);
        strings.push_back(&scene.last());
        ++n.strings;
    }
}

double median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

template <class F>
double time_ms(F&& work) {  // this thread's CPU time: the wall clock also counts waiting for a core
    timespec t0{}, t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    return (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 200;
    Scene scene;
    Counts n;
    std::vector<ElementState*> needles, strings;
    build(scene, n, needles, strings);

    // One renderer repaints everything each frame, the other only what changed.
    render::Renderer full(canvas_width, canvas_height), incremental(canvas_width, canvas_height);
    for (render::Renderer* r : {&full, &incremental}) {
        r->set_background(0x000000);
        r->place(scene.gauge, 0, 0, 1);
        r->redraw();
    }

    // Typical motion: 8 needles turn a little (those that read through a table go through it)
    // and 2 strings count.
    auto move = [&](int frame) {
        const int motion = frame / 50;  // now and then other needles take their turn
        for (int k = 0; k < 8; ++k) {
            ElementState& s = *needles[size_t((k * 7 + motion) % needles.size())];
            auto& e = *reinterpret_cast<ELEMENT_NEEDLE*>(s.element);
            s.reading = 75 + 40 * std::sin(frame * 0.05 + k);
            s.angle = e.nonlinearity ? needle_target(s.reading, {e.nonlinearity, e.nonlinearity_table_size}) : s.reading * 2;
        }
        for (int k = 0; k < 2; ++k) std::snprintf(strings[size_t(k * 5)]->text.data(), 16, "%d", 2000 + frame);
    };

    // The modes take turns in rounds of a few frames each: a busy machine slows them alike,
    // while each mode still runs with its own data in the caches, as it would alone.
    constexpr int round = 10;
    std::vector<uint8_t> destination(size_t(full.stride()) * canvas_height);
    std::vector<double> full_ms, incremental_ms, copy_ms;
    for (int start = 0; start < frames; start += round) {
        for (int i = start; i < start + round; ++i) {
            move(i);
            full_ms.push_back(time_ms([&] { full.redraw(); }));
        }
        for (int i = start; i < start + round; ++i) {
            move(i);
            incremental_ms.push_back(time_ms([&] { incremental.draw_frame(); }));
        }
        for (int i = start; i < start + round; ++i)
            copy_ms.push_back(time_ms([&] {
                std::memcpy(destination.data(), full.pixels(), destination.size());
                asm volatile("" : : "r"(destination.data()) : "memory");  // keep the copy
            }));
    }
    if (std::memcmp(full.pixels(), incremental.pixels(), destination.size()) != 0) {
        std::fprintf(stderr, "render_bench: full and incremental canvases differ\n");
        return 1;
    }
    if (argc > 2) full.write_png(argv[2]);
    const double full_median = median(full_ms), incremental_median = median(incremental_ms), copy = median(copy_ms);

    std::printf("scene %dx%d: %d needles (%d through tables), %d strings, %d moving images, %d sprites, %d sliders, "
                "%d icons, %d static images; %d frames a mode\n",
                canvas_width, canvas_height, n.needles, faces_across * faces_down, n.strings, n.moving, n.sprites,
                n.sliders, n.icons, n.statics, frames);
    std::printf("%-12s %10s %14s %s\n", "mode", "median ms", "ratio to copy", "goal");
    std::printf("%-12s %10.3f %14.2f %s\n", "full", full_median, full_median / copy, "<= 4");
    std::printf("%-12s %10.3f %14.2f %s\n", "incremental", incremental_median, incremental_median / copy, "<= 0.5");
    std::printf("%-12s %10.3f %14.2f\n", "copy", copy, 1.0);
    return 0;
}
