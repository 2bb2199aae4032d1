// The control unit through the host library, as the simulator drives it: the servo law's commands
// case by case, what engaging, disengaging and kill send (counted exactly), the unit without its
// settings record, and the record shared with another process of the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/command_output.h"
#include "gauges/autopilot/control_unit/settings_record.h"
#include "host.h"
#include "platform/platform.h"
#include "platform_link.h"
#include "scenario.h"
#include "trace.h"

namespace {

const std::string UNIT = "Korvan-ASTRANE-VUVEDAD-2K-v1s";
constexpr uint32_t RUDDER = 0x100a0, AILERON = 0x1009f, ELEVATOR = 0x1009e;

using Fields = std::array<int32_t, 5>;  // rudder, aileron, elevator sensitivity, pitch, bank setting
using Commands = std::array<int32_t, 3>;  // rudder, aileron, elevator

// One host run in a fresh session, so that no record of an earlier test is found.
class UnitRun {
public:
    UnitRun() : host_(GAUGE_MODULE_DIR), trace_(trace_text_) {
        platform_clear_failures();
        platform_begin_session();
        platform_ = std::make_unique<host::PlatformLink>(host_, trace_);
        host_.events().subscribe([this](const host::SimEvent& e) { events.push_back(e); });
    }
    ~UnitRun() { platform_clear_failures(); }

    // Runs scenario lines, every one of which must run; returns the events they sent.
    std::vector<host::SimEvent> run(const std::string& lines) {
        events.clear();
        host::Scenario scenario(host_, trace_);
        platform_->add_commands(scenario);  // poke, shared, fail
        std::istringstream in(lines);
        EXPECT_EQ(scenario.run(in), 0) << trace_text_.str();
        return events;
    }
    // Runs the lines and expects exactly one set of commands from them.
    Commands commands(const std::string& lines) {
        auto sent = run(lines);
        EXPECT_EQ(sent.size(), 3u);
        if (sent.size() != 3) return {-1, -1, -1};
        EXPECT_EQ(sent[0].id, RUDDER);
        EXPECT_EQ(sent[1].id, AILERON);
        EXPECT_EQ(sent[2].id, ELEVATOR);
        return {int32_t(sent[0].value), int32_t(sent[1].value), int32_t(sent[2].value)};
    }
    double reading(int element) { return host_.find(UNIT)->elements.at(element)->reading; }

