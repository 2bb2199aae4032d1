// Pictures of the directional gyro: the transparent root, the day and lit heading cards and their
// windows with the lubber line.
#include "artset.h"
#include "gauges/flight/gyro_art.h"
#include "toolkit/parts.h"
#include "toolkit/picture.h"

namespace {

using namespace gyro;

constexpr uint32_t HOUSING_GREY = 0x808080;
// Lit card marks and lubber line alike.
constexpr art::Rgb PALE_YELLOW = {1.0, 0.94, 0.63};
constexpr art::Rgb WHITE = {1.0, 1.0, 1.0};

art::Look card_look(bool night) {
    art::Look look = night ? art::night_look() : art::day_look();
    look.ink = night ? PALE_YELLOW : WHITE;
    return look;
}

void make_root(art::Output& out) {
    art::Picture root(ROOT_WIDTH, ROOT_HEIGHT);
    root.settle();
    for (int x = ROOT_GREY_FIRST_X; x <= ROOT_GREY_LAST_X; ++x) root.put_pixel(x, ROOT_GREY_Y, HOUSING_GREY);
    out.bitmap(ROOT, root, art::BitDepth::palette8);
}

void make_card(art::Output& out, bool night) {
    art::Picture strip(STRIP_WIDTH, STRIP_HEIGHT);
    art::CompassStripLayout layout{.zero_column = FIRST_ZERO_COLUMN,
                                   .spacing = LABEL_SPACING,
                                   .falling = true,
                                   .mark_width = LABEL_MARK_WIDTH,
                                   .label_size = 12};
    art::draw_compass_strip(strip, layout, card_look(night));
    out.bitmap(night ? NIGHT_STRIP : DAY_STRIP, strip, art::BitDepth::palette8);

    // The whole window shows the card but for the lubber line, drawn over it.
    art::Picture window(WINDOW_WIDTH, WINDOW_HEIGHT);
    window.see_through_rect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    window.settle();
    for (int y = 0; y < WINDOW_HEIGHT; ++y)
        for (int x = LUBBER_FIRST_COLUMN; x < LUBBER_FIRST_COLUMN + LUBBER_WIDTH; ++x)
            window.put_pixel(x, y, art::to_rgb24(card_look(night).ink));
    out.bitmap(night ? NIGHT_WINDOW : DAY_WINDOW, window, art::BitDepth::palette8);
}

void make(art::Output& out) {
    make_root(out);
    make_card(out, false);
    make_card(out, true);
}

art::RegisterSet registered("gyro", make);

}  // namespace
