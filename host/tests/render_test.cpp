// Pixel rules of the renderer, on scenes of a few tiny pictures built in memory.
#include <gtest/gtest.h>

#include <cstring>

#include <pixman.h>

#include "element_art.h"
#include "over.h"
#include "renderer.h"
#include "turn.h"

namespace host::render {
namespace {

constexpr uint32_t black = 0x000000, window = 0x010101, white = 0xFFFFFF, red = 0xFF0000, green = 0x00FF00,
                   blue = 0x0000FF;

std::shared_ptr<const Picture> picture(int width, int height, uint32_t fill, std::vector<uint32_t> row0 = {}) {
    auto p = std::make_shared<Picture>(width, height, fill);
    for (int i = 0; i < int(row0.size()) && i < width * height; ++i) p->set_pixel(i % width, i / width, row0[size_t(i)]);
    return p;
}

uint32_t opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

// A gauge of hand-made element records: each added element is the root's next child.
struct Scene {
    Gauge gauge;
    std::vector<std::unique_ptr<uint8_t[]>> records;

    template <class Record>
    Record& add(uint32_t type, int x, int y, uint32_t flags, std::vector<std::shared_ptr<const Picture>> pictures) {
        records.emplace_back(new uint8_t[sizeof(Record)]());
        auto& r = *reinterpret_cast<Record*>(records.back().get());
        r.header.element_type = type;
        r.header.position = {x, y};
        r.header.image_flags = flags;
        auto s = std::make_unique<ElementState>();
        s->element = &r.header;
        s->index = int(gauge.elements.size());
        s->pictures = std::move(pictures);
        if (gauge.elements.empty() && !s->pictures.empty())
            gauge.root_size = {s->pictures[0]->width, s->pictures[0]->height};
        gauge.elements.push_back(std::move(s));
        return r;
    }
    ElementState& state(size_t i) { return *gauge.elements[i]; }
    ElementState& last() { return *gauge.elements.back(); }
};

// The canvas after one full redraw of `scene` on a blue background.
struct Drawn {
    Renderer renderer;
    Drawn(Scene& scene, int width, int height, CabinLight light = CabinLight::day) : renderer(width, height) {
        renderer.set_background(blue);
        renderer.set_cabin_light(light);
        renderer.place(scene.gauge, 0, 0, 1);
        renderer.redraw();
    }
    uint32_t at(int x, int y) const { return renderer.pixel(x, y); }
};

TEST(RenderPixels, PureBlackIsTransparentOnlyUnderTheFlagWhileNearBlackIsDrawn) {
    struct Case {
        uint32_t flags;
        uint32_t expected_black_pixel;
    } cases[] = {{IMAGE_USE_TRANSPARENCY, opaque(blue)}, {0, opaque(black)}};
    for (const Case& c : cases) {
        Scene scene;
        scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, c.flags, {picture(3, 1, red, {black, window, red})});
        Drawn d(scene, 3, 1);
        EXPECT_EQ(d.at(0, 0), c.expected_black_pixel) << "flags " << c.flags;
        EXPECT_EQ(d.at(1, 0), opaque(window)) << "flags " << c.flags;
        EXPECT_EQ(d.at(2, 0), opaque(red)) << "flags " << c.flags;
    }
}

// A window or mask of three pixels: (1, 1, 1) shows the moving picture, pure black nothing,
// other colours drawn over.
TEST(RenderPixels, WindowAndMaskPixelsFollowTheThreePixelRule) {
    for (uint32_t kind : {ELEMENT_TYPE_MOVING_IMAGE, ELEMENT_TYPE_SPRITE}) {
        Scene scene;
        auto moving = kind == ELEMENT_TYPE_SPRITE ? picture(256, 256, red) : picture(3, 1, red);
        auto& e = scene.add<ELEMENT_SPRITE>(kind, 0, 0, IMAGE_USE_TRANSPARENCY, {moving, picture(3, 1, white, {window, black, green})});
        if (kind == ELEMENT_TYPE_SPRITE) e.header.ofs = {1, 0}, e.texture_scale_x = e.texture_scale_y = 1;
        Drawn d(scene, 3, 1);
        EXPECT_EQ(d.at(0, 0), opaque(red)) << "kind " << kind;
        EXPECT_EQ(d.at(1, 0), opaque(blue)) << "kind " << kind;
        EXPECT_EQ(d.at(2, 0), opaque(green)) << "kind " << kind;
    }
}

TEST(RenderPixels, MovingPictureSitsAtItsOffsetInTheWindow) {
    Scene scene;
    scene.add<ELEMENT_MOVING_IMAGE>(ELEMENT_TYPE_MOVING_IMAGE, 2, 0, 0,
                                    {picture(6, 1, red, {red, red, red, green, red, red}), picture(2, 1, window)});
    scene.last().dx = -3;  // the green pixel comes under the window's first pixel
    Drawn d(scene, 5, 1);
    EXPECT_EQ(d.at(1, 0), opaque(blue));
    EXPECT_EQ(d.at(2, 0), opaque(green));
    EXPECT_EQ(d.at(3, 0), opaque(red));
}

// The needle picture points right; its tip lands where the angle turns it, clockwise.
TEST(RenderPixels, NeedleTipFollowsTheAngleClockwise) {
    struct Case {
        double angle;
        int tip_x, tip_y;
    } cases[] = {{0, 68, 50}, {90, 49, 68}, {270, 50, 31}, {180, 31, 49}};  // the tip's middle row
    for (const Case& c : cases) {
        Scene scene;
        auto needle = picture(20, 3, white);
        for (int y = 0; y < 3; ++y)  // red tip, two pixels long
            for (int x = 18; x < 20; ++x) const_cast<Picture&>(*needle).set_pixel(x, y, red);
        auto& n = scene.add<ELEMENT_NEEDLE>(ELEMENT_TYPE_NEEDLE, 50, 50, IMAGE_USE_TRANSPARENCY, {needle});
        n.header.ofs = {1, 1};
        scene.last().angle = c.angle;
        Drawn d(scene, 100, 100);
        EXPECT_EQ(d.at(c.tip_x, c.tip_y), opaque(red)) << "angle " << c.angle;
        EXPECT_EQ(d.at(100 - c.tip_x, 100 - c.tip_y), opaque(blue)) << "angle " << c.angle << ": nothing behind the pivot";
    }
}

// Sky above ground on the texture; a positive turn is anticlockwise, so the sky swings to the left
// and the left half of the canvas, just above the middle, shows the ground.
TEST(RenderPixels, SpriteTurnsAnticlockwiseForPositiveTurnAboutItsOffset) {
    auto texture = std::make_shared<Picture>(*picture(256, 256, red));  // ground
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) texture->set_pixel(x, y, blue);  // sky
    struct Case {
        double turn;
        uint32_t left, right;
    } cases[] = {{0, opaque(blue), opaque(blue)}, {90, opaque(blue), opaque(red)}, {-90, opaque(red), opaque(blue)}};
    for (const Case& c : cases) {
        Scene scene;
        auto& e = scene.add<ELEMENT_SPRITE>(ELEMENT_TYPE_SPRITE, 0, 0, 0, {texture, picture(60, 60, window)});
        e.header.ofs = {30, 30};
        e.texture_scale_x = e.texture_scale_y = 1;
        scene.last().turn = c.turn;
        Drawn d(scene, 60, 60);
        d.renderer.set_background(green);
        d.renderer.redraw();
        // Just above the middle line: sky when level.
        EXPECT_EQ(d.at(5, 25), c.left) << "turn " << c.turn;
        EXPECT_EQ(d.at(55, 25), c.right) << "turn " << c.turn;
    }
}