    std::vector<host::SimEvent> events;

private:
    host::Host host_;
    std::ostringstream trace_text_;
    host::Trace trace_;
    std::unique_ptr<host::PlatformLink> platform_;
};

std::string poke(const Fields& f) {
    std::string lines;
    for (int i = 0; i < 5; ++i)
        lines += "poke " SETTINGS_RECORD_NAME " " + std::to_string(i) + " " + std::to_string(f[i]) + "\n";
    return lines;
}

struct Tokens {
    double suction = 5.0;                       // factor 1.0
    std::array<double, 4> oil = {8192, 0, 0, 0};  // supply factor 0.6547619
    double heading = 102, heading_setting = 100, pitch = 1, bank = -3;
};

std::string set(const Tokens& t) {
    std::ostringstream s;
    s.precision(17);
    s << "set 0x161 " << t.suction << "\nset 0x94 " << t.oil[0] << "\nset 0xb7 " << t.oil[1] << "\nset 0xda "
      << t.oil[2] << "\nset 0xfd " << t.oil[3] << "\nset 0x54 " << t.heading << "\nset 0x6b " << t.heading_setting
      << "\nset 0x4e " << t.pitch << "\nset 0x50 " << t.bank << "\n";
    return s.str();
}

Tokens with(void (*change)(Tokens&)) {
    Tokens t;
    if (change) change(t);
    return t;
}

struct LawCase {
    const char* what;
    Fields fields;
    Tokens tokens;
    Commands expected;
};

// Each case: one engaged update from a cleared integral.
TEST(ServoLaw, CommandsOfOneUpdate) {
    const Fields middle = {0, 0, 0, 0, 0};
    const Tokens level = with([](Tokens& t) { t.heading = 100, t.pitch = 0, t.bank = 0; });
    const LawCase cases[] = {
        {"worked example", middle, {}, {-3928, -5892, 2013}},
        {"sensitivities 24 double the terms", {24, 24, 24, 0, 0}, {}, {-7857, -11785, 4026}},
        {"sensitivities -24 silence every channel", {-24, -24, -24, 0, 0}, {}, {0, 0, 0}},
        {"heading 10 against 350 wraps to +20, limited to 5", middle,
         with([](Tokens& t) { t.heading = 10, t.heading_setting = 350, t.pitch = 0, t.bank = 0; }), {-9821, 0, 0}},
        {"heading 350 against 10 wraps to -20", middle,
         with([](Tokens& t) { t.heading = 350, t.heading_setting = 10, t.pitch = 0, t.bank = 0; }), {9821, 0, 0}},
        {"an error of exactly 180 stays", middle,
         with([](Tokens& t) { t.heading = 180, t.heading_setting = 0, t.pitch = 0, t.bank = 0; }), {-9821, 0, 0}},
        {"an error of exactly -180 stays", middle,
         with([](Tokens& t) { t.heading = 0, t.heading_setting = 180, t.pitch = 0, t.bank = 0; }), {9821, 0, 0}},
        {"bank setting 9 keeps the heading hold", {0, 0, 0, 0, 9}, with([](Tokens& t) { t.pitch = 0, t.bank = 0; }),
         {-3928, -5892, 0}},
        {"bank setting 10 gates it", {0, 0, 0, 0, 10}, with([](Tokens& t) { t.pitch = 0, t.bank = 0; }), {0, -5892, 0}},
        {"bank setting -9 keeps it", {0, 0, 0, 0, -9}, with([](Tokens& t) { t.pitch = 0, t.bank = 0; }),
         {-3928, 5892, 0}},
        {"bank setting -10 gates it", {0, 0, 0, 0, -10}, with([](Tokens& t) { t.pitch = 0, t.bank = 0; }), {0, 5892, 0}},
        {"pitch setting 1 acts like 0", {0, 0, 0, 1, 0}, level, {0, 0, 0}},
        {"pitch setting -3 acts like -2", {0, 0, 0, -3, 0}, level, {0, 0, -2013}},
        {"pitch setting 3 acts like 2", {0, 0, 0, 3, 0}, level, {0, 0, 2013}},
        {"bank setting -3 acts like -2", {0, 0, 0, 0, -3}, level, {0, 1964, 0}},
        {"bank setting 3 acts like 2", {0, 0, 0, 0, 3}, level, {0, -1964, 0}},
        {"engine 2 at exactly 7080 counts as none", middle, with([](Tokens& t) { t.oil = {0, 7080, 0, 0}; }), {0, 0, 0}},
        {"engine 4 at exactly 7080 counts as none", middle, with([](Tokens& t) { t.oil = {0, 0, 0, 7080}; }), {0, 0, 0}},
        {"engine 1 at 7080 counts in full", middle, with([](Tokens& t) { t.oil = {7080, 0, 0, 0}; }),
         {-3395, -5092, 1740}},
        {"engine 2 at 7081 counts", middle, with([](Tokens& t) { t.oil = {0, 7081, 0, 0}; }), {-3395, -5093, 1740}},
        {"the highest pressure counts", middle, with([](Tokens& t) { t.oil = {0, 0, 7080, 6000}; }),
         {-2877, -4316, 1474}},
        {"no suction, no command", middle, with([](Tokens& t) { t.suction = 0; }), {0, 0, 0}},
        {"large products stop at the limits", {24, 24, 24, 0, 0},
         with([](Tokens& t) { t.suction = 10, t.oil = {16384, 0, 0, 0}, t.heading = 110, t.pitch = 10, t.bank = 10; }),
         {-16384, 16384, 16384}},
        {"and at the other limits", {24, 24, 24, 0, 0},
         with([](Tokens& t) { t.suction = 10, t.oil = {16384, 0, 0, 0}, t.heading = 90, t.pitch = -10, t.bank = -10; }),
         {16384, -16384, -16384}},
    };
    UnitRun run;
    run.run("load " + UNIT + "\nframe\n");
    for (const LawCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run.commands(poke(c.fields) + set(c.tokens) + "set 0x67 1\nframe\n"), c.expected);
        EXPECT_EQ(run.commands("set 0x67 0\nframe\n"), (Commands{0, 0, 0}));  // and the integral back to 0
    }
}

// Disengaging sends zeros once and clears the integral; engaging clears nothing; kill while
// engaged sends zeros once and keeps the integral for the next install.
TEST(ServoLaw, DisengagementAndKill) {
    UnitRun run;
    run.run(set(Tokens{}) + "load " + UNIT + "\n");
    EXPECT_TRUE(run.run("frame 3\n").empty());  // not engaged: nothing
    EXPECT_EQ(run.commands("set 0x67 1\nframe\n"), (Commands{-3928, -5892, 2013}));   // integral 1
    EXPECT_EQ(run.commands("frame\n"), (Commands{-3928, -5892, 2062}));               // integral 2
    EXPECT_EQ(run.commands("set 0x67 0.5\nframe\n"), (Commands{0, 0, 0}));
    EXPECT_TRUE(run.run("frame 3\nset 0x67 0\nframe\n").empty());
    EXPECT_EQ(run.commands("set 0x67 1\nframe\n"), (Commands{-3928, -5892, 2013}));   // from 0 again
    EXPECT_EQ(run.commands("kill " + UNIT + "\n"), (Commands{0, 0, 0}));
    EXPECT_EQ(run.commands("install " + UNIT + "\nframe\n"), (Commands{-3928, -5892, 2062}));  // integral kept
    EXPECT_TRUE(run.run("set 0x67 0\nframe\nkill " + UNIT + "\n").size() == 3u);  // the disengagement's only
}

