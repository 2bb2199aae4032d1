// Unit conversions, and the scalings by which the panel's tokens carry physical values.
#pragma once

namespace sim {

constexpr double kFeet = 0.3048;           // m
constexpr double kKnot = 1852.0 / 3600.0;  // m/s
constexpr double kNauticalMile = 1852.0;   // m
constexpr double kInHg = 3386.389;         // Pa
constexpr double kMillibar = 100.0;        // Pa
constexpr double kPound = 0.45359237;      // kg
constexpr double kGallon = 3.785411784;    // l (US gallon)
constexpr double kFuelDensity = 0.72;      // kg/l, aviation gasoline
constexpr double kHorsepower = 745.7;      // W
constexpr double kCelsiusZero = 273.15;    // K

// The engine dials read a token's raw value times this factor (0.006103515625 x 24).
constexpr double kDialFactor = 0.146484375;

// Raw token value of a dial reading.
constexpr double raw_of_reading(double reading) { return reading / kDialFactor; }

constexpr double kFullTankRaw = 8388608.0;  // fuel gauge: a full tank
constexpr double kGearDownRaw = 16383.0;    // gear position token: down and locked
constexpr double kLeverFull = 16384.0;      // quadrant levers: full travel
constexpr double kLeverMin = -4096.0;
constexpr double kCommandFull = 16384.0;    // autopilot commands: full deflection
constexpr double kTrimFull = 16383.0;       // elevator trim: full travel
constexpr double kTurnRateRawPerDegS = 1024.0 / 3.0;  // turn needle at its marks for a rate-one turn
constexpr double kBallRawPerG = 127.0 / 0.25;         // ball at the tube's end at a quarter g sideways
constexpr double kDeviationRawPerDeg = 12.7;          // course bar at full scale for 10 degrees

}  // namespace sim
