// Pictures of the cockpit's clock: day and lit dials with the twelve hours and the minute marks,
// and the hour, minute and sweep second hands by day and lit.
#include <string>

#include "artset.h"
#include "gauges/cockpit/clock/clock_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace cockpit_clock;

const art::Point pivot{PIVOT_X, PIVOT_Y};

void make_face(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture face(FACE_SIZE, FACE_SIZE);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, pivot, FACE_SIZE / 2.0 - 1, 12, look);
    // One minute to the mark, twelve o'clock at the top, as the hands read.
    const art::AngleLaw law = art::AngleLaw::linear(0, TWELVE, 60, TWELVE + 360);
    art::set_colour(cr, look.ink);
    art::draw_ticks(cr, law, pivot, 0, 59, 1, 128, 136, 1.6);
    art::draw_ticks(cr, law, pivot, 0, 55, 5, 118, 136, 4);
    art::draw_numerals(cr, law, pivot, 5, 60, 5, 100, 24, [](double minute) { return std::to_string(int(minute) / 5); });
    art::text_centred(cr, "CLOCK", pivot.x, 200, 12, art::Typeface::sans);
    out.bitmap(number, face);
}

void make_hand(art::Output& out, const art::Look& look, unsigned number, HandPicture shape, double width, bool accent) {
    art::Picture hand(shape.width, shape.height);
    art::draw_needle(hand.cr(),
                     art::needle_across(shape.width, {double(shape.pivot_x), double(shape.pivot_y)}, width,
                                        shape.height / 2.0 - 0.5, accent),
                     look);
    out.bitmap(number, hand, art::BitDepth::palette8);
}

void make(art::Output& out) {
    for (const art::Look& look : {art::day_look(), art::night_look()}) {
        const bool night = look.night;
        make_face(out, look, night ? NIGHT_FACE : FACE);
        make_hand(out, look, night ? NIGHT_HOUR_HAND : DAY_HOUR_HAND, HOUR_HAND, 10, false);
        make_hand(out, look, night ? NIGHT_MINUTE_HAND : DAY_MINUTE_HAND, MINUTE_HAND, 7, false);
        make_hand(out, look, night ? NIGHT_SECOND_HAND : DAY_SECOND_HAND, SECOND_HAND, 3, true);
    }
}

art::RegisterSet registered("cockpit_clock", make);

}  // namespace