// Without its record the unit shows zero positions, its knobs change nothing and its servo law
// sends nothing, not even on disengagement; kill while engaged still lets go of the servos.
TEST(SettingsRecord, NotOpenedMeansSilentServosAndDeadKnobs) {
    struct Failure {
        const char* call;
        uint32_t code;
    };
    for (Failure f : {Failure{"shared_create", PLATFORM_ERROR_ACCESS_DENIED},
                      Failure{"shared_map", PLATFORM_ERROR_NOT_ENOUGH_MEMORY}}) {
        SCOPED_TRACE(f.call);
        UnitRun run;
        platform_fail_call(uint32_t(platform_call_by_name(f.call)), int32_t(f.code), 0, 1);
        EXPECT_TRUE(run.run(set(Tokens{}) + "set 0x67 1\nload " + UNIT +
                            "\nframe 2\nset 0x67 0\nframe\nset 0x67 1\nframe\n")
                        .empty());
        // Every knob that sets a value: AIL L, ELE up, and each sensitivity window's up part.
        run.run("click " + UNIT + " 345 40\nclick " + UNIT + " 630 40\nclick " + UNIT + " 250 420\nclick " + UNIT +
                " 480 420\nclick " + UNIT + " 710 420\nframe\n");
        for (int element : {1, 2, 3, 7}) EXPECT_EQ(run.reading(element), 0.0) << element;
        EXPECT_EQ(run.commands("kill " + UNIT + "\n"), (Commands{0, 0, 0}));
        // The next install finds a record again, still all zero.
        run.run("install " + UNIT + "\nframe\n");
        EXPECT_EQ(run.reading(7), -1.0);
    }
}

// Another process of the run opens the record by its name: it sees the knobs' settings, and the
// unit shows and flies by what the other process writes.
TEST(SettingsRecord, SharedWithAnotherProcess) {
    UnitRun run;
    run.run("load " + UNIT + "\nhold " + UNIT + " 345 40 6\nhold " + UNIT + " 250 420 2\n");
    const std::string tool = std::string(REGION_TOOL) + " write " SETTINGS_RECORD_NAME " 20 ";
    EXPECT_EQ(command_output(tool + "3 -4"), "183 2 0 0 -4 6\n");
    run.run("frame\n");
    EXPECT_DOUBLE_EQ(run.reading(1), 2 * 1.4);  // rudder scale
    EXPECT_EQ(run.reading(7), 2.0);              // bank index: 6 half degrees, less one degree
    EXPECT_EQ(command_output(tool + "4 0"), "183 2 0 0 -4 0\n");
    run.run("frame\n");
    EXPECT_EQ(run.reading(7), -1.0);
}

// A click on the instruction plate hands the unit's operating instructions to the desktop's viewer,
// by the absolute path of the page the build ships beside the modules' folder, whatever the working
// folder. The stand-in viewer tells the test what it was given through a pipe, which the test
// waits on.
TEST(InstructionPlate, OpensTheOperatingInstructions) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("plate_" + std::to_string(getpid()));
    fs::create_directories(dir);
    ASSERT_EQ(mkfifo((dir / "told").c_str(), 0600), 0);
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexec > /dev/null 2>&1\necho \"$1\" > " << (dir / "told") << "\n";
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string old_path = std::getenv("PATH"), old_dir = fs::current_path();
    setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
    fs::current_path(dir);
    platform_set_help_desktop(1);

    UnitRun run;
    run.run("load " + UNIT + "\nclick " + UNIT + " 680 260\n");
    std::string shown;
    std::ifstream(dir / "told") >> shown;

    platform_set_help_desktop(0);
    fs::current_path(old_dir);
    setenv("PATH", old_path.c_str(), 1);
    const fs::path page = fs::canonical(fs::path(HELP_FOLDER) / "gauges" / "ASTRANE.VUVEDAD.html");
    EXPECT_EQ(shown, page.string());
    std::ifstream in(page);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* topic : {"Engaging and disengaging", "Sensitivity scales", "RUD knob", "AIL knob", "ELE knob"})
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
    fs::remove_all(dir);
}

}  // namespace