// Texture scale is texture pixels per drawn pixel: 0.5 doubles the texture's size.
TEST(RenderPixels, SpriteTextureIsDrawnAtItsSizeOverTheTextureScale) {
    struct Case {
        float scale;
        int x;
        uint32_t expected;
    } cases[] = {{1.0f, 120, opaque(blue)}, {1.0f, 140, opaque(red)}, {0.5f, 5, opaque(red)}, {2.0f, 185, opaque(blue)}};
    for (const Case& c : cases) {
        Scene scene;
        auto& e = scene.add<ELEMENT_SPRITE>(ELEMENT_TYPE_SPRITE, 0, 0, 0, {picture(256, 256, red), picture(500, 4, window)});
        e.header.ofs = {250, 2};
        e.texture_scale_x = e.texture_scale_y = c.scale;
        scene.last().dx = 5;  // shifted right
        Drawn d(scene, 500, 4);
        // At scale 1 the texture covers 127..383 after the shift, at 0.5 -1..511, at 2 191..319.
        EXPECT_EQ(d.at(c.x, 2), c.expected) << "scale " << c.scale << " x " << c.x;
    }
}

TEST(RenderPixels, HiddenElementIsSkippedWhileItsChildIsDrawn) {
    Scene scene;
    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, IMAGE_HIDDEN, {picture(4, 1, red)});
    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 2, 0, 0, {picture(2, 1, green)});
    scene.last().parent = &scene.state(0);
    Drawn d(scene, 4, 1);
    EXPECT_EQ(d.at(0, 0), opaque(blue));
    EXPECT_EQ(d.at(3, 0), opaque(green));
}

