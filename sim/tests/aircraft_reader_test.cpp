// The aircraft description's reader: the real aircraft reads whole, and a fault in a description
// is refused with the file, line and value named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "aircraft.h"
#include "units.h"

namespace {

namespace fs = std::filesystem;

TEST(AircraftReader, TheTessalReadsWithItsEnginesTanksAndControls) {
    auto a = sim::load_aircraft(PANEL_AIRCRAFT_DIR);
    EXPECT_NEAR(a->wing_area, 987 * sim::kFeet * sim::kFeet, 0.01);
    EXPECT_NEAR(a->empty_mass, 16900 * sim::kPound, 0.01);
    ASSERT_EQ(a->engines.size(), 2u);
    EXPECT_NEAR(a->engines[0].engine->displacement_m3, 1830 * 0.0254 * 0.0254 * 0.0254, 1e-9);
    EXPECT_NEAR(a->engines[1].propeller->diameter_m, 138 * 0.0254, 1e-9);
    EXPECT_EQ(a->tanks.size(), 4u);
    EXPECT_FALSE(a->components.empty());
    for (const auto& axis : a->axes) EXPECT_FALSE(axis.empty());
    // A two-variable table interpolates between rows and columns.
    const auto& ct = a->engines[0].propeller->thrust;
    double mid = ct.lookup(0.5, 27.5);
    double corners[4] = {ct.lookup(0.4, 25), ct.lookup(0.4, 30), ct.lookup(0.6, 25), ct.lookup(0.6, 30)};
    EXPECT_NEAR(mid, (corners[0] + corners[1] + corners[2] + corners[3]) / 4, 1e-12);
}

// A folder with one description file, broken as each case asks.
struct Broken {
    const char* what;
    const char* replace;  // text of the real description to change
    const char* with;
    const char* message;  // what the error must say, as a regular expression
};

TEST(AircraftReader, AFaultNamesTheFileLineAndValue) {
    const Broken cases[] = {
        {"not a number", "<wingarea unit=\"FT2\"> 987 </wingarea>", "<wingarea unit=\"FT2\"> 98x7 </wingarea>",
         "broken\\.xml:[0-9]+: <wingarea>: \"98x7\" is not a number"},
        {"unknown unit", "<wingspan unit=\"FT\"> 95 </wingspan>", "<wingspan unit=\"FURLONG\"> 95 </wingspan>",
         "broken\\.xml:[0-9]+: <wingspan>: unknown unit \"FURLONG\""},
        {"not XML", "</metrics>", "</metricz>", "broken\\.xml:[0-9]+: cannot read the aircraft file"},
        {"unknown operation", "<value> 5.0 </value>", "<power_of_ten> 5.0 </power_of_ten>", "broken\\.xml:[0-9]+: <power_of_ten>: is not an operation"},
        {"a missing engine file", "<engine file=\"radial14\">", "<engine file=\"../radial14\">",
         "broken\\.xml:[0-9]+: <engine>: needs the engine's file name"},
    };
    std::ifstream in(fs::path(PANEL_AIRCRAFT_DIR) / "tessal.xml");
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Broken& c : cases) {
        fs::path dir = fs::temp_directory_path() / ("aircraft_reader_test_" + std::to_string(::getpid())) / "broken";
        fs::create_directories(dir / "Engines");
        for (const char* f : {"radial14.xml", "prop3_11ft6.xml"})
            fs::copy_file(fs::path(PANEL_AIRCRAFT_DIR) / "Engines" / f, dir / "Engines" / f, fs::copy_options::overwrite_existing);
        std::string text = original;
        size_t at = text.find(c.replace);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::string(c.replace).size(), c.with);
        std::ofstream(dir / "broken.xml") << text;
        try {
            sim::load_aircraft(dir.string());
            ADD_FAILURE() << c.what << ": read without an error";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::regex_search(e.what(), std::regex(c.message))) << c.what << ": " << e.what();
        }
        fs::remove_all(dir.parent_path());
    }
}

}  // namespace
