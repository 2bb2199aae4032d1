// Where the engine set draws its eight dials and the numbers of their pictures, shared by the
// gauge and its art set. The dials' geometry and calibration rows are in
// gauges/engine/dials/engine_dials_art.h.
#pragma once

#include "framework/panel.h"
#include "gauges/engine/dials/dial_pictures.h"
#include "gauges/engine/dials/engine_dials_art.h"

namespace engine_set {

using engine_dials::DialPictures;

// The faces' top left corners: four across, two rows that overlap by 9 pixels.
constexpr PIXPOINT TACHOMETER = {0, 0};
constexpr PIXPOINT MANIFOLD = {310, 0};
constexpr PIXPOINT FUEL_PRESSURE = {620, 0};
constexpr PIXPOINT OUTSIDE_AIR = {930, 0};
constexpr PIXPOINT OIL_PRESSURE = {0, 293};
constexpr PIXPOINT CYLINDER_HEAD = {310, 293};
constexpr PIXPOINT OIL_TEMP = {620, 293};
constexpr PIXPOINT CARB_AIR = {930, 293};

constexpr int GAUGE_WIDTH = 1232, GAUGE_HEIGHT = 595;

//                                                face  night face  pointer 1  pointer 2  night 1  night 2
constexpr DialPictures TACHOMETER_PICTURES    = {1000,  1300,       1100,      1200,      1400,    1500};
constexpr DialPictures MANIFOLD_PICTURES      = {2000,  2300,       2100,      2200,      2400,    2500};
constexpr DialPictures FUEL_PRESSURE_PICTURES = {3000,  3300,       3100,      3200,      3400,    3500};
constexpr DialPictures OUTSIDE_AIR_PICTURES   = {4000,  4200,       4100,      0,         4300,    0};
constexpr DialPictures OIL_PRESSURE_PICTURES  = {5000,  5300,       5100,      5200,      5400,    5500};
constexpr DialPictures CYLINDER_HEAD_PICTURES = {6000,  6300,       6100,      6200,      6400,    6500};
constexpr DialPictures OIL_TEMP_PICTURES      = {7000,  7300,       7100,      7200,      7400,    7500};
constexpr DialPictures CARB_AIR_PICTURES      = {8000,  8300,       8100,      8200,      8400,    8500};

}  // namespace engine_set