TEST(RenderPixels, IconDrawsItsPictureOrNothing) {
    for (int32_t k : {-1, 0, 1}) {
        Scene scene;
        scene.add<ELEMENT_ICON>(ELEMENT_TYPE_ICON, 0, 0, 0, {picture(1, 1, red), picture(1, 1, green)});
        scene.last().picture = k;
        Drawn d(scene, 1, 1);
        EXPECT_EQ(d.at(0, 0), opaque(k < 0 ? blue : k == 0 ? red : green)) << "picture " << k;
    }
}

// [SECTION] Strings

struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    double centre_x() const { return (left + right + 1) / 2.0; }
    double centre_y() const { return (top + bottom + 1) / 2.0; }
};

// Pixels of light text on a dark box: at least half lit.
Ink ink_of(const Drawn& d, int width, int height) {
    Ink ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((d.at(x, y) >> 8 & 0xFF) >= 0x80) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

ELEMENT_STRING& add_string(Scene& scene, const char* text, uint32_t draw_text_flags, const char* font) {
    auto& str = scene.add<ELEMENT_STRING>(ELEMENT_TYPE_STRING, 0, 0, 0, {});
    str.box = {60, 20};
    str.fg_color = 0x00FFFFFF;  // 0x00BBGGRR
    str.bg_color = 0x00000000;
    str.hilite_color = 0x000000FF;  // red
    std::strncpy(str.font_name, font, sizeof str.font_name - 1);
    str.font_weight = 400;
    str.draw_text_flags = draw_text_flags;
    str.char_count = 5;
    scene.last().text.assign(text, text + std::strlen(text) + 1);
    return str;
}

TEST(RenderStrings, CentredTextSitsInTheMiddleAndLeftTopTextInTheCorner) {
    for (const char* font : {"Courier New", "Arial"}) {
        Scene centred, corner;
        add_string(centred, "88", 0x25, font);
        add_string(corner, "88", 0, font);
        Drawn dc(centred, 80, 30), dl(corner, 80, 30);
        Ink c = ink_of(dc, 80, 30), l = ink_of(dl, 80, 30);
        ASSERT_GT(c.count, 0) << font;
        EXPECT_NEAR(c.centre_x(), 30, 1.5) << font;
        EXPECT_NEAR(c.centre_y(), 10, 2.0) << font;
        EXPECT_GE(c.bottom - c.top + 1, 10) << font << ": the box's height sizes the font (digits fill half the line)";
        EXPECT_LE(l.left, 3) << font;
        EXPECT_LE(l.top, 5) << font;
        EXPECT_EQ(dc.at(70, 10), opaque(blue)) << font << ": nothing outside the box";
        EXPECT_EQ(dc.at(2, 2), opaque(black)) << font << ": the box is filled with the background colour";
    }
}

TEST(RenderStrings, HighlightRangeIsDrawnInTheHighlightColourWhileTheSelectionMatches) {
    static HIGHLIGHT_RANGE ranges[] = {{6, 1, 1}, {7, 0, 2}, {0, 0, 0}};
    struct Case {
        uint32_t selection;
        bool left_lit, middle_lit, right_lit;
    } cases[] = {{0, false, false, false}, {6, false, true, false}, {7, true, true, true}, {9, false, false, false}};
    for (const Case& c : cases) {
        Scene scene;
        add_string(scene, "888", 0, "Courier New").highlight_list = ranges;
        Renderer r(60, 20);
        r.set_selection(c.selection);
        r.place(scene.gauge, 0, 0, 1);
        r.redraw();
        // Courier-like cells are a third of three characters' advance each.
        auto lit_in = [&](int from, int to) {
            for (int y = 0; y < 20; ++y)
                for (int x = from; x < to; ++x)
                    if (r.pixel(x, y) == opaque(red)) return true;
            return false;
        };
        Ink all;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (r.pixel(x, y) != opaque(black)) all.right = std::max(all.right, x);
        int cell = (all.right + 1) / 3;
        EXPECT_EQ(lit_in(0, cell), c.left_lit) << "selection " << c.selection;
        EXPECT_EQ(lit_in(cell, 2 * cell), c.middle_lit) << "selection " << c.selection;
        EXPECT_EQ(lit_in(2 * cell, 3 * cell), c.right_lit) << "selection " << c.selection;
    }
}

// A degree sign in the module's single-byte text is drawn, and what follows is drawn too.
TEST(RenderStrings, SingleByteTextBeyondAsciiIsDrawnAndDrawingGoesOn) {
    Scene scene;
    add_string(scene, "12\xB0", 0, "Arial");
    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 70, 0, 0, {picture(2, 2, green)});
    Drawn d(scene, 80, 20);
    EXPECT_GT(ink_of(d, 60, 20).count, 0);
    EXPECT_EQ(d.at(70, 0), opaque(green));
}

