// Running the cockpit program in a test: a scratch folder for panels, scripts and snapshots,
// the program's exit status, output and trace, and the pixels of the PNGs it writes.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace cockpit_testing {

namespace fs = std::filesystem;

inline std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 24-bit BMP of one colour (0xRRGGBB).
inline void write_bmp(const fs::path& file, int w, int h, uint32_t rgb) {
    const int row = (w * 3 + 3) & ~3;
    std::vector<uint8_t> b(54 + size_t(row) * h, 0);
    auto u32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    u32(2, uint32_t(b.size()));
    u32(10, 54);
    u32(14, 40);
    u32(18, uint32_t(w));
    u32(22, uint32_t(h));
    b[26] = 1, b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &b[54 + size_t(y) * row + 3 * x];
            p[0] = uint8_t(rgb), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb >> 16);
        }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A PNG read back; pixels as 0xRRGGBB.
class Png {
public:
    explicit Png(const fs::path& file) : s_(cairo_image_surface_create_from_png(file.c_str())) {
        EXPECT_EQ(cairo_surface_status(s_), CAIRO_STATUS_SUCCESS) << file;
    }
    ~Png() { cairo_surface_destroy(s_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    uint32_t rgb(int x, int y) const {
        if (cairo_surface_status(s_) != CAIRO_STATUS_SUCCESS || x < 0 || y < 0 || x >= width() || y >= height()) return 0xFFFFFFFF;
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s_) + size_t(y) * cairo_image_surface_get_stride(s_))[x] &
               0xFFFFFF;
    }

private:
    cairo_surface_t* s_;
};

struct CockpitRun : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("cockpit_test_" + std::to_string(::getpid()));
    fs::path modules = GAUGE_MODULE_DIR;
    std::string out, err;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    void write_panel(const std::string& text) { std::ofstream(dir / "panel.cfg") << text; }

    // Runs the program on the scratch panel (or `panel`), after `prefix` (env, timeout); returns
    // its exit status.
    int run(const std::string& arguments, const fs::path& panel = {}, const std::string& prefix = "") {
        fs::remove(dir / "out.png");
        std::string command = prefix + " " + std::string(COCKPIT) + " " + (panel.empty() ? dir : panel).string() + " --modules " +
                              modules.string() + " " + arguments + " >" + (dir / "stdout").string() + " 2>" +
                              (dir / "stderr").string();
        int status = std::system(command.c_str());
        out = read_text(dir / "stdout");
        err = read_text(dir / "stderr");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The trace records, keys in the order written.
    std::vector<nlohmann::ordered_json> trace() const {
        std::vector<nlohmann::ordered_json> records;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::ordered_json::parse(line));
        return records;
    }
};

}  // namespace cockpit_testing
