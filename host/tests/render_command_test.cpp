// gaugehost render, end to end: options, a scenario run before drawing, the PNG it writes,
// and the errors it gives for bad options.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RenderCommand : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("render_command_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Exit status; standard error lands in `errors`.
    int run(const std::string& arguments, std::string* errors = nullptr, const std::string& subcommand = "render") {
        fs::path err = dir / "stderr";
        std::string command = std::string(GAUGEHOST) + " " + subcommand + " " + arguments + " --modules " +
                              GAUGE_MODULE_DIR + " >" + (dir / "stdout").string() + " 2>" + err.string();
        int status = std::system(command.c_str());
        if (errors) {
            std::ifstream in(err);
            errors->assign(std::istreambuf_iterator<char>(in), {});
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
}

// The sprite's mask reaches past the 200-pixel root; a wider canvas shows it. The scenario turns
// the lamp on (picture 1, green).
TEST_F(RenderCommand, DrawsTheGaugeAfterItsScenarioAtTheScaleAndSizeAsked) {
    std::ofstream(dir / "lamp.txt") << "load Test-Gauge\nset 0x7007 1\nframe\n";
    fs::path png = dir / "gauge.png";
    ASSERT_EQ(run("Test-Gauge " + png.string() + " --scale 2 --size 440x300 --script " + (dir / "lamp.txt").string()), 0);
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 440);
    EXPECT_EQ(cairo_image_surface_get_height(s), 300);
    uint32_t lamp = pixel(s, 2 * 180, 2 * 130);  // the lamp's centre, at twice its gauge place
    EXPECT_GT(lamp >> 8 & 0xFF, 0xC0u);
    EXPECT_LT(lamp >> 16 & 0xFF, 0x40u);
    EXPECT_EQ(pixel(s, 2 * 205, 2 * 40) >> 24, 0xFFu) << "the sprite beyond the root is drawn";
    EXPECT_EQ(pixel(s, 435, 295), 0u) << "nothing where no element reaches";
    cairo_surface_destroy(s);
}

// Tokens set on the command line reach the gauge's first frame: the lamp's picture 2 is amber.
TEST_F(RenderCommand, SetTokensReachTheFirstFrame) {
    fs::path png = dir / "lamp.png";
    ASSERT_EQ(run("Test-Gauge " + png.string() + " --set 0x7007=2"), 0);
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    uint32_t lamp = pixel(s, 180, 130);
    EXPECT_GT(lamp >> 16 & 0xFF, 0xC0u);
    EXPECT_LT(lamp & 0xFF, 0x40u);
    cairo_surface_destroy(s);
}

// The scenario line draws the gauge's root picture at scale 1; a file it cannot write is an
// error record naming the line and the file.
TEST_F(RenderCommand, ScenarioLineWritesTheGaugeAndReportsFailures) {
    fs::path png = dir / "line.png", bad = dir / "no" / "such.png";
    std::ofstream(dir / "render.txt") << "load Test-Gauge\nframe\nrender Test-Gauge " << png.string()
                                      << "\nrender Test-Gauge " << bad.string() << "\n";
    EXPECT_EQ(run((dir / "render.txt").string(), nullptr, "script"), 1);
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 200);
    EXPECT_EQ(cairo_image_surface_get_height(s), 150);
    cairo_surface_destroy(s);
    std::ifstream in(dir / "stdout");
    std::string trace((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(trace.find("\"line\":4"), std::string::npos) << trace;
    EXPECT_NE(trace.find("such.png"), std::string::npos) << trace;
}

TEST_F(RenderCommand, BadOptionsNameTheValueAtFault) {
    struct Case {
        std::string arguments, message;
    } cases[] = {
        {"Test-Gauge x.png --scale -1", "scale '-1'"},
        {"Test-Gauge x.png --size 20by10", "size '20by10'"},
        {"Test-Gauge x.png --light noon", "light 'noon'"},
        {"Test-Gauge x.png --set 0x7007", "setting '0x7007'"},
        {"Test-Gauge x.png --script " + (dir / "missing.txt").string(), "missing.txt"},
        {"No-Such-Gauge x.png", "No-Such-Gauge"},
        {"Test-Gauge " + (dir / "no" / "dir.png").string(), "dir.png"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_NE(run(c.arguments, &errors), 0) << c.arguments;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.arguments << ": " << errors;
    }
}

}  // namespace
