// The help viewer: every request reaches the host; in interactive use an existing file goes to the
// desktop's viewer as one absolute path that no name can turn into an option or a command. A
// request that names no loaded module (the stand-in here) takes the working folder as its help
// folder; the control unit's and the cockpit's tests ask as a real module does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform.h"

namespace fs = std::filesystem;

namespace {

struct Request {
    void* module;
    std::string file;
    uint32_t command;
};

class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override {
        platform_clear_failures();
        old_dir = fs::current_path();
        dir = fs::path(testing::TempDir()) / ("help_" + std::to_string(getpid()));
        fs::create_directories(dir / "bin");
        fs::current_path(dir);
        // A stand-in desktop viewer that writes down its arguments, one a line, then stays open
        // until the test has heard from it: a platform that waited for its viewer would never
        // return. Its streams lead nowhere and its wait is bounded, so that such a hang ends.
        ASSERT_EQ(mkfifo((dir / "ready").c_str(), 0600), 0);
        std::ofstream(dir / "bin" / "xdg-open") << "#!/bin/sh\nexec > /dev/null 2>&1\nfor a in \"$@\"; do echo \"$a\"; done >> "
                                                << (dir / "viewer.log") << "\ntimeout 120 tee " << (dir / "ready")
                                                << " < /dev/null\n";
        fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
        old_path = std::getenv("PATH");
        setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);
        platform_set_help_observer(
            [](void* self, void* module, const char* file, uint32_t command) {
                static_cast<HelpViewer*>(self)->requests.push_back({module, file, command});
            },
            this);
    }
    void TearDown() override {
        platform_set_help_observer(nullptr, nullptr);
        platform_set_help_desktop(0);
        setenv("PATH", old_path.c_str(), 1);
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
    // Waits until the viewer that was started last has written down its arguments and ends.
    void hear_from_viewer() {
        int ready = open((dir / "ready").c_str(), O_RDONLY);
        ASSERT_GE(ready, 0);
        char c;
        while (read(ready, &c, 1) > 0) {
        }
        close(ready);
    }
    // Where the viewer is to find a file of the help folder.
    std::string shown(const std::string& name) { return (fs::canonical(dir) / name).string(); }
    std::vector<std::string> viewer_arguments() {
        std::ifstream in(dir / "viewer.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path old_dir, dir;
    std::string old_path;
    std::vector<Request> requests;
    int module_stand_in = 0;
};

TEST_F(HelpViewer, ReportsEveryRequestAndOpensOnlyExistingFiles) {
    fs::create_directories("gauges");
    std::ofstream("gauges/UNIT.HLP") << "help";
    EXPECT_EQ(platform_help_open(&module_stand_in, "gauges/MISSING.HLP", PLATFORM_HELP_CONTENTS, 0), 1);
    platform_set_help_desktop(1);
    EXPECT_EQ(platform_help_open(&module_stand_in, "gauges/MISSING.HLP", PLATFORM_HELP_CONTENTS, 0), 1);
    EXPECT_EQ(platform_help_open(&module_stand_in, "gauges/UNIT.HLP", PLATFORM_HELP_CONTENTS, 0), 1);
    hear_from_viewer();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].module, &module_stand_in);
    EXPECT_EQ(requests[2].file, "gauges/UNIT.HLP");
    EXPECT_EQ(requests[2].command, PLATFORM_HELP_CONTENTS);
    EXPECT_EQ(viewer_arguments(), std::vector<std::string>{shown("gauges/UNIT.HLP")});
}

TEST_F(HelpViewer, FileNamesStayOneArgumentThatIsNoOption) {
    const std::vector<std::string> names = {"--help", "a b;touch injected", "$(touch injected)"};
    platform_set_help_desktop(1);
    for (const std::string& name : names) {
        std::ofstream(name) << "help";
        EXPECT_EQ(platform_help_open(&module_stand_in, name.c_str(), PLATFORM_HELP_CONTENTS, 0), 1);
        hear_from_viewer();
    }
    std::vector<std::string> expected;
    for (const std::string& name : names) expected.push_back(shown(name));
    EXPECT_EQ(viewer_arguments(), expected);
    EXPECT_FALSE(fs::exists("injected"));
}

TEST_F(HelpViewer, HelpFileShownFromItsReadablePage) {
    fs::create_directories("gauges");
    std::ofstream("gauges/UNIT.html") << "<p>help</p>";
    platform_set_help_desktop(1);
    EXPECT_EQ(platform_help_open(&module_stand_in, "gauges\\UNIT.HLP", PLATFORM_HELP_CONTENTS, 0), 1);
    hear_from_viewer();
    EXPECT_EQ(requests.at(0).file, "gauges\\UNIT.HLP");
    EXPECT_EQ(viewer_arguments(), std::vector<std::string>{shown("gauges/UNIT.html")});
}

// Names that lead out of the help folder are reported but refused, and nothing is opened: only the
// last, harmless request reaches the viewer.
TEST_F(HelpViewer, NamesOutsideTheHelpFolderOpenNothing) {
    const fs::path outside = dir.parent_path() / ("outside_" + std::to_string(getpid()) + ".html");
    std::ofstream(outside) << "secret";
    fs::create_directories("gauges");
    fs::create_symlink(outside, "gauges/LINK.html");
    fs::create_symlink(dir.parent_path(), "gauges/up");
    std::ofstream("gauges/LINK.HLP") << "help";
    std::ofstream("gauges/UNIT.HLP") << "help";
    const std::string name = outside.filename().string();
    const std::vector<std::string> refused = {
        outside.string(), "../" + name, "gauges/../../" + name, "gauges\\..\\..\\" + name,
        "gauges/LINK.html", "gauges/up/" + name};
    platform_set_help_desktop(1);
    for (const std::string& file : refused)
        EXPECT_EQ(platform_help_open(&module_stand_in, file.c_str(), PLATFORM_HELP_CONTENTS, 0), 0) << file;
    // A page that leads outside is not shown for its help file: the help file itself is.
    EXPECT_EQ(platform_help_open(&module_stand_in, "gauges/LINK.HLP", PLATFORM_HELP_CONTENTS, 0), 1);
    hear_from_viewer();
    EXPECT_EQ(requests.size(), refused.size() + 1);
    EXPECT_EQ(viewer_arguments(), std::vector<std::string>{shown("gauges/LINK.HLP")});
    fs::remove(outside);
}

TEST_F(HelpViewer, InjectedFailureOpensNothing) {
    platform_fail_call(PLATFORM_CALL_HELP, 0, 0, 1);
    EXPECT_EQ(platform_help_open(&module_stand_in, "gauges/UNIT.HLP", PLATFORM_HELP_CONTENTS, 0), 0);
    EXPECT_TRUE(requests.empty());
}

}  // namespace
