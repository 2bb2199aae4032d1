#include "cockpit.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "drawing_math.h"
#include "pictures.h"
#include "pilot.h"
#include "tooltips.h"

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
    const std::filesystem::path own = panel_dir / w.picture;
    const std::filesystem::path large = panel_dir / (own.stem().string() + "@2x" + own.extension().string());
    const bool use_large = std::max(zoom_x, zoom_y) > 1 && std::filesystem::is_regular_file(large);
    renderer.set_background_picture(read_picture(use_large ? large : own));
    for (const WindowGauge& g : gauges)
        renderer.place(*g.gauge, g.x * zoom_x, g.y * zoom_y, g.scale_x * zoom_x, g.scale_y * zoom_y);
}

struct Cockpit::Window {
    const PanelWindow& cfg;
    // Its drawing at its size on the real screen, `width` x `height`: made when the window is to be
    // drawn, let go of while nobody sees it (it holds several pictures of the window's size).
    std::unique_ptr<host::render::Renderer> renderer;
    int width = 0, height = 0;
    std::vector<WindowGauge> gauges;  // in drawing order
    bool visible;
    bool popup;  // a close-up: smaller than the screen, with a title bar
    int x, y;    // its picture's top left on the screen
    // Other front ends' drawings of it, by scale; a drawing of the screen's size uses `renderer`
    // and has none of its own (made when first needed, dropped when the screen changes size).
    struct Watched {
        double scale;
        int width, height;
        int watchers = 0;
        std::unique_ptr<host::render::Renderer> renderer;
    };
    std::vector<Watched> watched;
    bool on_screen_size(const Watched& v) const { return v.width == width && v.height == height; }

    Window(const PanelWindow& c, int screen_width, int screen_height)
        : cfg(c), visible(c.visible),
          popup(c.x > 0 || c.y > 0 || c.width < screen_width || c.height < screen_height), x(c.x), y(c.y) {}
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + cfg.width && py < y + cfg.height; }
    // The title bar above the picture, and its close box at the right.
    Rect title_bar() const { return popup ? Rect{x, y - title_bar_height, cfg.width, title_bar_height} : Rect{}; }
    Rect close_box() const {
        const int side = title_bar_height - 6;
        return popup ? Rect{x + cfg.width - side - 3, y - title_bar_height + 3, side, side} : Rect{};
    }
    Rect frame() const { return popup ? Rect{x, y - title_bar_height, cfg.width, cfg.height + title_bar_height} : Rect{x, y, cfg.width, cfg.height}; }
    const PanelButton* button_at(int px, int py) const {
        for (const PanelButton& b : cfg.buttons)
            if (px >= x + b.x && py >= y + b.y && px < x + b.x + b.width && py < y + b.y + b.height) return &b;
        return nullptr;
    }
};

namespace {

bool inside(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height; }

}  // namespace

struct Cockpit::Screen {
    cairo_surface_t* canvas;
    cairo_t* cr;
    cairo_region_t* damage;  // shown or hidden windows since the last draw
    std::vector<Rect> repainted;

