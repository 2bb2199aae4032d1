// Pictures both overhead panels carry, drawn once here for the two art sets: switches in all
// their positions, the red push-buttons, the magneto levers and master bar, annunciator and dot
// lamps, the magnetic compass, and the lit-label picture with the strip's and the main panel's
// lettering. Numbers and sizes come from the gauges' own header (overhead_art.h).
#pragma once

#include <string>
#include <vector>

#include "artset.h"

namespace overhead_pictures {

// The pure black root and compass holder.
void make_blank_pictures(art::Output& out);
// Lever switches of every kind a panel has, each in all its positions.
void make_toggle(art::Output& out, unsigned number);           // down (off), up (on)
void make_landing_toggle(art::Output& out);                    // off, on
void make_three_way(art::Output& out);                         // centre, up, down
void make_fuel_pump(art::Output& out);                         // red tip: down, up
void make_blower(art::Output& out);                            // LO down, HI up
void make_battery(art::Output& out);                           // centre, up
void make_radio_master(art::Output& out);                      // up (on), down (off)
void make_push_button(art::Output& out);                       // out, pressed
void make_magneto_group(art::Output& out);                     // both levers, the master bar
void make_annunciator(art::Output& out);                       // six lamps and the test picture
void make_ident_lamp(art::Output& out);                        // green dot lit, dark
void make_reply_lamp(art::Output& out);                        // dark, amber dot lit
void make_compass(art::Output& out);                           // day and lit strips and windows

// One piece of lettering: text centred at (x, y), in a face of `size` pixels, turned clockwise by
// `degrees` (-90 runs it upwards, beside a control where there is no room under it).
struct Lettering {
    int x, y;
    double size;
    std::string text;
    double degrees = 0;
};
// The size of the strip's lettering: its capitals hint to 6 whole pixels.
constexpr double LABEL_SIZE = 7;
// The position names of both magneto levers, placed about each lever's pivot after the lever's
// angles, for levers drawn at these gauge positions; one OFF between the levers serves both.
std::vector<Lettering> magneto_position_lettering(int left_x, int left_y, int right_x, int right_y);

// The size of the main panel's lettering, painted by day and lit at night alike.
constexpr double PANEL_LABEL_SIZE = 9;

// Each panel's strip lettering, at the controls it names, in gauge pixels; the cockpit's painted
// backgrounds letter the strip with it by day.
std::vector<Lettering> captains_strip_lettering();
std::vector<Lettering> fo_strip_lettering();

// The lit labels (picture 5803): the strip's lettering in the top rows, then the main panel's
// lettering of the panel window that shows overhead gauge `gauge`, after panel.cfg.
void make_lit_labels(art::Output& out, const std::vector<Lettering>& strip, const std::string& gauge);

}  // namespace overhead_pictures
