#include "cockpit.h"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "drawing_math.h"
#include "pictures.h"

namespace cockpit {

using host::HostError;

namespace {

// The window-toggle events: 0x10173 + k toggles the window whose ident is k + 1.
constexpr uint32_t FIRST_WINDOW_EVENT = 0x10173, LAST_WINDOW_EVENT = 0x10178;
constexpr uint32_t PANEL_LIGHTS_TOKEN = 0x0a;  // non-zero: the panel lights, and their flood lamps, are on

std::shared_ptr<const host::Picture> read_picture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto picture = in ? host::decode_bmp(bytes.data(), bytes.size(), error) : nullptr;
    if (!picture) throw ConfigError(file.string() + ": " + (error.empty() ? "cannot be read" : error));
    return picture;
}

// A screen offset from a gauge's origin in the gauge's own pixels; however far the mouse lies,
// within what an int holds.
int gauge_pixel(double screen_offset, double scale) { return int(std::floor(host::limit_offset(screen_offset / scale))); }

}  // namespace

// [SECTION] Windows and the screen

std::vector<WindowGauge> window_gauges(const PanelConfig& config, const PanelWindow& w, host::Host& host,
                                       const std::function<void(const std::string&)>& report) {
    std::vector<WindowGauge> gauges;
    for (const GaugePlacement& p : w.gauges) {
        host::Gauge* g = host.find(p.name);
        if (!g) continue;  // not loaded: reported when it failed
        if (g->root_size.x <= 0 || g->root_size.y <= 0) {
            report(config.file.string() + ":" + std::to_string(p.line) + ": gauge '" + p.name +
                   "' has no root picture to size it by");
            continue;
        }
        double sx = p.width / g->root_size.x;
        double sy = p.height ? *p.height / g->root_size.y : sx;
        std::erase_if(gauges, [&](const WindowGauge& q) { return q.gauge == g; });  // the later placement holds
        gauges.push_back({g, p.x, p.y, sx, sy});
    }
    return gauges;
}

void draw_window_on(host::render::Renderer& renderer, const PanelWindow& w, const std::filesystem::path& panel_dir,
                    const std::vector<WindowGauge>& gauges, double zoom_x, double zoom_y) {
    renderer.set_background_picture(read_picture(panel_dir / w.picture));
    for (const WindowGauge& g : gauges)
        renderer.place(*g.gauge, g.x * zoom_x, g.y * zoom_y, g.scale_x * zoom_x, g.scale_y * zoom_y);
}

struct Cockpit::Window {
    const PanelWindow& cfg;
    host::render::Renderer renderer;
    std::vector<WindowGauge> gauges;  // in drawing order
    bool visible;

    Window(const PanelWindow& c) : cfg(c), renderer(c.width, c.height), visible(c.visible) {}
    bool contains(int x, int y) const { return x >= cfg.x && y >= cfg.y && x < cfg.x + cfg.width && y < cfg.y + cfg.height; }
};

struct Cockpit::Screen {
    cairo_surface_t* canvas;
    cairo_t* cr;
    cairo_region_t* damage;  // shown or hidden windows since the last draw
    std::vector<Rect> repainted;

    Screen(int w, int h)
        : canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr(cairo_create(canvas)), damage(cairo_region_create()) {
        cairo_rectangle_int_t all{0, 0, w, h};
        cairo_region_union_rectangle(damage, &all);
    }
    ~Screen() {
        cairo_region_destroy(damage);
        cairo_destroy(cr);
        cairo_surface_destroy(canvas);
    }
    void add(int x, int y, int w, int h) {
        cairo_rectangle_int_t r{x, y, w, h};
        cairo_region_union_rectangle(damage, &r);
    }
};

void Cockpit::damage_window(const Window& w) { screen_->add(w.cfg.x, w.cfg.y, w.cfg.width, w.cfg.height); }

// [SECTION] Setting up