    Screen(int w, int h, uint8_t* pixels, int stride)
        : canvas(pixels ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, w, h, stride)
                        : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
          cr(cairo_create(canvas)), damage(cairo_region_create()) {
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

void Cockpit::damage_window(const Window& w) {
    Rect f = w.frame();
    const int outline = w.popup ? 1 : 0;  // a pop-up's frame is drawn just outside it
    const Rect r = on_screen(Rect{f.x - outline, f.y - outline, f.width + 2 * outline, f.height + 2 * outline});
    screen_->add(r.x, r.y, r.width, r.height);
}

// [SECTION] panel.cfg's screen on the real one

Rect Cockpit::on_screen(const Rect& r) const {
    if (r.width <= 0 || r.height <= 0) return Rect{};
    const int left = int(std::floor(offset_x_ + r.x * zoom_)), top = int(std::floor(offset_y_ + r.y * zoom_));
    const int right = int(std::ceil(offset_x_ + (r.x + r.width) * zoom_)), bottom = int(std::ceil(offset_y_ + (r.y + r.height) * zoom_));
    return Rect{left, top, right - left, bottom - top};
}

int Cockpit::panel_x(int x) const { return int(std::floor(host::limit_offset((x - offset_x_) / zoom_))); }
int Cockpit::panel_y(int y) const { return int(std::floor(host::limit_offset((y - offset_y_) / zoom_))); }

Rect Cockpit::screen_place(const Window& w) const {
    return Rect{int(std::lround(offset_x_ + w.x * zoom_)), int(std::lround(offset_y_ + w.y * zoom_)), w.width, w.height};
}

void Cockpit::lay_out(Window& w) {
    w.width = std::max(1, int(std::lround(w.cfg.width * zoom_)));
    w.height = std::max(1, int(std::lround(w.cfg.height * zoom_)));
    w.renderer.reset();  // made again at the new size when next drawn
    for (Window::Watched& v : w.watched) v.renderer.reset();  // it may match the new size, or no longer
}

host::render::Renderer& Cockpit::drawing(Window& w) const {
    if (!w.renderer) w.renderer = make_renderer(w, w.width, w.height);
    return *w.renderer;
}

std::unique_ptr<host::render::Renderer> Cockpit::make_renderer(const Window& w, int width, int height) const {
    auto r = std::make_unique<host::render::Renderer>(width, height);
    r->set_cabin_light(light_);
    r->set_panel_flood(flood_);
    draw_window_on(*r, w.cfg, panel_dir_, w.gauges, double(width) / w.cfg.width, double(height) / w.cfg.height);
    return r;
}

void Cockpit::repaint(const Rect& r) { screen_->add(r.x, r.y, r.width, r.height); }

void Cockpit::set_screen_size(int width, int height, uint8_t* pixels, int stride) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        throw HostError("screen size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    screen_width_ = width, screen_height_ = height;
    zoom_ = std::min(double(width) / panel_width(), double(height) / panel_height());
    offset_x_ = std::floor((width - panel_width() * zoom_) / 2);
    offset_y_ = std::floor((height - panel_height() * zoom_) / 2);
    screen_ = std::make_unique<Screen>(width, height, pixels, stride);
    for (const auto& w : windows_) lay_out(*w);
}

// [SECTION] Setting up

Cockpit::Cockpit(const CockpitOptions& options, std::function<void(const std::string&)> report)
    : config_(read_panel_config(options.panel_dir / "panel.cfg", true, &panel_problems_)),
      simulation_(std::make_unique<sim::Simulation>(options.situation, options.simulation)),
      host_(options.modules_dir),
      trace_out_(options.trace ? *options.trace : null_out_),
      trace_(trace_out_),
      situation_(options.situation),
      report_(std::move(report)),
      light_(options.light),
      panel_dir_(options.panel_dir) {
    for (const std::string& m : panel_problems_) this->report(m);
    platform_ = std::make_unique<host::PlatformLink>(host_, trace_);
    if (std::string note = platform_->set_audio(options.audio); !note.empty() && report_) report_(note);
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
    if (options.flightgear) flightgear_ = std::make_unique<flightgear::FlightGearSource>(*simulation_, *options.flightgear);
    // The aircraft is there before the gauges' first look.
    host_.attach(flightgear_ ? static_cast<host::DataSource*>(flightgear_.get()) : simulation_.get());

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

    for (const PanelWindow& cfg : config_.windows) {
        auto w = std::make_unique<Window>(cfg, panel_width(), panel_height());
        w->gauges = window_gauges(config_, cfg, host_, [this](const std::string& m) { this->report(m); });
        windows_.push_back(std::move(w));
    }
    set_screen_size(options.screen_width > 0 ? options.screen_width : panel_width(),
                    options.screen_height > 0 ? options.screen_height : panel_height());
    for (const auto& w : windows_)
        if (!w->popup) order_.push_back(w.get());
    for (const auto& w : windows_)
        if (w->popup) {
            order_.push_back(w.get());
            place_window(*w, w->x, w->y);  // its title bar on the screen
        }
    pilot_ = std::make_unique<Pilot>(*this);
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
    pilot_->tick();
    if (message_frames_left_ > 0) --message_frames_left_;
    host_.frame();
    // The panel's flood lamps burn while the panel lights are on; unchanged, this costs nothing.
    flood_ = host_.tokens().number(PANEL_LIGHTS_TOKEN) != 0.0;
    for (const auto& w : windows_) {
        if (w->renderer) w->renderer->set_panel_flood(flood_);
        for (Window::Watched& v : w->watched)
            if (v.renderer) v.renderer->set_panel_flood(flood_);
    }
}

const std::vector<Rect>& Cockpit::draw() {
    Screen& s = *screen_;
    bool let_go = false;
    for (Window* w : order_) {
        bool own = w->visible;
        for (const Window::Watched& v : w->watched) own = own || (v.watchers > 0 && w->on_screen_size(v));
        static const std::vector<Rect> none;
        const std::vector<Rect>& repainted = own ? drawing(*w).draw_frame() : none;
        if (!own && w->renderer) {  // nobody sees it: drawn afresh when somebody does
            w->renderer.reset();
            let_go = true;
        }
        if (w->visible) {
            const Rect at = screen_place(*w);
            for (const Rect& r : repainted) s.add(at.x + r.x, at.y + r.y, r.width, r.height);
            if (on_window_drawn) on_window_drawn(w->cfg.ident, 0, *w->renderer, repainted);
        }
        for (Window::Watched& v : w->watched) {
            if (v.watchers == 0) continue;
            if (w->on_screen_size(v)) {
                if (on_window_drawn) on_window_drawn(w->cfg.ident, v.scale, *w->renderer, repainted);
                continue;
            }
            if (!v.renderer) v.renderer = make_renderer(*w, v.width, v.height);
            const std::vector<Rect>& drawn = v.renderer->draw_frame();
            if (on_window_drawn) on_window_drawn(w->cfg.ident, v.scale, *v.renderer, drawn);
        }
    }
#ifdef __GLIBC__
    // A window's drawing is several pictures of its size: the allocator gives their pages back to
    // the system rather than keeping them for later allocations.
    if (let_go) malloc_trim(0);
#endif
    std::vector<std::string> status = status_lines();
    if (status != shown_status_) {
        Rect r = on_screen(status_area_);
        s.add(r.x, r.y, r.width, r.height);
        shown_status_ = std::move(status);
        status_area_ = status_box();
        r = on_screen(status_area_);
        s.add(r.x, r.y, r.width, r.height);
    }
    s.repainted.clear();
    const cairo_rectangle_int_t screen{0, 0, width(), height()};
    cairo_region_intersect_rectangle(s.damage, &screen);  // pop-ups' frames and the status box stay on it
    if (cairo_region_is_empty(s.damage)) return s.repainted;
    cairo_save(s.cr);
    for (int i = 0, n = cairo_region_num_rectangles(s.damage); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(s.damage, i, &r);
        cairo_rectangle(s.cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(s.cr);
    cairo_set_source_rgb(s.cr, 0, 0, 0);  // where no window lies
    cairo_paint(s.cr);
    for (const Window* w : order_) {
        if (!w->visible) continue;
        const host::render::Renderer& r = *w->renderer;
        cairo_surface_t* canvas = cairo_image_surface_create_for_data(const_cast<uint8_t*>(r.pixels()), CAIRO_FORMAT_ARGB32,
                                                                      r.width(), r.height(), r.stride());
        const Rect at = screen_place(*w);
        cairo_set_source_surface(s.cr, canvas, at.x, at.y);
        cairo_paint(s.cr);
        cairo_surface_destroy(canvas);
        if (w->popup) draw_chrome(*w);
    }
    draw_status();
    cairo_restore(s.cr);
    cairo_surface_flush(s.canvas);
    for (int i = 0, n = cairo_region_num_rectangles(s.damage); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(s.damage, i, &r);
        s.repainted.push_back(Rect{r.x, r.y, r.width, r.height});
    }
    cairo_region_destroy(s.damage);
    s.damage = cairo_region_create();
    return s.repainted;
}

// A pop-up's title bar: its title at the left, the close box at the right, a frame around the
// window so that it stands out from the view beneath.
void Cockpit::draw_chrome(const Window& w) {
    cairo_t* cr = screen_->cr;
    cairo_save(cr);  // drawn in panel pixels
    cairo_translate(cr, offset_x_, offset_y_);
    cairo_scale(cr, zoom_, zoom_);
    const Rect bar = w.title_bar(), box = w.close_box();
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, bar.y, 0, bar.y + bar.height);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.30, 0.34, 0.42);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.16, 0.19, 0.25);
    cairo_rectangle(cr, bar.x, bar.y, bar.width, bar.height);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_rectangle(cr, w.x - 0.5, bar.y - 0.5, w.cfg.width + 1, w.cfg.height + bar.height + 1);
    cairo_set_source_rgb(cr, 0.06, 0.07, 0.09);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    cairo_save(cr);
    cairo_rectangle(cr, bar.x, bar.y, box.x - bar.x - 4, bar.height);
    cairo_clip(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.96);
    cairo_move_to(cr, bar.x + 8, bar.y + bar.height / 2.0 + 4.5);
    cairo_show_text(cr, w.cfg.title.c_str());
    cairo_restore(cr);

    cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.width - 1, box.height - 1);
    cairo_set_source_rgb(cr, 0.62, 0.18, 0.16);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.95, 0.85, 0.83);
    cairo_stroke(cr);
    const double inset = 4.5;
    cairo_move_to(cr, box.x + inset, box.y + inset);
    cairo_line_to(cr, box.x + box.width - inset, box.y + box.height - inset);
    cairo_move_to(cr, box.x + box.width - inset, box.y + inset);
    cairo_line_to(cr, box.x + inset, box.y + box.height - inset);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// [SECTION] What the cockpit says on the screen

