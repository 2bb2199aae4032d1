// Desktop front end (SDL2).
//
// Supports: one resizable window, the screen drawn at its real size (the panel scaled to fit
// with its aspect kept), F11 full screen on and off, titled
// with the view it shows; left click, hold-to-repeat at the gauge rate, drags (of gauges' areas
// and of pop-ups' title bars); the cursor of the area under the mouse (arrows, hand); tooltips
// of what lies under a resting mouse, with its value (tooltips.h); the pilot's keys (pilot.h) and joysticks, yokes and game
// controllers (joystick.h); sound through the platform's audio device (silent without one).
// Gauges run at 18 frames a second, also while the simulation is paused; only the screen
// rectangles that changed are sent to the window.
// Lacks: right and middle buttons, the mouse wheel.
//
// Keys of its own: F11 full screen, F12 screenshot, Esc or Q quit.
#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "front_end.h"
#include "joystick.h"
#include "pilot.h"
#include "x_errors.h"

namespace cockpit {

namespace {

constexpr Uint32 HOVER_MS = 600;  // before a tooltip shows

// A cursor drawn with Cairo: an arrow pointing `degrees` clockwise from up.
SDL_Cursor* arrow_cursor(double degrees) {
    const int size = 24;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_move_to(cr, 0, -10);
    cairo_line_to(cr, 8, 0);
    cairo_line_to(cr, 3, 0);
    cairo_line_to(cr, 3, 10);
    cairo_line_to(cr, -3, 10);
    cairo_line_to(cr, -3, 0);
    cairo_line_to(cr, -8, 0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(s), size, size, 32,
                                                            cairo_image_surface_get_stride(s), SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = image ? SDL_CreateColorCursor(image, size / 2, size / 2) : nullptr;
    SDL_FreeSurface(image);
    cairo_surface_destroy(s);
    return cursor;
}

class Desktop {
public:
    Desktop(Cockpit& c, const DesktopOptions& o)
        : c_(c), options_(o),
          joysticks_(c.pilot(), read_joystick_mapping(o.joystick, [](const std::string& m) { std::cerr << "cockpit: " << m << "\n"; })) {
        c_.on_message = [](const std::string& m) { std::cout << "cockpit: " << m << std::endl; };
    }
    ~Desktop() {
        for (auto& [kind, cursor] : cursors_) SDL_FreeCursor(cursor);
        if (move_cursor_) SDL_FreeCursor(move_cursor_);
        if (tooltip_) SDL_FreeSurface(tooltip_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    int run() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::cerr << "cockpit: no display to open a window on (" << SDL_GetError()
                      << "); --snapshot draws the panel without one\n";
            return 1;
        }
        if (!open()) return 1;
        if (std::string why; !joysticks_.start(why)) std::cerr << "cockpit: no joysticks: " << why << "\n";
        const double period_ms = Cockpit::frame_seconds * 1000;
        double next_tick = double(SDL_GetTicks64());
        bool running = true, present = true;
        std::vector<SDL_Rect> areas;
        while (running) {
            double wait = next_tick - double(SDL_GetTicks64());
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, std::max(1, int(std::ceil(wait))))) {
                do {
                    running = handle(e) && running;
                    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) running = fit_screen() && running;
                    whole_ = whole_ || e.type == SDL_WINDOWEVENT;
                } while (SDL_PollEvent(&e));
            }
            double now = double(SDL_GetTicks64());
            for (int n = 0; now >= next_tick && n < 4; ++n, next_tick += period_ms) c_.tick();
            set_title();
            if (now >= next_tick) next_tick = now + period_ms;  // a slow machine drops frames rather than piling them up
            set_cursor();  // also where a window opened or closed under a resting mouse
            present = update_tooltip(now) || present;
            areas.clear();
            for (const Rect& r : c_.draw()) areas.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
            if (options_.after_draw) options_.after_draw();
            if (present || whole_ || !areas.empty() || (direct_ && tooltip_)) show(areas);
            present = false;
        }
        return 0;
    }

private:
    bool open() {
        int w = c_.width(), h = c_.height();
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (w > usable.w || h > usable.h)) {
            double fit = std::min(double(usable.w) / w, double(usable.h) / h);
            w = int(w * fit), h = int(h * fit);
        }
        window_ = SDL_CreateWindow(c_.view_title().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                   SDL_WINDOW_RESIZABLE);
        // The cockpit draws every pixel itself, at the window's own size: presenting it is a copy
        // of what it repainted into the display's own buffer for the window, with no graphics
        // driver loaded for it (a software OpenGL alone maps some 60 MB).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!window_ || !fit_screen()) {
            std::cerr << "cockpit: cannot open a window: " << SDL_GetError() << "\n";
            return false;
        }
        cursors_[CURSOR_NONE] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        cursors_[CURSOR_HAND] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        // The knobs' arrows point the way a click turns them; where the display takes no colour
        // cursors, the system's two-way arrows stand in.
        auto arrow = [](double degrees, SDL_SystemCursor stand_in) {
            SDL_Cursor* c = arrow_cursor(degrees);
            return c ? c : SDL_CreateSystemCursor(stand_in);
        };
        cursors_[CURSOR_UPARROW] = arrow(0, SDL_SYSTEM_CURSOR_SIZENS);
        cursors_[CURSOR_RIGHTARROW] = arrow(90, SDL_SYSTEM_CURSOR_SIZEWE);
        cursors_[CURSOR_DOWNARROW] = arrow(180, SDL_SYSTEM_CURSOR_SIZENS);
        cursors_[CURSOR_LEFTARROW] = arrow(270, SDL_SYSTEM_CURSOR_SIZEWE);
        move_cursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
        return true;
    }

    // The window's title names the view, and the program.
    void set_title() {
        std::string title = c_.view_title();
        if (title == title_) return;
        title_ = title;
        SDL_SetWindowTitle(window_, title.c_str());
    }

    // The cockpit draws at the window's real pixels; the window's buffer is made again at its size.
    // Where that buffer holds its pixels as the cockpit does (32 bits, the alpha byte ignored or
    // absent), the cockpit draws straight into it; else its screen is copied there.
    bool fit_screen() {
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        if (!window) {
            std::cerr << "cockpit: cannot draw into the window: " << SDL_GetError() << "\n";
            return false;
        }
        const uint32_t format = window->format->format;
        const bool direct = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(window);
        if (direct && (window->pixels != c_.pixels() || window->w != c_.width() || window->h != c_.height()))
            c_.set_screen_size(window->w, window->h, static_cast<uint8_t*>(window->pixels), window->pitch);
        else if (!direct && (direct_ || window->w != c_.width() || window->h != c_.height()))
            c_.set_screen_size(window->w, window->h);
        direct_ = direct;
        whole_ = true;
        return true;
    }

    // Shows the cockpit's repainted `areas` in the window (all of it after the window changed),
    // copying them there first unless the cockpit draws into the window's buffer, with the
    // tooltip over them.
    void show(std::vector<SDL_Rect>& areas) {
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        if (!window) return;
        if (whole_) areas.assign(1, SDL_Rect{0, 0, c_.width(), c_.height()});
        whole_ = false;
        if (!direct_) {
            SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(c_.pixels()), c_.width(), c_.height(),
                                                                     32, c_.stride(), SDL_PIXELFORMAT_ARGB8888);
            if (!screen) return;
            SDL_SetSurfaceBlendMode(screen, SDL_BLENDMODE_NONE);
            if (tooltip_shown_.w > 0) areas.push_back(tooltip_shown_);  // the cockpit's own pixels again
            for (SDL_Rect& a : areas) {
                SDL_Rect at = a;
                SDL_BlitSurface(screen, &a, window, &at);
                a = at;  // as clipped to the window
            }
            SDL_FreeSurface(screen);
        }
        tooltip_shown_ = SDL_Rect{};
        if (tooltip_) {
            SDL_Rect at = tooltip_at_;
            SDL_BlitSurface(tooltip_, nullptr, window, &at);
            tooltip_shown_ = at;
            areas.push_back(at);
            // Drawn over the cockpit's own pixels: it paints them again at its next draw, and
            // the tooltip, if still shown, goes back over them.
            if (direct_) c_.repaint(Rect{at.x, at.y, at.w, at.h});
        }
        std::erase_if(areas, [](const SDL_Rect& a) { return a.w <= 0 || a.h <= 0; });
        if (!areas.empty()) SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size()));
    }

    bool handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEMOTION:
            mouse_x_ = e.motion.x, mouse_y_ = e.motion.y;
            hover_since_ = SDL_GetTicks();
            c_.move(mouse_x_, mouse_y_);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouse_x_ = mouse_y_ = -1;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) c_.press(e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) c_.release();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            return key_down(e.key.keysym.sym);
        case SDL_KEYUP:
            if (auto command = key_command(SDL_GetKeyName(e.key.keysym.sym))) c_.pilot().release(*command);
            break;
        default: joysticks_.handle(e);
        }
        return true;
    }

    bool key_down(SDL_Keycode k) {
        if (k == SDLK_ESCAPE || k == SDLK_q) return false;
        if (k == SDLK_F11)
            SDL_SetWindowFullscreen(window_, (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (k == SDLK_F12) {
            std::string file = "cockpit-screenshot-" + std::to_string(++screenshots_) + ".png";
            c_.write_png(file);
            std::cout << "cockpit: screenshot in " << file << std::endl;
        }
        if (auto command = key_command(SDL_GetKeyName(k))) c_.pilot().press(*command);
        return true;
    }

    void set_cursor() {
        Pointing p = c_.pointing(mouse_x_, mouse_y_);
        auto it = cursors_.find(p.cursor);
        SDL_Cursor* cursor = it != cursors_.end() && it->second ? it->second : cursors_[CURSOR_NONE];
        if (p.chrome == Chrome::title_bar && move_cursor_) cursor = move_cursor_;
        if (cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
    }

    // Shows the tooltip of what lies under a mouse that has rested, with the value it reads now;
    // returns whether it changed.
    bool update_tooltip(double now) {
        std::string text;
        if (now - hover_since_ >= HOVER_MS && !c_.holding()) text = c_.tooltip(mouse_x_, mouse_y_);
        if (text == tooltip_text_) return false;
        tooltip_text_ = text;
        if (tooltip_) SDL_FreeSurface(tooltip_);
        tooltip_ = text.empty() ? nullptr : make_tooltip(text);
        return true;
    }

    SDL_Surface* make_tooltip(const std::string& text) {
        cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(probe);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text.c_str(), &ext);
        cairo_destroy(cr);
        cairo_surface_destroy(probe);
        int w = int(std::ceil(ext.x_advance)) + 12, h = 22;
        SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!t) return nullptr;
        SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_NONE);
        cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(t->pixels), CAIRO_FORMAT_ARGB32, w, h, t->pitch);
        cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1.0, 0.98, 0.84);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        cairo_move_to(cr, 6, 15);
        cairo_show_text(cr, text.c_str());
        cairo_destroy(cr);
        cairo_surface_flush(s);
        cairo_surface_destroy(s);
        // Below and right of the pointer, kept on the screen.
        tooltip_at_ = SDL_Rect{std::min(mouse_x_ + 12, c_.width() - w), std::min(mouse_y_ + 20, c_.height() - h), w, h};
        return t;
    }

    Cockpit& c_;
    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    bool whole_ = true;                 // the whole screen goes into the window at the next show
    bool direct_ = false;               // the cockpit draws into the window's buffer
    SDL_Surface* tooltip_ = nullptr;
    SDL_Rect tooltip_at_{};
    SDL_Rect tooltip_shown_{};          // where the window shows it
    std::string tooltip_text_;
    std::map<int32_t, SDL_Cursor*> cursors_;
    SDL_Cursor* move_cursor_ = nullptr;
    Joysticks joysticks_;
    std::string title_;
    int mouse_x_ = -1, mouse_y_ = -1;
    double hover_since_ = 0;
    int screenshots_ = 0;
};

}  // namespace

std::string missing_display() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool has_x11 = x11 && *x11, has_wayland = wayland && *wayland;
    std::string display = has_wayland ? std::string("Wayland display ") + wayland : has_x11 ? std::string("X display ") + x11 : "";
    if (!std::getenv("SDL_VIDEODRIVER")) {
        if (display.empty()) return "no display to open a window on (DISPLAY is not set, nor WAYLAND_DISPLAY)";
        // Only the kind of display that is there is tried: the others' libraries would only
        // print complaints of their own.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, has_wayland ? "wayland" : "x11");
    }
    let_late_wakeups_pass();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return "cannot open a window on " + (display.empty() ? std::string("the display") : display) + " (" + SDL_GetError() + ")";
    // The connection stays open for the window: an X server with no other client (Xvfb, say)
    // resets when the last one leaves, and would turn the window away while it does.
    return "";
}

int run_desktop(Cockpit& cockpit, const DesktopOptions& options) {
    let_late_wakeups_pass();
    int status = Desktop(cockpit, options).run();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the display that missing_display opened, if it did
    return status;
}

}  // namespace cockpit