Cockpit::Cockpit(const CockpitOptions& options, std::function<void(const std::string&)> report)
    : config_(read_panel_config(options.panel_dir / "panel.cfg")),
      simulation_(std::make_unique<sim::Simulation>(options.situation)),
      host_(options.modules_dir),
      trace_(options.trace ? *options.trace : null_out_),
      report_(std::move(report)),
      light_(options.light) {
    platform_ = std::make_unique<host::PlatformLink>(host_, trace_);
    platform_->set_audio(options.audio);
    host_.on_problem = [this](const std::string& m) { this->report(m); };
    host_.on_mouse = [this](const host::Gauge& g, const host::MouseArea& a, bool r) { trace_.mouse(g.name, a.index, r); };
    host_.on_window = [this](const host::Gauge& g, uint32_t n) {
        trace_.window(g.name, n);
        toggle_window(n);
    };
    host_.events().subscribe([this](const host::SimEvent& e) {
        trace_.event(e);
        if (e.id >= FIRST_WINDOW_EVENT && e.id <= LAST_WINDOW_EVENT) toggle_window(e.id - FIRST_WINDOW_EVENT + 1);
    });
    host_.attach(simulation_.get());  // the aircraft is there before the gauges' first look

    // Every gauge once, in the order the panel first names them.
    std::set<std::string> tried;
    for (const PanelWindow& w : config_.windows)
        for (const GaugePlacement& p : w.gauges) {
            if (!tried.insert(p.name).second) continue;
            try {
                host_.load(p.name);
            } catch (const HostError& e) {
                this->report(config_.file.string() + ":" + std::to_string(p.line) + ": " + e.what() +
                             "; the panel runs without it");
            }
        }

    screen_ = std::make_unique<Screen>(width(), height());
    for (const PanelWindow& cfg : config_.windows) {
        auto w = std::make_unique<Window>(cfg);
        w->renderer.set_cabin_light(light_);
        w->gauges = window_gauges(config_, cfg, host_, [this](const std::string& m) { this->report(m); });
        draw_window_on(w->renderer, cfg, options.panel_dir, w->gauges);
        windows_.push_back(std::move(w));
    }
}

Cockpit::~Cockpit() {
    windows_.clear();  // renderers let go of the gauges before the host unloads them
    host_.unload_all();  // while the trace and the report still hear what the gauges do as they end
}

void Cockpit::report(const std::string& message) {
    ++problems_;
    if (report_) report_(message);
}

// [SECTION] The frame loop

void Cockpit::tick() {
    if (held_.gauge && held_.repeats) host_.click(*held_.gauge, held_.x, held_.y);
    host_.frame();
    // The panel's flood lamps burn while the panel lights are on; unchanged, this costs nothing.
    const bool flood = host_.tokens().number(PANEL_LIGHTS_TOKEN) != 0.0;
    for (const auto& w : windows_) w->renderer.set_panel_flood(flood);
}

const std::vector<Rect>& Cockpit::draw() {
    Screen& s = *screen_;
    for (const auto& w : windows_) {
        if (!w->visible) continue;
        for (const Rect& r : w->renderer.draw_frame()) s.add(w->cfg.x + r.x, w->cfg.y + r.y, r.width, r.height);
    }
    s.repainted.clear();
    if (cairo_region_is_empty(s.damage)) return s.repainted;
    cairo_save(s.cr);
    for (int i = 0, n = cairo_region_num_rectangles(s.damage); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(s.damage, i, &r);
        cairo_rectangle(s.cr, r.x, r.y, r.width, r.height);
        s.repainted.push_back(Rect{r.x, r.y, r.width, r.height});
    }
    cairo_clip(s.cr);
    cairo_set_source_rgb(s.cr, 0, 0, 0);  // where no window lies
    cairo_paint(s.cr);
    for (const auto& w : windows_) {
        if (!w->visible) continue;
        const host::render::Renderer& r = w->renderer;
        cairo_surface_t* canvas = cairo_image_surface_create_for_data(const_cast<uint8_t*>(r.pixels()), CAIRO_FORMAT_ARGB32,
                                                                      r.width(), r.height(), r.stride());
        cairo_set_source_surface(s.cr, canvas, w->cfg.x, w->cfg.y);
        cairo_paint(s.cr);
        cairo_surface_destroy(canvas);
    }
    cairo_restore(s.cr);
    cairo_surface_flush(s.canvas);
    cairo_region_destroy(s.damage);
    s.damage = cairo_region_create();
    return s.repainted;
}