void Cockpit::say(const std::string& message) {
    message_ = message;
    message_frames_left_ = message_frames;
    if (on_message) on_message(message);
}

// Pause and a time rate other than the real one stay on the screen while they last; a message
// for a few seconds.
std::vector<std::string> Cockpit::status_lines() const {
    std::vector<std::string> lines;
    const sim::Simulation& sim = *simulation_;
    if (sim.paused()) lines.push_back("PAUSED");
    if (sim.time_scale() != 1.0) {
        char text[48];
        std::snprintf(text, sizeof text, "TIME \u00d7%g", sim.time_scale());
        lines.push_back(text);
    }
    if (std::string said = host_.source() ? host_.source()->status() : ""; !said.empty()) lines.push_back(said);
    if (message_frames_left_ > 0) lines.push_back(message_);
    return lines;
}

namespace {

constexpr double STATUS_LINE = 22, STATUS_PAD = 10;

void status_font(cairo_t* cr) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
}

}  // namespace

// The status box: centred near the bottom of the screen, light lettering on a dark box.
Rect Cockpit::status_box() const {
    if (shown_status_.empty()) return Rect{};
    cairo_t* cr = screen_->cr;
    cairo_save(cr);
    status_font(cr);
    double widest = 0;
    for (const std::string& line : shown_status_) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, line.c_str(), &e);
        widest = std::max(widest, e.x_advance);
    }
    cairo_restore(cr);
    const int w = int(std::ceil(widest + 2 * STATUS_PAD)), h = int(shown_status_.size() * STATUS_LINE + STATUS_PAD);
    return Rect{(panel_width() - w) / 2, panel_height() - h - 24, w, h};
}