// [SECTION] Light and placement

TEST(RenderLight, UnlitElementsDimAtDuskAndNightWhileLitOnesKeepTheirColours) {
    Scene scene;
    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, 0, {picture(1, 1, white)});
    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 1, 0, IMAGE_USE_BRIGHT, {picture(1, 1, white)});
    uint32_t previous_unlit = 0xFFFFFFFF;
    for (CabinLight light : {CabinLight::day, CabinLight::dusk, CabinLight::night}) {
        Drawn d(scene, 2, 1, light);
        uint32_t unlit = d.at(0, 0) & 0xFF;  // blue channel
        if (light == CabinLight::day) {
            EXPECT_EQ(unlit, 0xFFu);
        }
        EXPECT_LT(unlit, previous_unlit) << "each light level darker than the one before";
        previous_unlit = unlit;
        EXPECT_EQ(d.at(1, 0), opaque(white)) << "lit element";
    }
}

// The flood lamps lift unlit paint at night, well clear of the dark but below the lit elements;
// by day they change nothing.
TEST(RenderLight, FloodLampsLightUnlitPaintAtNightOnly) {
    Scene scene;
    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, 0, {picture(1, 1, white)});
    auto red_of = [&](CabinLight light, bool flood) {
        Renderer r(1, 1);
        r.set_cabin_light(light);
        r.set_panel_flood(flood);
        r.place(scene.gauge, 0, 0, 1);
        r.redraw();
        return r.pixel(0, 0) >> 16 & 0xFF;
    };
    EXPECT_EQ(red_of(CabinLight::day, true), 0xFFu);
    const uint32_t dark = red_of(CabinLight::night, false), flooded = red_of(CabinLight::night, true);
    EXPECT_GT(flooded, 2 * dark);
    EXPECT_LT(flooded, 0xC0u);
}

