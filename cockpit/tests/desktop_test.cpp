// The desktop front end as a real window on an X server (Xvfb): xdotool clicks and types into
// it, xwd photographs the server's screen, and the pixels show what the pilot would see.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cockpit_run.h"
#include "x_errors.h"

// Last: X's headers define names such as None and Status.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/Xfixes.h>

namespace {

namespace fs = std::filesystem;
using cockpit_testing::read_text;
using cockpit_testing::write_bmp;

constexpr uint32_t BACKGROUND = 0x2060A0, TEST_FACE = 0x404047;

// Starts a program with its output sent to `log`; returns its process id.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, const fs::path& log) {
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The X server's screen, as xwd writes it (a 24-bit TrueColor visual, 3 or 4 bytes a pixel).
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t rgb(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0xFFFFFFFF : pixels[size_t(y) * width + x]; }
};

// Empty when read, else what is wrong.
std::string read_xwd(const fs::path& file, Screenshot& shot) {
    std::string b = read_text(file);
    auto field = [&](int i) {
        const auto* p = reinterpret_cast<const uint8_t*>(b.data()) + 4 * i;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    if (b.size() < 100) return "short file";
    uint32_t header = field(0), width = field(4), height = field(5), byte_order = field(7), bytes = field(11) / 8,
             line = field(12), colours = field(19);
    if ((bytes != 3 && bytes != 4) || header + colours * 12 + size_t(line) * height > b.size())
        return "line " + std::to_string(line) + " for width " + std::to_string(width) + ", header " + std::to_string(header) +
               ", colours " + std::to_string(colours) + ", size " + std::to_string(b.size());
    const auto* data = reinterpret_cast<const uint8_t*>(b.data()) + header + colours * 12;
    shot.width = int(width), shot.height = int(height);
    shot.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = data + size_t(y) * line + bytes * x;
            uint32_t v = byte_order == 0 ? uint32_t(p[0]) | p[1] << 8 | p[2] << 16
                                         : uint32_t(p[bytes - 1]) | p[bytes - 2] << 8 | p[bytes - 3] << 16;
            shot.pixels[size_t(y) * width + x] = v & 0xFFFFFF;
        }
    return "";
}

// The pointer's picture as the X server shows it now: its size, hot spot and pixels; empty when
// the server cannot be asked.
std::vector<unsigned long> cursor_image(const std::string& display) {
    std::vector<unsigned long> picture;
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return picture;
    if (XFixesCursorImage* image = XFixesGetCursorImage(d)) {
        picture = {image->width, image->height, image->xhot, image->yhot};
        picture.insert(picture.end(), image->pixels, image->pixels + size_t(image->width) * image->height);
        XFree(image);
    }
    XCloseDisplay(d);
    return picture;
}

struct Desktop : cockpit_testing::CockpitRun {
    std::string display;
    pid_t xvfb = -1, cockpit = -1;
    int window_x = 0, window_y = 0;

