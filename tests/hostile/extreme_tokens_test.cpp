// Every panel module with every simulator token at an extreme: not a number, infinities, zero and
// the largest value, for f64 tokens, and for integer tokens the bit patterns at the ends of the
// 32 bits. Each module is loaded, run, clicked, held and dragged in every mouse area, lit and
// unlit, drawn, killed and installed again. Nothing may crash (or, in the sanitizer build, trip a
// sanitizer), and no icon may ask for a picture outside its strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "host.h"
#include "renderer.h"
#include "token_table.h"

namespace {

namespace fs = std::filesystem;
using namespace host;

struct Extreme {
    const char* name;
    double f64;        // for f64 tokens
    double integer;    // for integer tokens: the u32 value held
};

constexpr double inf = std::numeric_limits<double>::infinity();
// clang-format off
const Extreme extremes[] = {
    {"nan",  std::numeric_limits<double>::quiet_NaN(), 2147483648.0},  // 0x80000000
    {"+inf",  inf,                                     2147483647.0},  // 0x7FFFFFFF
    {"-inf", -inf,                                     3735928559.0},  // 0xDEADBEEF: no BCD digits
    {"zero",  0.0,                                     0.0},
    {"huge",  1e308,                                   4294967295.0},  // 0xFFFFFFFF, -1 as signed
};
// clang-format on

constexpr uint32_t panel_lights = 0x0a;

// The panel's modules: every module in the folder but the host's own test gauges, the cockpit's own
// instruments included.
std::vector<std::string> panel_modules() {
    static const std::set<std::string> test_gauges = {"Test-Gauge", "Test-Gauge-Plain", "Sound-Test"};
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(GAUGE_MODULE_DIR))
        if (entry.path().extension() == ".so" && !test_gauges.count(entry.path().stem().string()))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The aircraft maker's twenty-four, and the cockpit's own five instruments.
TEST(PanelModules, AllAreFound) {
    const auto names = panel_modules();
    const auto own = std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("Tessal-Cockpit-", 0) == 0; });
    EXPECT_EQ(names.size() - own, 24u);
    EXPECT_EQ(own, 5);
}

void set_every_token(Host& h, const Extreme& x) {
    for (const TokenInfo& t : token_table()) {
        ASSERT_FALSE(h.tokens().set(t.id, t.kind == TokenKind::integer ? x.integer : x.f64).has_value()) << t.name;
    }
}

// Every icon whose callback picks its picture picked one of its strip, or none (-1). An icon
// without a callback shows the simulator's value as it stands, and a value that names no picture
// draws none, which the host counts: that is the host's answer, not the module's fault. Each icon
// off its strip is reported once, with the first place it was seen.
struct StripCheck {
    std::set<int> reported;
    void operator()(const Gauge& g, const std::string& when) {
        for (const auto& s : g.elements) {
            if (s->kind() != ELEMENT_TYPE_ICON || !s->readings_off_strip) continue;
            const auto* icon = reinterpret_cast<const ELEMENT_ICON*>(s->element);
            if (!icon->update_cb) {
                EXPECT_EQ(s->picture, -1) << when << ": icon element " << s->index;
                continue;
            }
            if (reported.insert(s->index).second)
                ADD_FAILURE() << when << ": icon element " << s->index << " (picture " << s->element->resource_id
                              << ", " << icon->picture_count
                              << " in its strip) read " << s->reading;
        }
    }
};

// Points a drag may go to from an area: its corners, just outside it, and far off the gauge.
std::vector<std::pair<int, int>> drag_targets(const MouseArea& a) {
    return {{a.x, a.y}, {a.x + a.width - 1, a.y + a.height - 1}, {a.x - 1, a.y + a.height},
            {-100000, -100000}, {100000, 100000}, {a.x + a.width / 2, a.y + a.height / 2}};
}

// Every mouse area of the gauge used the way its flags allow, a frame after each action.
void work_every_area(Host& h, Gauge& g, StripCheck& expect_pictures_on_strip, const std::string& when) {
    const std::vector<MouseArea> areas = g.areas;  // a click may not change the list, but be safe
    for (const MouseArea& a : areas) {
        if (a.rect->rect_type != MOUSE_RECT_CHILD) continue;
        int cx = a.x + a.width / 2, cy = a.y + a.height / 2;
        h.click(g, cx, cy);
        h.frame();
        if (a.rect->mouse_flags & MOUSE_DOWN_REPEAT) {
            h.hold(g, cx, cy, 40);
            h.frame();
        }
        if (a.rect->mouse_flags & MOUSE_LEFTDRAG)
            for (auto [x, y] : drag_targets(a)) {
                h.drag(g, cx, cy, x, y);
                h.frame();
            }
        expect_pictures_on_strip(g, when + ", area " + std::to_string(a.index));
    }
}

// Draws the gauge with its far copies (dual gauges place them beside the root) day and night.
void render(const Gauge& g) {
    ASSERT_GT(g.root_size.x, 0);
    render::Renderer r(2 * g.root_size.x, g.root_size.y);
    r.place(g, 0, 0, 1);
    for (auto light : {render::CabinLight::day, render::CabinLight::night}) {
        r.set_cabin_light(light);
        r.redraw();
    }
}

struct ExtremeTokens : ::testing::TestWithParam<std::string> {};

TEST_P(ExtremeTokens, ModuleRunsDrawsAndKeepsItsPicturesOnTheStrip) {
    const std::string name = GetParam();
    for (const Extreme& x : extremes) {
        SCOPED_TRACE(x.name);
        Host h(GAUGE_MODULE_DIR);
        set_every_token(h, x);
        StripCheck expect_pictures_on_strip;
        Gauge& g = h.load(name);
        h.frame();
        h.frame();
        expect_pictures_on_strip(g, "first frames");
        work_every_area(h, g, expect_pictures_on_strip, "lights as set");
        // The panel lights on and off, then back at the extreme.
        for (double lights : {1.0, 0.0, x.f64}) {
            ASSERT_FALSE(h.tokens().set(panel_lights, lights).has_value());
            h.frame();
            expect_pictures_on_strip(g, "lights " + std::to_string(lights));
        }
        ASSERT_FALSE(h.tokens().set(panel_lights, 1.0).has_value());
        work_every_area(h, g, expect_pictures_on_strip, "lights on");
        ASSERT_FALSE(h.tokens().set(panel_lights, x.f64).has_value());
        h.frame();
        render(g);

        h.kill(g);
        h.install(g);  // a new element list: every icon is looked at afresh
        expect_pictures_on_strip.reported.clear();
        h.frame();
        expect_pictures_on_strip(g, "installed again");
        render(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, ExtremeTokens, ::testing::ValuesIn(panel_modules()), [](const auto& info) {
    std::string id;
    for (char c : info.param) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return id;
});

}  // namespace
