// The cockpit: a panel folder brought to life on the host. It reads panel.cfg, installs every
// gauge the panel names once, draws each window's gauges over its background, shows and hides
// windows by ident, runs the frame loop and takes the mouse in screen pixels. Front ends (the
// desktop window, the headless snapshot and script runner) drive it and only move pixels and
// input in and out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flightgear_source.h"
#include "host.h"
#include "panel_config.h"
#include "platform_link.h"
#include "renderer.h"
#include "simulation.h"
#include "trace.h"

namespace cockpit {

using host::render::Rect;

struct CockpitOptions {
    std::filesystem::path panel_dir;
    std::filesystem::path modules_dir;
    sim::Situation situation = sim::Situation::cold_and_dark;  // where the simulation starts
    sim::Config simulation;         // its wind, turbulence and seed
    host::render::CabinLight light = host::render::CabinLight::day;
    std::string audio = "record";   // the platform's audio choice: record, device or wav=FILE
    std::ostream* trace = nullptr;  // where trace records go; none when null
    int screen_width = 0, screen_height = 0;  // the screen's real pixels; 0: the size panel.cfg's windows span
    // FlightGear flies the aircraft over this link instead of the built-in simulation, which then
    // keeps only the panel's own side of the cockpit (starting at `situation`).
    std::optional<flightgear::LinkOptions> flightgear;
};

// What the cockpit itself puts under the mouse, beside the gauges: a pop-up's title bar (drag it
// to move the pop-up) and close box, and the panel's buttons that open the close-ups.
enum class Chrome { none, title_bar, close_box, button };

// What lies under the mouse.
struct Pointing {
    int32_t cursor = CURSOR_NONE;
    uint32_t help_id = 0;
    const host::Gauge* gauge = nullptr;  // the gauge whose area, tooltip or picture lies there
    int area = -1;                       // the child area that takes a click there (list index), or -1
    int x = 0, y = 0;                    // gauge pixels
    Chrome chrome = Chrome::none;
    std::string window;  // the title of the window the chrome belongs to, or the button opens
};

// A click area smaller than this many screen pixels a side, where a gauge is placed, takes
// clicks this far around its centre wherever no other area lies, the nearest area first.
constexpr int MIN_CLICK_SIZE = 12;

// [SECTION] A window's view, shared with the benchmarks that draw one

// A gauge of a window as panel.cfg places it: its top left in window pixels and the window
// pixels a gauge pixel takes.
struct WindowGauge {
    host::Gauge* gauge;
    double x, y, scale_x, scale_y;
};

// The gauges of window `w` that `host` has loaded, in drawing order; a gauge placed twice is
// where the later line puts it. A gauge without a root picture to size it by is reported through
// `report` and left out.
std::vector<WindowGauge> window_gauges(const PanelConfig& config, const PanelWindow& w, host::Host& host,
                                       const std::function<void(const std::string&)>& report);

// Draws window `w` on `renderer`: its picture from `panel_dir` as the background and `gauges`
// over it, every window pixel `zoom_x` by `zoom_y` canvas pixels. A window drawn larger than its
// own size takes the picture's larger copy (NAME@2x.bmp beside it) where the folder has one.
// Throws ConfigError when the picture cannot be read.
void draw_window_on(host::render::Renderer& renderer, const PanelWindow& w, const std::filesystem::path& panel_dir,
                    const std::vector<WindowGauge>& gauges, double zoom_x = 1, double zoom_y = 1);

// Why a picture cannot be written to `file` (its folder missing or not writable, or the name a
// folder's), or empty when it can.
std::string unwritable(const std::filesystem::path& file);

class Pilot;

class Cockpit {
public:
    // Reads the panel and installs its gauges; throws ConfigError (a panel.cfg that cannot be
    // read) or HostError. A line of panel.cfg in error and a gauge that cannot be loaded are
    // reported through `report` and left out; the rest of the panel runs.
    Cockpit(const CockpitOptions& options, std::function<void(const std::string&)> report);
    ~Cockpit();
    Cockpit(const Cockpit&) = delete;
    Cockpit& operator=(const Cockpit&) = delete;

