// The airspeed indicator as a pilot reads it: gaugehost runs the built-in simulation (or holds the
// airspeed), draws the gauge with its render line, and the test finds the needle in the picture
// and reads it against the dial's printed scale.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The dial as printed: knots at degrees clockwise from twelve o'clock, read off the face.
struct Mark {
    double knots, degrees;
};
constexpr Mark dial[] = {{40, 20},   {60, 50},   {80, 85},   {100, 120}, {120, 155}, {140, 190},
                         {160, 225}, {180, 255}, {200, 285}, {220, 315}, {240, 345}};

double knots_at(double degrees) {
    for (size_t i = 1; i < std::size(dial); ++i)
        if (degrees <= dial[i].degrees) {
            const Mark &a = dial[i - 1], &b = dial[i];
            return a.knots + (b.knots - a.knots) * (degrees - a.degrees) / (b.degrees - a.degrees);
        }
    return dial[std::size(dial) - 1].knots;
}

// The needle's direction, degrees clockwise from twelve o'clock: the middle of the white run met
// on a circle between the hub and the numerals, where nothing else is white. Empty if none is.
std::optional<double> needle_degrees(const fs::path& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const double cx = w / 2.0, cy = h / 2.0, radius = 68.0 * w / 302;
    double sx = 0, sy = 0;
    int count = 0;
    for (double d = 0; d < 360; d += 0.25) {
        const double a = d * M_PI / 180;
        const int x = int(cx + radius * std::sin(a)), y = int(cy - radius * std::cos(a));
        const uint32_t p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + size_t(y) * cairo_image_surface_get_stride(s))[x];
        if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200) sx += std::sin(a), sy += std::cos(a), ++count;
    }
    cairo_surface_destroy(s);
    if (count == 0) return std::nullopt;
    double d = std::atan2(sx, sy) * 180 / M_PI;
    return d < 0 ? d + 360 : d;
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Case {
    const char* what;
    const char* lines;  // before the gauge is drawn
    double low, high;   // the airspeed the token must give
};

TEST(AirspeedIndicator, NeedleReadsTheAirspeedOnTheDial) {
    const Case cases[] = {
        // About 150 knots true at 6,000 ft: some 135 to 140 indicated.
        {"cruise", "sim cruise\nload Tessal-Cockpit-Airspeed\nframe 36\n", 120, 150},
        {"parked", "sim cold-and-dark\nload Tessal-Cockpit-Airspeed\nframe 18\n", 0, 1},
        {"flap range", "load Tessal-Cockpit-Airspeed\nset 0x8000 72.5\nframe\n", 72.5, 72.5},
        {"red line", "load Tessal-Cockpit-Airspeed\nset 0x8000 190\nframe\n", 190, 190},
    };
    const fs::path dir = fs::temp_directory_path() / ("airspeed_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path picture = dir / "airspeed.png";
        fs::remove(picture);
        std::ofstream(dir / "script.scn") << c.lines << "get 0x8000\nrender Tessal-Cockpit-Airspeed " << picture.string() << "\n";
        const std::string command = std::string(GAUGEHOST) + " script " + (dir / "script.scn").string() + " --modules " +
                                    GAUGE_MODULE_DIR + " >" + (dir / "trace").string() + " 2>&1";
        const int status = std::system(command.c_str());
        const std::string trace = read_text(dir / "trace");
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trace;

        std::optional<double> knots;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            auto record = nlohmann::json::parse(line);
            if (record["t"] == "token") knots = record["value"].get<double>();
        }
        ASSERT_TRUE(knots) << trace;
        EXPECT_GE(*knots, c.low);
        EXPECT_LE(*knots, c.high);

        const auto degrees = needle_degrees(picture);
        ASSERT_TRUE(degrees) << "no needle found";
        // Below the scale the needle rests on its stop at 40.
        EXPECT_NEAR(knots_at(*degrees), std::max(*knots, 40.0), 1.5) << "needle at " << *degrees << " degrees";
    }
    fs::remove_all(dir);
}

}  // namespace
