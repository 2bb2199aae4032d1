// The Tessal twin's operating limits, in one place: the simulation's flap system, the cockpit's
// own instruments and the pictures the art generator paints for them all read them here.
//
// Speeds are indicated airspeeds in knots at the maximum weight of 25,200 lb, power off.
#pragma once

#include <array>

namespace aircraft::tessal {

// Airspeed limits: the arcs and the red line of the airspeed indicator.
constexpr double kStallFlapsDownKt = 62;   // Vs0: flaps 45 degrees, gear down (bottom of the white arc)
constexpr double kStallCleanKt = 74;       // Vs1: flaps and gear up (bottom of the green arc)
constexpr double kMaxFlapsExtendedKt = 100;  // Vfe: top of the white arc
constexpr double kMaxStructuralCruiseKt = 160;  // Vno: top of the green arc, the caution range above
constexpr double kNeverExceedKt = 190;     // Vne: the red line

// Split flaps, lowered hydraulically: the lever's notches, and the seconds the flaps take to run
// from each notch to the next (as the flight controls of tessal.xml have them), 10 s in all.
constexpr std::array<double, 4> kFlapNotchesDeg = {0, 15, 30, 45};
constexpr std::array<double, 3> kFlapSecondsBetweenNotches = {3, 3, 4};
constexpr double kFlapFullDeg = 45;

}  // namespace aircraft::tessal