void Cockpit::draw_status() {
    if (shown_status_.empty()) return;
    cairo_t* cr = screen_->cr;
    cairo_save(cr);  // drawn in panel pixels
    cairo_translate(cr, offset_x_, offset_y_);
    cairo_scale(cr, zoom_, zoom_);
    status_font(cr);
    const double pad = STATUS_PAD, line_height = STATUS_LINE;
    const int w = status_area_.width, h = status_area_.height;
    cairo_rectangle(cr, status_area_.x, status_area_.y, w, h);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.05, 0.82);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1.0, 0.86, 0.35);
    double y = status_area_.y + pad / 2 + 16;
    for (const std::string& line : shown_status_) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, line.c_str(), &e);
        cairo_move_to(cr, status_area_.x + (w - e.x_advance) / 2, y);
        cairo_show_text(cr, line.c_str());
        y += line_height;
    }
    cairo_restore(cr);
}

// [SECTION] The screen

const uint8_t* Cockpit::pixels() const { return cairo_image_surface_get_data(screen_->canvas); }
int Cockpit::stride() const { return cairo_image_surface_get_stride(screen_->canvas); }

uint32_t Cockpit::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return reinterpret_cast<const uint32_t*>(pixels() + size_t(y) * stride())[x];
}

void Cockpit::write_png(const std::filesystem::path& file, std::optional<uint32_t> ident) {
    if (std::string why = unwritable(file); !why.empty()) throw HostError("cannot write " + file.string() + ": " + why);
    if (ident) {
        Window* w = window_with(*ident);
        if (!w)
            throw HostError("the panel has no window with ident " + std::to_string(*ident) + " (its windows: " + config_.idents() + ")");
        drawing(*w).draw_frame();
        return w->renderer->write_png(file);
    }
    draw();
    cairo_status_t status = cairo_surface_write_to_png(screen_->canvas, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw HostError("cannot write PNG " + file.string() + ": " + cairo_status_to_string(status));
}

std::string unwritable(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return "folder " + folder.string() + " does not exist";
    if (!std::filesystem::is_directory(folder, error)) return folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0) return "folder " + folder.string() + " is not writable";
    if (std::filesystem::is_directory(file, error)) return file.string() + " is a folder";
    return "";
}

