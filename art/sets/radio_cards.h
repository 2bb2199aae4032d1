// What the VOR and ADF pictures share: a turning card's texture and the night overlay that leaves
// the card's place open, so that the day card stays visible under a lights value between off and on.
#pragma once

#include "artset.h"
#include "toolkit/parts.h"

namespace radio_art {

// A card texture: a disc of the face colour filling the picture, with the rose on it (bearing 0
// at the top).
void make_card(art::Output& out, unsigned number, int size, const art::CompassRose& rose, const art::Look& look);

// The day face and the night overlay, both drawn by `draw` in their look; the overlay is left open
// (pure black, not drawn) over the disc where the card lies.
void make_faces(art::Output& out, unsigned day, unsigned night, int width, int height, art::Point card_centre,
                double open_radius, void (*draw)(art::Picture&, const art::Look&));

// A knob seen from the front, knurled round its rim, with a legend on its cap.
void draw_knob(cairo_t* cr, art::Point centre, double radius, const char* legend, const art::Look& look);

}  // namespace radio_art