    void TearDown() override {
        for (pid_t pid : {cockpit, xvfb})
            if (pid > 0) {
                kill(-pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        CockpitRun::TearDown();
    }

    std::string x(const std::string& command) {
        std::string line = "DISPLAY=" + display + " " + command + " >" + (dir / "x.out").string() + " 2>&1";
        std::system(line.c_str());
        return read_text(dir / "x.out");
    }

    // The screen after a few frames to draw and present; with `shows`, once that holds of it
    // (a loaded machine may take longer), or after five seconds for the checks to say what is
    // wrong.
    Screenshot shot(const std::function<bool(const Screenshot&)>& shows = {}) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(shows ? 150 : 400));
            x("xwd -root -silent -out " + (dir / "shot.xwd").string());
            Screenshot s;
            EXPECT_EQ(read_xwd(dir / "shot.xwd", s), "") << "xwd wrote no 32-bit picture";
            if (!shows || shows(s) || std::chrono::steady_clock::now() > give_up) return s;
        }
    }
    // Whether the window's pixel (x, y) has the colour `rgb`.
    std::function<bool(const Screenshot&)> shows(int x, int y, uint32_t rgb) const {
        return [=, this](const Screenshot& s) { return s.rgb(window_x + x, window_y + y) == rgb; };
    }

    // The server picks a display number no other server uses (tests and scripts run side by side
    // start servers of their own) and writes it to a pipe once it takes connections. It stays up
    // between clients rather than resetting when the last one leaves.
    bool start_x_server() {
        int number[2];
        if (pipe(number) != 0) return false;
        fcntl(number[0], F_SETFD, FD_CLOEXEC);
        xvfb = spawn({"Xvfb", "-displayfd", std::to_string(number[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"}, {},
                     dir / "xvfb.log");
        close(number[1]);
        std::string written;
        pollfd ready{number[0], POLLIN, 0};
        char c;
        while (written.find('\n') == std::string::npos && poll(&ready, 1, 10000) == 1 && read(number[0], &c, 1) == 1) written += c;
        close(number[0]);
        if (written.empty() || !std::isdigit(static_cast<unsigned char>(written[0]))) return false;
        display = ":" + written.substr(0, written.find('\n'));
        return true;
    }

    // Starts the X server and the cockpit on the scratch panel, with `audio` for SDL's audio; finds
    // the cockpit's window.
    bool start(const std::map<std::string, std::string>& audio = {{"SDL_AUDIODRIVER", "dummy"}}) {
        if (!start_x_server()) return false;
        std::map<std::string, std::string> env = audio;
        env["DISPLAY"] = display;
        cockpit = spawn({COCKPIT, dir.string(), "--modules", GAUGE_MODULE_DIR}, env, dir / "cockpit.log");
        std::string id = x("timeout 20 xdotool search --sync --onlyvisible --name '^Main$'");
        if (id.empty() || !std::isdigit(static_cast<unsigned char>(id[0]))) return false;
        window = id.substr(0, id.find('\n'));
        std::string geometry = x("xdotool getwindowgeometry --shell " + window);
        auto value = [&](const std::string& key) {
            auto at = geometry.find(key + "=");
            return at == std::string::npos ? -1 : std::stoi(geometry.substr(at + key.size() + 1));
        };
        window_x = value("X"), window_y = value("Y");
        if (window_x < 0 || window_y < 0) return false;
        // The first picture: the program sets up its sound and joysticks before it draws.
        for (int i = 0; i < 20 && shot().rgb(window_x + 5, window_y + 5) == 0; ++i) {
        }
        return true;
    }
    std::string window;
};

TEST_F(Desktop, TheWindowShowsThePanelAndAnswersClicksKeysAndResizing) {
    write_bmp(dir / "bg.bmp", 40, 30, BACKGROUND);
    write_panel(
        "[Window Titles]\nWindow00=Main\n"
        "[Window00]\nfile=bg.bmp\nsize_mm=400,300\nident=1\ngauge00=Test-Gauge,100,50,200\n"
        "[Window01]\nfile=bg.bmp\nsize_mm=200,100\nwindow_pos=200,200\nvisible=0\nident=10\ngauge00=Test-Gauge,0,0,100\n");
    ASSERT_TRUE(start()) << read_text(dir / "cockpit.log") << read_text(dir / "xvfb.log");

    Screenshot s = shot(shows(200, 60, TEST_FACE));
    EXPECT_EQ(s.rgb(window_x + 5, window_y + 5), BACKGROUND);
    EXPECT_EQ(s.rgb(window_x + 200, window_y + 60), TEST_FACE);
    EXPECT_EQ(s.rgb(window_x + 250, window_y + 230), BACKGROUND) << "window 10 starts hidden";

    // The test gauge's window-toggle area, at gauge (100, 70): window 10 opens.
    x("xdotool mousemove --window " + window + " 200 120 click 1");
    s = shot(shows(250, 230, TEST_FACE));
    EXPECT_EQ(s.rgb(window_x + 250, window_y + 230), TEST_FACE) << "a click in the real window opened window 10";

    // Window 10 is a pop-up: a title bar above it with a close box at its right (16 pixels
    // square at (381, 181)). A click there closes it.
    uint32_t bar = s.rgb(window_x + 300, window_y + 182);
    EXPECT_TRUE((bar & 0xFF) > (bar >> 16 & 0xFF) && (bar & 0xFF) > 50) << std::hex << bar;
    EXPECT_TRUE((s.rgb(window_x + 389, window_y + 183) >> 16 & 0xFF) > 130) << "the close box's red";
    x("xdotool mousemove --window " + window + " 389 189 click 1");
    s = shot(shows(250, 230, BACKGROUND));
    EXPECT_EQ(s.rgb(window_x + 250, window_y + 230), BACKGROUND) << "the close box closed window 10";
    EXPECT_EQ(s.rgb(window_x + 300, window_y + 182), BACKGROUND) << "and its title bar";

    // Key 1 takes the captain's seat, which this panel's main window is and which shows already:
    // it stays. The window's title names the view.
    x("xdotool key --window " + window + " 1");
    s = shot();
    EXPECT_EQ(s.rgb(window_x + 200, window_y + 60), TEST_FACE);
    EXPECT_EQ(x("xdotool getwindowname " + window), "Main\n");

    // Twice as wide and high: the screen scales with it.
    x("xdotool windowsize " + window + " 800 600");
    s = shot([&](const Screenshot& now) { return shows(2 * 200, 2 * 60, TEST_FACE)(now) && shows(2 * 50, 2 * 150, BACKGROUND)(now); });
    EXPECT_EQ(s.rgb(window_x + 2 * 200, window_y + 2 * 60), TEST_FACE);
    EXPECT_EQ(s.rgb(window_x + 2 * 50, window_y + 2 * 150), BACKGROUND);

    x("xdotool key --window " + window + " Escape");
    int status = -1;
    for (int i = 0; i < 50 && waitpid(cockpit, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Escape quits cleanly";
    if (WIFEXITED(status)) cockpit = -1;
}

// The window library wakes its wait for events with an event sent to its window over a second
// connection; when the window closes just after, the server may take the two the other way round.
// That "BadWindow" must not end the program; any other error still does, as Xlib's own handler
// has it.
TEST_F(Desktop, ALateWakeUpToAClosedWindowIsNoError) {
    ASSERT_TRUE(start_x_server()) << read_text(dir / "xvfb.log");
    cockpit::let_late_wakeups_pass();
    // Window `gone` is made and closed on one connection; `poke` then reaches for it on another.
    auto closed_window_poked = [&](auto poke) {
        Display* owner = XOpenDisplay(display.c_str());
        Display* other = XOpenDisplay(display.c_str());
        ASSERT_TRUE(owner && other);
        Window gone = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 10, 10, 0, 0, 0);
        XSync(owner, False);
        XDestroyWindow(owner, gone);
        XSync(owner, False);
        poke(other, gone);
        XCloseDisplay(other);  // reads the server's answer
        XCloseDisplay(owner);
    };
    auto wake_up = [](Display* d, Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.format = 32;
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
    };
    closed_window_poked(wake_up);
    EXPECT_EXIT(closed_window_poked([](Display* d, Window w) { XMapWindow(d, w); }), testing::ExitedWithCode(1),
                "BadWindow.*\n.*Major opcode of failed request: *8 ");
}

// A mouse resting on a gauge shows its tooltip beside the pointer, and moving off it takes the
// tooltip away; the pointer takes the cursor of the area beneath. The cockpit runs with an audio device that is not there: one line says that
// sounds are off, and none of the audio library's own lines reach the terminal.
TEST_F(Desktop, ARestingMouseShowsTheTooltipAndAMissingSoundDeviceTakesOneLine) {
    constexpr uint32_t TOOLTIP_PAPER = 0xFFFAD7;  // (1.0, 0.98, 0.84) as Cairo rounds it
    write_bmp(dir / "bg.bmp", 40, 30, BACKGROUND);
    write_panel("[Window Titles]\nWindow00=Main\n[Window00]\nfile=bg.bmp\nsize_mm=400,300\nident=1\ngauge00=Test-Gauge,100,50,200\n");
    ASSERT_TRUE(start({{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:97,0"}})) << read_text(dir / "cockpit.log");

    const int tip_x = 200 + 16, tip_y = 120 + 24;  // in the window, below and right of the pointer
    x("xdotool mousemove --window " + window + " 20 20");
    const uint32_t gauge_there = shot().rgb(window_x + tip_x, window_y + tip_y);
    EXPECT_NE(gauge_there, TOOLTIP_PAPER);

    x("xdotool mousemove --window " + window + " 200 120");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the tooltip shows after 0.6 s at rest
    EXPECT_EQ(shot(shows(tip_x, tip_y, TOOLTIP_PAPER)).rgb(window_x + tip_x, window_y + tip_y), TOOLTIP_PAPER);

    x("xdotool mousemove --window " + window + " 20 20");
    EXPECT_EQ(shot(shows(tip_x, tip_y, gauge_there)).rgb(window_x + tip_x, window_y + tip_y), gauge_there)
        << "gone once the mouse moved off";

    // The cursor of the area beneath: the test gauge's hand, up-arrow and left-arrow areas, and
    // the plain arrow over the bare background.
    auto cursor_at = [&](int mx, int my) {
        x("xdotool mousemove --window " + window + " " + std::to_string(mx) + " " + std::to_string(my));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return cursor_image(display);
    };
    const auto plain = cursor_at(20, 20), hand = cursor_at(120, 90), up = cursor_at(190, 100), left = cursor_at(200, 175);
    EXPECT_FALSE(plain.empty());
    EXPECT_NE(hand, plain);
    EXPECT_NE(up, plain);
    EXPECT_NE(up, hand);
    EXPECT_NE(left, up);
    EXPECT_EQ(cursor_at(25, 25), plain);

    std::string log = read_text(dir / "cockpit.log");
    size_t first = log.find("sounds are off");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("sounds are off", first + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
}

}  // namespace
