// The overhead panels through the host library: clicks and frames as a scenario gives them, with
// the sounds that start and the events that reach the simulation counted exactly.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gauges/overhead/common/magneto.h"
#include "host.h"
#include "platform/platform.h"
#include "scenario.h"
#include "trace.h"

namespace {

const std::string CAPTAIN = "Korvan-Tessal-Captains-Overhead-2k-v1s";
const std::string FO = "Korvan-Tessal-FO-Overhead-2k-v1s";

struct Sound {
    std::string gauge;
    uint32_t number;
    uint32_t bytes;
};

// One host run: a fresh session (so no record of an earlier test), the sounds and events seen.
class HostRun {
public:
    HostRun() : host_(GAUGE_MODULE_DIR), trace_(trace_text_) {
        platform_begin_session();
        host_.events().subscribe([this](const host::SimEvent& e) { events.push_back(e); });
        platform_set_sound_observer(&HostRun::sound_started, this);
    }
    ~HostRun() {
        platform_set_sound_observer(nullptr, nullptr);
        platform_clear_failures();
    }

    // Runs scenario lines; every line must run.
    void script(const std::string& lines) {
        host::Scenario scenario(host_, trace_);
        std::istringstream in(lines);
        EXPECT_EQ(scenario.run(in), 0) << trace_text_.str();
    }
    // Clears what was seen, runs the lines and returns the sounds they started.
    std::vector<Sound> sounds_of(const std::string& lines) {
        sounds.clear();
        events.clear();
        script(lines);
        return sounds;
    }
    int32_t picture(const std::string& gauge, int element) {
        host::Gauge* g = host_.find(gauge);
        return g ? g->elements.at(element)->picture : -2;
    }
    int count(uint32_t event_id) const {
        int n = 0;
        for (const auto& e : events) n += e.id == event_id;
        return n;
    }

    std::vector<Sound> sounds;
    std::vector<host::SimEvent> events;

private:
    static void sound_started(void* context, const platform_sound_started* s) {
        Dl_info info{};
        std::string gauge = dladdr(s->module, &info) && info.dli_fname ? info.dli_fname : "";
        gauge = gauge.substr(gauge.rfind('/') + 1);
        gauge = gauge.substr(0, gauge.rfind(".so"));
        static_cast<HostRun*>(context)->sounds.push_back({gauge, s->has_number ? s->number : 0u, s->bytes});
    }

