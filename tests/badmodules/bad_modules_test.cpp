// gaugehost with bad module files beside a good one: each bad file is refused with an error that
// names it and says what is wrong, and the good gauge still loads, runs and is drawn.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bad_module_folder.h"

namespace {

namespace fs = std::filesystem;
using bad_modules::refused;

// Each test process works in its own folder, named after its process id, so parallel runs don't
// collide. The folder is removed after the test; the modules in it are mostly symlinks, and
// removing those leaves the built files alone.
struct BadModules : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("bad_modules_test_" + std::to_string(::getpid()));
    void SetUp() override { bad_modules::make_folder(dir / "modules"); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(BadModules, GaugehostRefusesEachByNameAndRunsTheRest) {
    std::ofstream scenario(dir / "panel.scn");
    // One load per table entry, from the first line on, so refused[i] is loaded on scenario line i
    // + 1; the checks on the errors rely on this order.
    for (const auto& m : refused) scenario << "load " << m.name << "\n";
    scenario << "load " << bad_modules::good_module << "\nframe 2\ndump " << bad_modules::good_module << "\n"
             << "render " << bad_modules::good_module << " " << (dir / "good.png").string() << "\n";
    // Closing flushes the scenario to disk before gaugehost opens it.
    scenario.close();

    std::string command = std::string(GAUGEHOST) + " script " + (dir / "panel.scn").string() + " --modules " +
                          (dir / "modules").string();
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string trace;
    char buffer[4096];
    // Read to end of file before pclose, or gaugehost could block on a full pipe while the test
    // waits for it to exit.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) trace.append(buffer, n);
    int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status)) << "gaugehost did not exit: status " << status << "\n" << trace;
    EXPECT_EQ(WEXITSTATUS(status), 1) << "failed loads make the run fail";

    std::vector<nlohmann::json> errors;
    int elements = 0;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        auto record = nlohmann::json::parse(line);
        if (record["t"] == "error") errors.push_back(record);
        if (record["t"] == "element" && record["gauge"] == bad_modules::good_module) ++elements;
    }
    // Fatal on a mismatch, because the loop below uses the error's index to look up refused.
    ASSERT_EQ(errors.size(), std::size(refused)) << trace;
    for (size_t i = 0; i < errors.size(); ++i) {
        SCOPED_TRACE(refused[i].name);
        std::string message = errors[i]["message"];
        EXPECT_EQ(errors[i]["line"], int(i) + 1);
        EXPECT_NE(message.find((dir / "modules" / refused[i].name).string() + ".so"), std::string::npos) << message;
        EXPECT_NE(message.find(refused[i].reason), std::string::npos) << message;
    }
    EXPECT_GT(elements, 1) << "the good gauge's elements are dumped";
    // file_size throws when the picture is missing, so that fails the test too, not just an empty
    // file.
    EXPECT_GT(fs::file_size(dir / "good.png"), 0u) << "and it is drawn";
}

}  // namespace