void Cockpit::set_cabin_light(host::render::CabinLight light) {
    light_ = light;
    for (const auto& w : windows_) {
        if (w->renderer) w->renderer->set_cabin_light(light);
        for (Window::Watched& v : w->watched)
            if (v.renderer) v.renderer->set_cabin_light(light);
    }
}

// [SECTION] Windows

Cockpit::Window* Cockpit::window_with(uint32_t ident) const {
    for (const auto& w : windows_)
        if (w->cfg.ident == ident) return w.get();
    return nullptr;
}

void Cockpit::show(Window& w, bool visible) {
    if (w.visible == visible) return;
    w.visible = visible;
    damage_window(w);
    if (!visible && moving_.window == &w) moving_ = Moving{};
}

void Cockpit::toggle_window(uint32_t ident) {
    if (Window* w = window_with(ident)) {
        show(*w, !w->visible);
        if (w->visible && w->popup) raise(*w);
    }
}

bool Cockpit::window_visible(uint32_t ident) const {
    const Window* w = window_with(ident);
    return w && w->visible;
}

void Cockpit::take_seat(uint32_t ident) {
    Window* seat = window_with(ident);
    if (!seat) return;
    for (uint32_t other : {captains_view, first_officers_view})
        if (Window* w = window_with(other); w && w != seat) show(*w, false);
    show(*seat, true);
}

std::string Cockpit::view_title() const {
    for (auto w = order_.rbegin(); w != order_.rend(); ++w)
        if ((*w)->visible && !(*w)->popup) return (*w)->cfg.title;
    return "";
}

std::vector<uint32_t> Cockpit::shown_windows() const {
    std::vector<uint32_t> idents;
    for (const Window* w : order_)
        if (w->visible) idents.push_back(w->cfg.ident);
    return idents;
}

std::optional<std::pair<int, int>> Cockpit::window_place(uint32_t ident) const {
    const Window* w = window_with(ident);
    if (!w) return std::nullopt;
    const Rect at = screen_place(*w);
    return std::make_pair(at.x, at.y);
}

void Cockpit::raise(Window& w) {
    if (!w.popup || order_.back() == &w) return;
    std::erase(order_, &w);
    order_.push_back(&w);
    damage_window(w);
}