    host::Host host_;
    std::ostringstream trace_text_;
    host::Trace trace_;
};

struct ClickSound {
    const char* what;
    int x, y;
    int32_t number;  // 0: the click plays nothing
    uint32_t bytes;
};

void expect_sounds(HostRun& run, const std::string& gauge, const std::vector<ClickSound>& table) {
    for (const ClickSound& c : table) {
        auto sounds = run.sounds_of("click " + gauge + " " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        if (c.number == 0) {
            EXPECT_TRUE(sounds.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(sounds.size(), 1u) << c.what;
        EXPECT_EQ(sounds[0].gauge, gauge) << c.what;
        EXPECT_EQ(sounds[0].number, uint32_t(c.number)) << c.what;
        EXPECT_EQ(sounds[0].bytes, c.bytes) << c.what;
    }
}

TEST(OverheadSounds, EachClickPlaysItsOwnSoundFromItsOwnModule) {
    HostRun run;
    run.script("load " + CAPTAIN + "\nload " + FO + "\nset 0x16c 1\nframe\n");
    expect_sounds(run, CAPTAIN, {
        {"ICE", 3, 30, 9001, 1534},
        {"L lever forward", 670, 40, 9201, 1534},
        {"R lever back", 760, 65, 9201, 1534},
        {"master bar raised", 736, 10, 9201, 1534},
        {"master bar pulled", 736, 30, 9901, 181998},
        {"NAV 1 tuning", 320, 45, 9401, 1712},
        {"START up", 912, 10, 9601, 60310},
        {"START centre", 912, 30, 9001, 1534},
        {"START down", 912, 45, 9601, 60310},
        {"FUEL PUMPS LEFT upper, on", 972, 20, 9801, 121885},
        {"FUEL PUMPS LEFT upper, off", 972, 20, 9801, 121885},
        {"FUEL PUMPS LEFT lower", 972, 40, 9001, 1534},
        {"VIB up", 942, 10, 9001, 1534},
        {"left start spot", 710, 15, 0, 0},
        {"HEADING setting area", 555, 55, 0, 0},
    });
    expect_sounds(run, FO, {
        {"BLOWERS RIGHT", 606, 30, 9001, 1534},
        {"L lever forward", 225, 40, 9101, 1534},
        {"master bar raised", 289, 10, 9101, 1534},
        {"master bar pulled", 289, 30, 9501, 181998},
        {"NAV 2 tuning", 725, 45, 9201, 1712},
        {"START down", 472, 45, 9301, 60310},
        {"FUEL PUMPS RIGHT upper", 557, 20, 9401, 121885},
        {"SIGNS SMOKE on", 887, 30, 9601, 17579},
        {"SIGNS SMOKE off", 887, 30, 9601, 17579},
        {"SIGNS SEAT", 917, 30, 9701, 17579},
        {"transponder IDENT", 785, 55, 9001, 1534},
        {"right start spot", 308, 15, 0, 0},
    });
}

TEST(OverheadEvents, MasterBarEventsOnceAndTheLeftButtonTwiceOnlyWhenItGoesIn) {
    HostRun run;
    run.script("load " + CAPTAIN + "\nload " + FO + "\nframe\n");
    run.sounds_of("click " + CAPTAIN + " 736 30\nframe\nclick " + FO + " 289 30\nclick " + CAPTAIN + " 736 30\n");
    EXPECT_EQ(run.count(0x1018C), 1);
    EXPECT_EQ(run.count(0x10192), 1);
    EXPECT_EQ(run.events.size(), 2u);

    run.sounds_of("click " + FO + " 170 35\n");
    EXPECT_EQ(run.count(0x101D7), 2);
    run.sounds_of("click " + FO + " 170 35\n");
    EXPECT_EQ(run.count(0x101D7), 1);
    run.sounds_of("click " + CAPTAIN + " 610 35\n");  // the captain's button: once, going in
    EXPECT_EQ(run.count(0x101D7), 1);
}

// Without a record: levers at OFF, the bar down, lever and bar clicks play and do nothing else,
// the start spots still start, the mirror does nothing and the engine start finds the bar down.
TEST(OverheadSharedRegion, FailedRegionLeavesTheGroupDeadButSafe) {
    struct Failure {
        const char* call;
        int32_t code;
    };
    for (Failure f : {Failure{"shared_create", int32_t(PLATFORM_ERROR_ACCESS_DENIED)},
                      Failure{"shared_map", int32_t(PLATFORM_ERROR_NOT_ENOUGH_MEMORY)}}) {
        SCOPED_TRACE(f.call);
        HostRun run;
        platform_fail_call(uint32_t(platform_call_by_name(f.call)), f.code, 0, 1);
        run.script("load " + CAPTAIN + "\nset 0x16c 1\nset 0x83 1\nset 0x84 3\nframe\n");
        EXPECT_EQ(run.picture(CAPTAIN, 13), 1);  // bar down
        EXPECT_EQ(run.picture(CAPTAIN, 14), 0);
        EXPECT_EQ(run.picture(CAPTAIN, 15), 0);  // not mirrored

        auto sounds = run.sounds_of("click " + CAPTAIN + " 670 40\nclick " + CAPTAIN + " 736 30\nclick " + CAPTAIN +
                                    " 736 10\nframe\n");
        ASSERT_EQ(sounds.size(), 3u);
        EXPECT_EQ(sounds[0].number, 9201u);
        EXPECT_EQ(sounds[1].number, 9901u);
        EXPECT_EQ(sounds[2].number, 9201u);
        EXPECT_TRUE(run.events.empty());
        EXPECT_EQ(run.picture(CAPTAIN, 13), 1);
        EXPECT_EQ(run.picture(CAPTAIN, 15), 0);

        run.sounds_of("click " + CAPTAIN + " 710 15\nclick " + CAPTAIN + " 755 15\n");
        EXPECT_EQ(run.count(0x1018B), 1);
        EXPECT_EQ(run.count(0x10191), 1);

        // Every other condition of the left engine start is met: refused, the bar reads down.
        run.sounds_of("click " + CAPTAIN + " 885 10\nclick " + CAPTAIN + " 912 10\nclick " + CAPTAIN +
                      " 972 20\nclick " + CAPTAIN + " 942 10\n");
        EXPECT_EQ(run.count(0x1018B), 0);

        // The first officer's panel, loaded after the failure, makes the record and works.
        run.sounds_of("set 0x83 0\nload " + FO + "\nclick " + FO + " 225 40\nframe\n");
        EXPECT_EQ(run.count(0x10189), 1);
        EXPECT_EQ(run.picture(FO, 15), 1);
        EXPECT_EQ(run.picture(CAPTAIN, 15), 0);
    }
}

// Another program writes the record: codes outside 0..3 show BOTH and lever clicks on them
// change nothing and send nothing; a bar value other than 0 and 1 reads as up.
TEST(OverheadSharedRegion, FieldsWrittenByAnotherProgram) {
    HostRun run;
    run.script("load " + CAPTAIN + "\nframe\n");
    PLATFORM_SHARED_REGION region = platform_shared_create(MAGNETO_RECORD_NAME, sizeof(MagnetoRecord));
    ASSERT_EQ(platform_last_error(), PLATFORM_ERROR_ALREADY_EXISTS);
    auto* record = static_cast<MagnetoRecord*>(platform_shared_map(region, sizeof(MagnetoRecord)));
    ASSERT_NE(record, nullptr);

    for (int32_t code : {4, -1, 1 << 30, int32_t(0x80000000)}) {
        SCOPED_TRACE(code);
        *record = {code, code, 7};
        run.sounds_of("frame\nclick " + CAPTAIN + " 670 40\nclick " + CAPTAIN + " 700 65\nclick " + CAPTAIN +
                      " 790 40\nclick " + CAPTAIN + " 760 65\nframe\n");
        EXPECT_TRUE(run.events.empty());
        EXPECT_EQ(record->left_magneto, code);
        EXPECT_EQ(record->right_magneto, code);
        EXPECT_EQ(run.picture(CAPTAIN, 13), 0);
        EXPECT_EQ(run.picture(CAPTAIN, 14), 3);
        EXPECT_EQ(run.picture(CAPTAIN, 15), 3);
    }
    // A bar value of 7 is not "pulled": pulling it sends the events and holds the levers.
    run.sounds_of("click " + CAPTAIN + " 736 30\nframe\n");
    EXPECT_EQ(run.count(0x1018C), 1);
    EXPECT_EQ(record->left_magneto, 0);
    EXPECT_EQ(record->right_magneto, 0);
    EXPECT_EQ(record->master_bar_pulled, 1);
    platform_shared_unmap(record);
}

// Every picture each element loads, by resource number: icons picture k, moving images the strip
// then its window. The sizes the panels' tables give, for both modules.
TEST(OverheadPictures, EachElementLoadsPicturesOfItsSizes) {
    struct Size {
        int w, h;
    };
    const std::map<uint32_t, std::vector<Size>> sizes = {
        {1000, {{1023, 85}}},
        {5803, {{1024, 768}}},
        {3600, {{66, 69}}},
        {4000, {{365, 17}, {42, 17}}},
        {3800, {{365, 17}, {42, 17}}},
        {3410, {{152, 21}, {152, 21}}},
        {2210, {{27, 21}, {21, 21}, {27, 21}}},
        {2410, {{21, 22}, {21, 21}, {21, 21}}},
        {2610, {{21, 21}, {21, 21}, {21, 21}}},
        {2810, {{21, 21}, {21, 21}, {21, 21}}},
        {3010, {{21, 21}, {21, 21}, {21, 21}}},
        {3210, {{21, 21}, {21, 21}, {21, 21}}},
        {2000, {{14, 48}, {14, 48}}},
        {1800, {{67, 65}, {67, 65}, {67, 65}, {67, 65}}},
        {1600, {{63, 65}, {63, 65}, {63, 65}, {63, 65}}},
        {1200, {{53, 59}, {53, 59}}},
        {4200, {{3, 3}, {3, 3}}},
        {4300, {{3, 3}, {3, 3}}},
        {5200, {{16, 35}, {16, 35}}},
        {5000, {{16, 26}, {16, 26}}},
        {4800, {{15, 26}, {15, 26}, {15, 26}}},
        {5400, {{15, 22}, {15, 22}}},
        {5700, {{15, 27}, {15, 27}}},
        {4400, {{15, 22}, {15, 22}}},
        {4600, {{16, 22}, {16, 22}}},
        {6200, {{15, 22}, {15, 22}}},
    };
    host::Host h(GAUGE_MODULE_DIR);
    for (const std::string& name : {CAPTAIN, FO}) {
        host::Gauge& g = h.load(name);
        for (const auto& e : g.elements) {
            if (e->kind() == ELEMENT_TYPE_STRING) continue;
            SCOPED_TRACE(name + " element " + std::to_string(e->index));
            auto want = sizes.find(e->element->resource_id);
            ASSERT_NE(want, sizes.end()) << e->element->resource_id;
            ASSERT_EQ(e->pictures.size(), want->second.size());
            for (size_t k = 0; k < e->pictures.size(); ++k) {
                ASSERT_TRUE(e->pictures[k]) << k;
                EXPECT_EQ(e->pictures[k]->width, want->second[k].w) << k;
                EXPECT_EQ(e->pictures[k]->height, want->second[k].h) << k;
            }
        }
    }
}

}  // namespace