// A gauge placed at (5, 5) at scale 2: an element far right of the root lands at 5 + 2 x offset.
TEST(RenderPlacement, ScaledGaugeCarriesElementsBeyondTheRootToOffsetTimesScale) {
    Scene scene;
    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, 0, {picture(10, 10, white)});
    scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 100, 0, 0, {picture(10, 10, red)});
    Renderer r(240, 40);
    r.place_to_width(scene.gauge, 5, 5, 20);  // root 10 wide -> scale 2
    r.redraw();
    // Upscaling blends each edge into one neighbouring pixel; look one further out.
    EXPECT_EQ(r.pixel(3, 10), 0u);
    EXPECT_EQ(r.pixel(6, 6), opaque(white));
    EXPECT_EQ(r.pixel(23, 23), opaque(white));
    EXPECT_EQ(r.pixel(27, 10), 0u);
    EXPECT_EQ(r.pixel(203, 10), 0u);
    EXPECT_EQ(r.pixel(206, 6), opaque(red));
    EXPECT_EQ(r.pixel(223, 23), opaque(red));
}

// Incremental frames repaint only where needles were and are, starting from the background and
// the still pictures beneath everything composed once; after many of them the canvas must be what
// a full redraw paints, at scale 1 and scaled, for needles at every angle, with a still picture
// over the needles (a cap) and one beneath that comes and goes.
TEST(RenderFrames, FramesOfTurningNeedlesAndAMovingSpriteComeOutAsAFullRedraw) {
    for (double scale : {1.0, 0.73, 1.6}) {
        Scene scene;
        scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, 0, {picture(120, 120, 0x303030, {red, green, blue})});
        scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 70, 50, IMAGE_USE_TRANSPARENCY, {picture(20, 20, red, {black})});
        ELEMENT_HEADER& label = *scene.last().element;
        auto needle = picture(50, 5, white, {black, black, black});
        for (int k = 0; k < 3; ++k) {
            auto& n = scene.add<ELEMENT_NEEDLE>(ELEMENT_TYPE_NEEDLE, 60, 60, IMAGE_USE_TRANSPARENCY, {needle});
            n.header.ofs = {3, 2};
        }
        scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 55, 55, IMAGE_USE_TRANSPARENCY, {picture(10, 10, blue, {black})});
        auto& sprite = scene.add<ELEMENT_SPRITE>(ELEMENT_TYPE_SPRITE, 5, 5, IMAGE_USE_TRANSPARENCY,
                                                 {picture(40, 40, green, {red, red, red}), picture(30, 30, window)});
        sprite.header.ofs = {20, 20};
        sprite.texture_scale_x = sprite.texture_scale_y = 1;
        Renderer incremental(200, 200), full(200, 200);
        for (Renderer* r : {&incremental, &full}) {
            r->set_background(blue);
            r->place(scene.gauge, 3, 4, scale);
            r->redraw();
        }
        for (int frame = 0; frame < 60; ++frame) {
            for (size_t k = 2; k <= 4; ++k) scene.state(k).angle = frame * (7.3 + 11.1 * double(k)) + 45 * double(k);
            scene.last().turn = frame * 3.1;
            if (frame % 9 == 4) label.image_flags ^= IMAGE_HIDDEN;
            incremental.draw_frame();
        }
        full.redraw();
        EXPECT_EQ(full.pixel(int(3 + 60 * scale), int(4 + 60 * scale)), opaque(blue)) << "the cap over the needles, scale " << scale;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(incremental.pixel(x, y), full.pixel(x, y)) << "scale " << scale << " at " << x << ", " << y;
    }
}