// Moves a pop-up, keeping its whole title bar on the screen so that it can always be taken again.
void Cockpit::place_window(Window& w, int x, int y) {
    x = std::clamp(x, 0, std::max(0, panel_width() - w.cfg.width));
    y = std::clamp(y, title_bar_height, std::max(title_bar_height, panel_height() - w.cfg.height));
    if (x == w.x && y == w.y) return;
    if (w.visible) damage_window(w);
    w.x = x, w.y = y;
    if (w.visible) damage_window(w);
}

// [SECTION] Mouse

// The topmost shown window whose picture or title bar lies under the point.
Cockpit::Window* Cockpit::window_at(int x, int y) const {
    for (auto w = order_.rbegin(); w != order_.rend(); ++w)
        if ((*w)->visible && inside((*w)->frame(), x, y)) return *w;
    return nullptr;
}

namespace {

// Whether gauge `g` draws anything at gauge pixel (x, y): a picture of a shown element that is
// not transparent there, or a string's box.
bool draws_at(const host::Gauge& g, int x, int y) {
    for (const auto& s : g.elements) {
        if (!s->shown()) continue;
        const ELEMENT_HEADER& e = *s->element;
        int px = e.position.x, py = e.position.y;
        const host::Picture* picture = nullptr;
        bool window_rule = false;  // window and mask pictures: pure black is never drawn
        switch (s->kind()) {
        case ELEMENT_TYPE_STATIC_IMAGE:
            if (!s->pictures.empty()) picture = s->pictures[0].get();
            break;
        case ELEMENT_TYPE_ICON:
            if (s->picture >= 0 && size_t(s->picture) < s->pictures.size()) picture = s->pictures[size_t(s->picture)].get();
            break;
        case ELEMENT_TYPE_SLIDER:
            if (!s->pictures.empty()) picture = s->pictures[0].get();
            px += int(std::floor(host::limit_offset(s->dx))), py += int(std::floor(host::limit_offset(s->dy)));
            break;
        case ELEMENT_TYPE_MOVING_IMAGE:
        case ELEMENT_TYPE_SPRITE:
            if (s->pictures.size() > 1) picture = s->pictures[1].get();
            window_rule = true;
            break;
        case ELEMENT_TYPE_STRING: {
            const PIXPOINT box = reinterpret_cast<const ELEMENT_STRING&>(e).box;
            if (x >= px && y >= py && x < px + box.x && y < py + box.y) return true;
            break;
        }
        default: break;
        }
        if (!picture || x < px || y < py || x >= px + picture->width || y >= py + picture->height) continue;
        const bool black_hidden = window_rule || (e.image_flags & IMAGE_USE_TRANSPARENCY);
        if (!black_hidden || picture->pixel(x - px, y - py) != 0) return true;
    }
    return false;
}

// Squared screen distance from (x, y) to a box.
double distance2(double x, double y, double left, double top, double width, double height) {
    double dx = x < left ? left - x : x > left + width ? x - (left + width) : 0;
    double dy = y < top ? top - y : y > top + height ? y - (top + height) : 0;
    return dx * dx + dy * dy;
}

}  // namespace

// In window `w`, the topmost gauge with an area there, or failing that a small area near it, or
// failing that the topmost gauge with a tooltip or a picture there.
Cockpit::Hit Cockpit::hit(const Window& w, int x, int y) const {
    Hit beneath;
    for (auto p = w.gauges.rbegin(); p != w.gauges.rend(); ++p) {
        Hit h;
        h.gauge = p->gauge;
        h.origin_x = w.x + p->x, h.origin_y = w.y + p->y;
        h.scale_x = p->scale_x, h.scale_y = p->scale_y;
        h.x = gauge_pixel(x - h.origin_x, h.scale_x);
        h.y = gauge_pixel(y - h.origin_y, h.scale_y);
        h.mouse = host_.hit(*p->gauge, h.x, h.y);
        if (h.mouse.area) return h;
        if (!beneath.gauge && (h.mouse.help_id || draws_at(*p->gauge, h.x, h.y))) beneath = h;
    }
    Hit near = near_hit(w, x, y);
    return near.gauge ? near : beneath;
}