// [SECTION] The screen

const uint8_t* Cockpit::pixels() const { return cairo_image_surface_get_data(screen_->canvas); }
int Cockpit::stride() const { return cairo_image_surface_get_stride(screen_->canvas); }

uint32_t Cockpit::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return reinterpret_cast<const uint32_t*>(pixels() + size_t(y) * stride())[x];
}

void Cockpit::write_png(const std::filesystem::path& file, std::optional<uint32_t> ident) {
    if (ident) {
        for (const auto& w : windows_)
            if (w->cfg.ident == *ident) {
                w->renderer.draw_frame();
                return w->renderer.write_png(file);
            }
        throw HostError("the panel has no window with ident " + std::to_string(*ident));
    }
    draw();
    cairo_status_t status = cairo_surface_write_to_png(screen_->canvas, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw HostError("cannot write PNG " + file.string() + ": " + cairo_status_to_string(status));
}

void Cockpit::set_cabin_light(host::render::CabinLight light) {
    light_ = light;
    for (const auto& w : windows_) w->renderer.set_cabin_light(light);
}

// [SECTION] Windows

void Cockpit::toggle_window(uint32_t ident) {
    for (const auto& w : windows_)
        if (w->cfg.ident == ident) {
            w->visible = !w->visible;
            damage_window(*w);
        }
}

bool Cockpit::window_visible(uint32_t ident) const {
    for (const auto& w : windows_)
        if (w->cfg.ident == ident) return w->visible;
    return false;
}

// [SECTION] Mouse

// The topmost shown window under the point takes it; in it, the topmost gauge with an area
// there, or failing that the topmost with a tooltip there.
Cockpit::Hit Cockpit::hit(int x, int y) const {
    for (auto w = windows_.rbegin(); w != windows_.rend(); ++w) {
        if (!(*w)->visible || !(*w)->contains(x, y)) continue;
        Hit tooltip_only;
        for (auto p = (*w)->gauges.rbegin(); p != (*w)->gauges.rend(); ++p) {
            Hit h;
            h.gauge = p->gauge;
            h.origin_x = (*w)->cfg.x + p->x, h.origin_y = (*w)->cfg.y + p->y;
            h.scale_x = p->scale_x, h.scale_y = p->scale_y;
            h.x = gauge_pixel(x - h.origin_x, h.scale_x);
            h.y = gauge_pixel(y - h.origin_y, h.scale_y);
            h.mouse = host_.hit(*p->gauge, h.x, h.y);
            if (h.mouse.area) return h;
            if (h.mouse.help_id && !tooltip_only.gauge) tooltip_only = h;
        }
        return tooltip_only;
    }
    return Hit{};
}

Pointing Cockpit::pointing(int x, int y) const {
    Hit h = hit(x, y);
    return Pointing{h.mouse.cursor, h.mouse.help_id, h.gauge};
}

void Cockpit::press(int x, int y) {
    release();
    Hit h = hit(x, y);
    if (!h.mouse.area) return;
    uint32_t flags = h.mouse.area->rect->mouse_flags;
    host_.click(*h.gauge, h.x, h.y);
    if (!(flags & (MOUSE_DOWN_REPEAT | MOUSE_LEFTDRAG))) return;
    held_ = Held{h.gauge, h.x, h.y, h.origin_x, h.origin_y, h.scale_x, h.scale_y,
                 (flags & MOUSE_DOWN_REPEAT) != 0, (flags & MOUSE_LEFTDRAG) != 0};
}

void Cockpit::move(int x, int y) {
    if (!held_.gauge || !held_.drags) return;
    int gx = gauge_pixel(x - held_.origin_x, held_.scale_x);
    int gy = gauge_pixel(y - held_.origin_y, held_.scale_y);
    host_.drag(*held_.gauge, held_.x, held_.y, gx, gy);
}

void Cockpit::release() { held_ = Held{}; }

}  // namespace cockpit