    const PanelConfig& config() const { return config_; }
    host::Host& host() { return host_; }
    host::Trace& trace() { return trace_; }
    std::ostream& trace_stream() { return trace_out_; }  // where the trace's records go
    sim::Simulation& simulation() { return *simulation_; }
    flightgear::FlightGearSource* flightgear() { return flightgear_.get(); }  // null with the built-in source
    host::PlatformLink& platform() { return *platform_; }
    Pilot& pilot() { return *pilot_; }
    bool had_problems() const { return problems_ > 0; }
    void report(const std::string& message);  // a problem, told to the cockpit's reporter
    sim::Situation situation() const { return situation_; }  // where the simulation started

    // [SECTION] The frame loop
    // One gauge frame (1/18 s of simulated time): a held repeat area clicks again, then the
    // host's frame advances the simulation and updates every gauge once, however many windows
    // show it.
    void tick();
    static constexpr double frame_seconds = host::Host::frame_seconds;
    // Repaints what changed on the screen; returns the screen rectangles repainted.
    const std::vector<Rect>& draw();

    // [SECTION] The screen
    // The screen is drawn at its real size: panel.cfg's screen (the size its windows span) scaled
    // to fit it with its shape kept and centred, every gauge drawn into the real pixels. The mouse
    // is in real screen pixels too.
    int width() const { return screen_width_; }
    int height() const { return screen_height_; }
    // Throws HostError for a size out of range. With `pixels`, the screen is drawn straight into
    // them (32 bits a pixel as pixels() gives them, rows `stride` bytes apart), such as a window's
    // own buffer, which must outlive the screen or the next call.
    void set_screen_size(int width, int height, uint8_t* pixels = nullptr, int stride = 0);
    // Something else drew over the screen's pixels in `r` (a tooltip): the next draw paints them again.
    void repaint(const Rect& r);
    const uint8_t* pixels() const;  // premultiplied ARGB32, native endian
    int stride() const;
    uint32_t pixel(int x, int y) const;  // 0xAARRGGBB
    // The screen, or only the window `ident` (drawn whether shown or not), as a PNG.
    void write_png(const std::filesystem::path& file, std::optional<uint32_t> ident = std::nullopt);
    void set_cabin_light(host::render::CabinLight light);
    host::render::CabinLight cabin_light() const { return light_; }

    // [SECTION] Windows
    // A window smaller than the screen is a close-up: it opens over the views as a pop-up with a
    // title bar above it (drag it to move the pop-up, its close box hides it), and comes to the
    // front when clicked. A window that covers the screen is a view.
    void toggle_window(uint32_t ident);  // unknown idents are ignored, as the panel has no such window
    bool window_visible(uint32_t ident) const;
    // Shows a seat's view and hides the other seat's, whatever shows now; pop-ups stay open.
    void take_seat(uint32_t ident);
    static constexpr uint32_t captains_view = 1, first_officers_view = 4;  // the seats' window idents
    // The title of the topmost view shown (the seat's view, or the introduction beneath them).
    std::string view_title() const;
    // The idents of the windows shown, in drawing order (the last on top).
    std::vector<uint32_t> shown_windows() const;
    static constexpr int title_bar_height = 22;
    // A pop-up's top left on the screen (its picture's, below the title bar), in real screen pixels.
    std::optional<std::pair<int, int>> window_place(uint32_t ident) const;

    // [SECTION] What the cockpit says on the screen
    // A message over the panel for a few seconds (gauge frames, so that it lasts as long however
    // fast the front end draws), told also to `on_message`.
    void say(const std::string& message);
    std::function<void(const std::string&)> on_message;
    static constexpr int message_frames = 54;  // 3 s

    // [SECTION] Windows for other front ends (the web server)
    // A watched window is drawn whether shown or not, `scale` canvas pixels a window pixel (more
    // than 0, at most max_watch_scale), with the larger pictures where that is larger than the
    // window's own size. Watches count: as many calls with false as with true end one. The
    // watchers of one scale share one drawing, and a scale that gives the window its size on the
    // screen shares the screen's. Throws HostError for a scale out of range.
    void watch_window(uint32_t ident, bool watched, double scale);
    static constexpr double max_watch_scale = 4;
    // Hears every window draw() draws with the canvas rectangles repainted (none when nothing
    // changed), on the thread that calls draw(): each watched scale's drawing, and the window as
    // the screen shows it, with a scale of 0.
    std::function<void(uint32_t ident, double scale, const host::render::Renderer& canvas, const std::vector<Rect>& repainted)>
        on_window_drawn;
    // The mouse in window pixels of the window `ident`, shown or not, whatever lies over it on the
    // screen: its gauges and its panel buttons; unknown idents point at nothing.
    Pointing pointing_in(uint32_t ident, int x, int y) const;
    void press_in(uint32_t ident, int x, int y);
    void move_in(uint32_t ident, int x, int y);