// A click area too small to hit at its placement, grown to MIN_CLICK_SIZE about its centre: the
// nearest such area around the point, clicked at the point of its box nearest to the mouse.
Cockpit::Hit Cockpit::near_hit(const Window& w, int x, int y) const {
    Hit best;
    double best_distance = 0;
    for (auto p = w.gauges.rbegin(); p != w.gauges.rend(); ++p) {
        if (!p->gauge->mouse_registered) continue;
        const double ox = w.x + p->x, oy = w.y + p->y;
        for (const host::MouseArea& a : p->gauge->areas) {
            if (a.rect->rect_type != MOUSE_RECT_CHILD || a.width <= 0 || a.height <= 0) continue;
            const double left = ox + a.x * p->scale_x, top = oy + a.y * p->scale_y;
            const double width = a.width * p->scale_x, height = a.height * p->scale_y;
            if (width >= MIN_CLICK_SIZE && height >= MIN_CLICK_SIZE) continue;
            const double grow_x = std::max(0.0, MIN_CLICK_SIZE - width) / 2, grow_y = std::max(0.0, MIN_CLICK_SIZE - height) / 2;
            if (x < left - grow_x || x >= left + width + grow_x || y < top - grow_y || y >= top + height + grow_y) continue;
            const double d = distance2(x + 0.5, y + 0.5, left, top, width, height);
            if (best.gauge && d >= best_distance) continue;
            best = Hit{};
            best.gauge = p->gauge;
            best.origin_x = ox, best.origin_y = oy, best.scale_x = p->scale_x, best.scale_y = p->scale_y;
            best.x = std::clamp(gauge_pixel(x - ox, p->scale_x), a.x, a.x + a.width - 1);
            best.y = std::clamp(gauge_pixel(y - oy, p->scale_y), a.y, a.y + a.height - 1);
            best.mouse = host_.hit(*p->gauge, best.x, best.y);
            best_distance = d;
        }
    }
    return best;
}

Pointing Cockpit::pointing(int screen_x, int screen_y) const {
    const int x = panel_x(screen_x), y = panel_y(screen_y);
    const Window* w = window_at(x, y);
    if (!w) return Pointing{};
    auto chrome = [&](int32_t cursor, Chrome kind, const std::string& window) {
        Pointing p;
        p.cursor = cursor, p.chrome = kind, p.window = window;
        return p;
    };
    if (inside(w->close_box(), x, y)) return chrome(CURSOR_HAND, Chrome::close_box, w->cfg.title);
    if (inside(w->title_bar(), x, y)) return chrome(CURSOR_NONE, Chrome::title_bar, w->cfg.title);
    if (const PanelButton* b = w->button_at(x, y)) {
        const Window* opens = window_with(b->ident);
        return chrome(CURSOR_HAND, Chrome::button, opens ? opens->cfg.title : "");
    }
    Hit h = hit(*w, x, y);
    Pointing p;
    p.cursor = h.mouse.cursor, p.help_id = h.mouse.help_id, p.gauge = h.gauge;
    p.area = h.mouse.area ? h.mouse.area->index : -1;
    p.x = h.x, p.y = h.y;
    return p;
}

std::string Cockpit::tooltip(int x, int y) const {
    Pointing p = pointing(x, y);
    switch (p.chrome) {
    case Chrome::close_box: return "Close " + p.window;
    case Chrome::title_bar: return p.window + ": drag to move";
    case Chrome::button: return p.window.empty() ? "" : "Opens and closes " + p.window;
    case Chrome::none: break;
    }
    if (!p.gauge) return "";
    return tooltip_text(TooltipPlace{p.gauge->name, p.area, p.help_id, p.x, p.y}, host_.tokens());
}

