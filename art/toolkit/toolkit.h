// The drawing toolkit for instrument pictures, in one include.
//
//   toolkit/picture.h  Picture (a canvas settled into the host's pixel kinds), Look (day / night
//                      colours), see-through areas for window and mask pictures
//   toolkit/text.h     lettering in the Liberation faces, centred on its ink
//   toolkit/dial.h     AngleLaw (calibration table or linear law), dial faces, ticks, numerals,
//                      arc bands, straight scales, needles
//   toolkit/parts.h    compass strips and cards, digit drums, lever switches, push-buttons,
//                      lamps, placards
//   sound/sounds.h     the modules' sounds (RIFF WAVE bytes), by what they are or by module
//
// A gauge and its art set share one header of picture numbers, sizes and calibration tables
// (gauges/<group>/<instrument>_art.h). A needle's table lives there once, as the gauge uses it:
//
//     inline NONLINEARITY suction_table[] = {{{30, 90}, 0.0, 0}, {{60, 20}, 5.0, 0}, ...};
//     constexpr PIXPOINT SUCTION_PIVOT = {60, 60};
//
// The gauge points its needle element at suction_table; the art set draws the marks through the
// same rows, so a needle at a table value points at the mark of that value by construction:
//
//     auto law = art::AngleLaw::from_table(suction_table, {SUCTION_PIVOT.x, SUCTION_PIVOT.y});
//     art::draw_ticks(cr, law, pivot_in_face, 0, 10, 1, 40, 48, 1.5);
//     art::draw_numerals(cr, law, pivot_in_face, 0, 10, 2, 32, 11);
//
// (pivot_in_face is the pivot less the face picture's position on the gauge.) Each picture is
// drawn twice, with day_look() and with night_look(), for the day and night twins.
// sets/samples.cpp shows every part in both looks.
#pragma once

#include "toolkit/dial.h"
#include "toolkit/parts.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