// A turn or shift that moves no pixel of the element by an eighth of a pixel is drawn as the
// reading before it, and repaints nothing; a visible one repaints, and the canvas is what a full
// redraw paints at the new reading. A still picture beneath everything that is hidden or shown
// repaints its own rectangle alone, the base beneath the needle made again there.
TEST(RenderFrames, ReadingsChangingByLessThanAnEighthOfAPixelRepaintNothing) {
    struct Case {
        const char* what;
        double angle, turn, dx;  // the change; the needle reaches 50 pixels, the sprite's texture 28
        bool repaints;
        int toggles = 0;  // times the still picture beneath the needle is hidden or shown, a frame each
    } cases[] = {
        {"needle, a thousandth of a degree", 0.001, 0, 0, false},
        {"needle, a tenth of a degree (a twelfth of a pixel at the tip)", 0.1, 0, 0, false},
        {"needle, half a degree", 0.5, 0, 0, true},
        {"sprite, a hundredth of a degree", 0, 0.01, 0, false},
        {"sprite, two degrees", 0, 2, 0, true},
        {"sprite, a twentieth of a pixel across", 0, 0, 0.05, false},
        {"sprite, half a pixel across", 0, 0, 0.5, true},
        {"still picture beneath, hidden: its rectangle alone", 0, 0, 0, true, 1},
        {"still picture beneath, hidden and shown again: its rectangle alone", 0, 0, 0, true, 2},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 0, 0, 0, {picture(120, 120, 0x303030)});
        scene.add<ELEMENT_STATIC_IMAGE>(ELEMENT_TYPE_STATIC_IMAGE, 50, 50, IMAGE_USE_TRANSPARENCY, {picture(20, 20, red, {black})});
        ELEMENT_HEADER& still = *scene.last().element;
        auto& n = scene.add<ELEMENT_NEEDLE>(ELEMENT_TYPE_NEEDLE, 60, 60, IMAGE_USE_TRANSPARENCY, {picture(50, 3, white)});
        n.header.ofs = {0, 1};
        ElementState& needle = scene.last();
        needle.angle = 30;
        auto& sprite = scene.add<ELEMENT_SPRITE>(ELEMENT_TYPE_SPRITE, 5, 5, IMAGE_USE_TRANSPARENCY,
                                                 {picture(40, 40, green, {red, red, red}), picture(30, 30, window)});
        sprite.header.ofs = {20, 20};
        sprite.texture_scale_x = sprite.texture_scale_y = 1;
        scene.last().turn = 10;
        Renderer incremental(120, 120), full(120, 120);
        for (Renderer* r : {&incremental, &full}) {
            r->place(scene.gauge, 0, 0, 1);
            r->redraw();
        }
        needle.angle += c.angle;
        scene.last().turn += c.turn;
        scene.last().dx += c.dx;
        for (int k = 1; k < c.toggles; ++k) {
            still.image_flags ^= IMAGE_HIDDEN;
            incremental.draw_frame();
        }
        if (c.toggles > 0) still.image_flags ^= IMAGE_HIDDEN;
        const std::vector<Rect>& repainted = incremental.draw_frame();
        EXPECT_EQ(!repainted.empty(), c.repaints) << c.what;
        if (c.toggles > 0) {  // the box the renderer keeps for it: a pixel round the picture
            EXPECT_EQ(repainted, (std::vector<Rect>{Rect{49, 49, 22, 22}})) << c.what;
        }
        full.redraw();
        EXPECT_EQ(std::memcmp(incremental.pixels(), full.pixels(), size_t(full.stride()) * 120), 0) << c.what;
    }
}