void Cockpit::press(int screen_x, int screen_y) {
    const int x = panel_x(screen_x), y = panel_y(screen_y);
    release();
    Window* w = window_at(x, y);
    if (!w) return;
    raise(*w);
    if (inside(w->close_box(), x, y)) return show(*w, false);
    if (inside(w->title_bar(), x, y)) {
        moving_ = Moving{w, x - w->x, y - w->y};
        return;
    }
    if (const PanelButton* b = w->button_at(x, y)) return toggle_window(b->ident);
    press_gauge(*w, x, y);
}

// Clicks the gauge area of window `w` under screen point (x, y), and holds it if it repeats or drags.
void Cockpit::press_gauge(const Window& w, int x, int y) {
    Hit h = hit(w, x, y);
    if (!h.mouse.area) return;
    uint32_t flags = h.mouse.area->rect->mouse_flags;
    host_.click(*h.gauge, h.x, h.y);
    if (!(flags & (MOUSE_DOWN_REPEAT | MOUSE_LEFTDRAG))) return;
    held_ = Held{h.gauge, h.x, h.y, h.origin_x, h.origin_y, h.scale_x, h.scale_y,
                 (flags & MOUSE_DOWN_REPEAT) != 0, (flags & MOUSE_LEFTDRAG) != 0};
}

void Cockpit::move(int screen_x, int screen_y) {
    const int x = panel_x(screen_x), y = panel_y(screen_y);
    if (moving_.window) return place_window(*moving_.window, x - moving_.grip_x, y - moving_.grip_y);
    if (!held_.gauge || !held_.drags) return;
    int gx = gauge_pixel(x - held_.origin_x, held_.scale_x);
    int gy = gauge_pixel(y - held_.origin_y, held_.scale_y);
    host_.drag(*held_.gauge, held_.x, held_.y, gx, gy);
}

void Cockpit::release() {
    held_ = Held{};
    moving_ = Moving{};
}

// [SECTION] Windows for other front ends

void Cockpit::watch_window(uint32_t ident, bool watched, double scale) {
    if (!(scale > 0 && scale <= max_watch_scale)) throw HostError("a window cannot be drawn at scale " + std::to_string(scale));
    Window* w = window_with(ident);
    if (!w) return;
    auto v = std::find_if(w->watched.begin(), w->watched.end(), [&](const Window::Watched& x) { return x.scale == scale; });
    if (v == w->watched.end()) {
        if (!watched) return;
        const int width = std::max(1, int(std::lround(w->cfg.width * scale))), height = std::max(1, int(std::lround(w->cfg.height * scale)));
        v = w->watched.insert(w->watched.end(), Window::Watched{scale, width, height});
    }
    v->watchers = std::max(0, v->watchers + (watched ? 1 : -1));
    if (v->watchers == 0) v->renderer.reset();  // its pixels, until somebody watches again
}

Pointing Cockpit::pointing_in(uint32_t ident, int x, int y) const {
    const Window* w = window_with(ident);
    if (!w) return Pointing{};
    Pointing p;
    if (const PanelButton* b = w->button_at(w->x + x, w->y + y)) {
        const Window* opens = window_with(b->ident);
        p.cursor = CURSOR_HAND, p.chrome = Chrome::button, p.window = opens ? opens->cfg.title : "";
        return p;
    }
    Hit h = hit(*w, w->x + x, w->y + y);
    p.cursor = h.mouse.cursor, p.help_id = h.mouse.help_id, p.gauge = h.gauge;
    p.area = h.mouse.area ? h.mouse.area->index : -1;
    p.x = h.x, p.y = h.y;
    return p;
}

void Cockpit::press_in(uint32_t ident, int x, int y) {
    release();
    const Window* w = window_with(ident);
    if (!w) return;
    if (const PanelButton* b = w->button_at(w->x + x, w->y + y)) return toggle_window(b->ident);
    press_gauge(*w, w->x + x, w->y + y);
}

void Cockpit::move_in(uint32_t ident, int x, int y) {
    if (const Window* w = window_with(ident); w && !moving_.window) move(w->x + x, w->y + y);
}

}  // namespace cockpit