    // [SECTION] Mouse, in screen pixels
    Pointing pointing(int x, int y) const;
    // The tooltip a mouse resting at (x, y) shows; empty where none would.
    std::string tooltip(int x, int y) const;
    // Clicks; a repeat area then repeats each tick, a drag area or a pop-up's title bar follows move().
    void press(int x, int y);
    void move(int x, int y);
    void release();
    bool holding() const { return held_.gauge != nullptr || moving_.window != nullptr; }

private:
    struct Window;
    struct Hit {
        host::Gauge* gauge = nullptr;
        int x = 0, y = 0;  // gauge pixels
        double origin_x = 0, origin_y = 0, scale_x = 1, scale_y = 1;
        host::MouseHit mouse;
    };
    Hit hit(const Window& w, int x, int y) const;
    Hit near_hit(const Window& w, int x, int y) const;
    void press_gauge(const Window& w, int x, int y);
    Window* window_at(int x, int y) const;
    Window* window_with(uint32_t ident) const;
    void damage_window(const Window& w);
    void show(Window& w, bool visible);
    void raise(Window& w);
    void place_window(Window& w, int x, int y);
    void draw_chrome(const Window& w);
    // panel.cfg's screen pixels and the real screen's.
    int panel_width() const { return config_.screen_width; }
    int panel_height() const { return config_.screen_height; }
    Rect on_screen(const Rect& panel) const;  // the real pixels a rectangle of panel pixels touches
    int panel_x(int screen_x) const;
    int panel_y(int screen_y) const;
    Rect screen_place(const Window& w) const;  // where its picture lies on the real screen
    void lay_out(Window& w);                    // its renderer at the screen's zoom
    std::unique_ptr<host::render::Renderer> make_renderer(const Window& w, int width, int height) const;
    host::render::Renderer& drawing(Window& w) const;  // its renderer at its size on the screen, made when missing
    Rect status_box() const;
    void draw_status();
    std::vector<std::string> status_lines() const;

    std::vector<std::string> panel_problems_;  // panel.cfg's lines in error, left out; filled before config_
    PanelConfig config_;
    // The data source, attached to the host: it hears every event through the host and writes its
    // tokens in each host frame. Declared before the host, which lets go of it first.
    std::unique_ptr<sim::Simulation> simulation_;
    std::unique_ptr<flightgear::FlightGearSource> flightgear_;  // the source instead, when FlightGear flies
    host::Host host_;
    std::ostream null_out_{nullptr};  // swallows the trace when nobody reads it
    std::ostream& trace_out_;
    host::Trace trace_;
    std::unique_ptr<host::PlatformLink> platform_;
    std::vector<std::unique_ptr<Window>> windows_;  // in file order
    std::vector<Window*> order_;                    // drawing order: the views, then the pop-ups, the last on top
    std::unique_ptr<Pilot> pilot_;
    sim::Situation situation_;
    std::function<void(const std::string&)> report_;
    int problems_ = 0;
    host::render::CabinLight light_;
    std::filesystem::path panel_dir_;
    int screen_width_ = 0, screen_height_ = 0;
    double zoom_ = 1, offset_x_ = 0, offset_y_ = 0;  // panel pixels to real screen pixels
    bool flood_ = false;

    struct Screen;
    std::unique_ptr<Screen> screen_;

    struct Held {
        host::Gauge* gauge = nullptr;
        int x = 0, y = 0;        // gauge pixels of the press
        double origin_x = 0, origin_y = 0, scale_x = 1, scale_y = 1;  // gauge placement on the screen
        bool repeats = false, drags = false;
    } held_;
    struct Moving {  // a pop-up dragged by its title bar
        Window* window = nullptr;
        int grip_x = 0, grip_y = 0;  // the mouse from the window's top left
    } moving_;

    std::string message_;
    int message_frames_left_ = 0;
    std::vector<std::string> shown_status_;  // what the screen shows now
    Rect status_area_{};
};

}  // namespace cockpit