// Needles are turned with bilinear samples taken at the target pixels' centres.
TEST(RenderTurn, TargetPixelsTakeBilinearSamplesAtTheirCentresAndMissesAreLeftAlone) {
    Surface two_pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1));
    auto* source = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(two_pixels.get()));
    source[0] = 0xFFFFFFFF, source[1] = 0x80000080;  // opaque white, half-covering blue (premultiplied)
    cairo_surface_mark_dirty(two_pixels.get());
    constexpr uint32_t untouched = 0x11223344;
    struct Case {
        const char* what;
        double turn_degrees, dx, dy;
        std::vector<uint32_t> row0;  // the target's first row after turning
        Span written0;               // the part of it reported written
    } cases[] = {
        {"as it stands", 0, 0, 0, {0xFFFFFFFF, 0x80000080, untouched, untouched}, {0, 1}},
        {"half a pixel right: the middle pixel is the mean", 0, 1.5, 0,
         {untouched, 0x7F7F7F7F, 0xBF7F7FBF, 0x40000040}, {1, 3}},
    };
    for (const Case& c : cases) {
        Surface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 2));
        auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target.get()));
        std::fill(out, out + 8, untouched);
        cairo_surface_mark_dirty(target.get());
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, c.dx, c.dy);
        cairo_matrix_rotate(&m, c.turn_degrees * 3.14159265358979323846 / 180);
        std::vector<Span> written;
        turn_picture(target.get(), TurnablePicture(two_pixels.get()), m, &written);
        for (size_t x = 0; x < 4; ++x) EXPECT_EQ(out[x], c.row0[x]) << c.what << ", pixel " << x;
        ASSERT_EQ(written.size(), 2u) << c.what;
        EXPECT_EQ(written[0].first, c.written0.first) << c.what;
        EXPECT_EQ(written[0].last, c.written0.last) << c.what;
        EXPECT_GT(written[1].first, written[1].last) << c.what << ": the row below the picture is not reached";
    }
    // A quarter turn clockwise stands the row up: the blue pixel comes under the white one.
    Surface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2));
    cairo_matrix_t quarter;
    cairo_matrix_init_translate(&quarter, 1, 0);
    cairo_matrix_rotate(&quarter, 3.14159265358979323846 / 2);
    turn_picture(target.get(), two_pixels.get(), quarter);
    const auto* out = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target.get()));
    const int stride = cairo_image_surface_get_stride(target.get()) / 4;
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
    EXPECT_EQ(out[stride], 0x80000080u);
}

// Layers are blended row by row where they were painted: every source channel and alpha over
// a spread of targets gives Pixman's OVER to the bit, premultiplied or not (sums held at 255),
// along rows whose length leaves a few pixels after the groups of four.
TEST(RenderOver, RowsBlendAsPixmanBlends) {
    constexpr int length = 255;
    std::vector<uint32_t> source(length), mine(length), pixman(length);
    for (uint32_t alpha = 0; alpha < 256; ++alpha)
        for (uint32_t channel = 0; channel < 256; ++channel) {
            for (uint32_t k = 0; k < length; ++k) {
                source[k] = alpha << 24 | channel << 16 | (channel * k & 0xFF) << 8 | (k % 3 ? channel : 0);
                mine[k] = pixman[k] = k << 24 | (255 - k) << 16 | (k * 7 & 0xFF) << 8 | k;
            }
            over_row(mine.data(), source.data(), length);
            pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, length, 1, source.data(), 4 * length);
            pixman_image_t* onto = pixman_image_create_bits(PIXMAN_a8r8g8b8, length, 1, pixman.data(), 4 * length);
            pixman_image_composite32(PIXMAN_OP_OVER, from, nullptr, onto, 0, 0, 0, 0, 0, 0, length, 1);
            pixman_image_unref(from);
            pixman_image_unref(onto);
            ASSERT_EQ(mine, pixman) << "alpha " << alpha << ", channel " << channel;
        }
}

}  // namespace
}  // namespace host::render
