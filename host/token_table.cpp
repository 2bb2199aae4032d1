// The host's token and event catalogue.
//
// Tokens: every simulator variable a gauge binds, looks up or reads through an element, with the
// way its 8-byte value is held. Most are f64; frequencies, codes and selector positions are
// integers in the first 32 bits, as the gauges read them. Units give the scaling the gauges apply.
//
// Events: every event id a gauge sends with trigger_key_event or names in a mouse area for the
// host to send on a click. Both tables stay sorted by id; lookups are binary searches.
#include "token_table.h"

#include <algorithm>
#include <iterator>

namespace host {
namespace {

// Marks a token whose 8-byte value is a floating-point double. The on/off states held this way are
// doubles too: token 0x00a is described as "0/1", yet it can carry 0.5, which an overlay testing
// for non-zero takes as on and a twin swap testing for exactly 1.0 does not. The short alias keeps
// the last column of the token rows narrow enough to scan.
constexpr TokenKind F64 = TokenKind::f64;
// Marks a token whose value is an integer in the first 32 bits of the 8 bytes. The two kinds are
// not interchangeable: on a little-endian machine the double 1.0 has zeros in its first four
// bytes, so reading it as an integer gives 0, while the BCD integer 0x345 with a zero upper half
// reads as a double vanishingly close to 0. The units text does not settle the kind: 0x011 and
// 0x14b both say "0 / non-zero", but the first is an integer and the second a double.
constexpr TokenKind INT = TokenKind::integer;

// clang-format off
constexpr TokenInfo kTokens[] = {
    {0x002, "ground_altitude",           "altitude of the ground below the aircraft",                                                "1/256 metre (value / 256 = metres)",               F64},
    {0x00a, "panel_lights",              "panel lights: 0.0 off, 1.0 on (overlays test non-zero, twin swaps test exactly 1.0)",      "0/1",                                              F64},
    {0x010, "adf_frequency",             "ADF frequency, three BCD digits (0x345 = 345)",                                            "BCD frequency, kHz, 3 digits",                     INT},
    {0x011, "adf_extended_format",       "ADF display form: non-zero adds the thousands digit and the tenths of token 0x12",         "0 / non-zero",                                     INT},
    {0x012, "adf_frequency_extension",   "ADF frequency extension: low 8 bits the tenths digit, above 0xFF a leading 1 (thousands)", "bit field: low byte tenths, 0x100 = +1000 kHz",    INT},
    {0x015, "adf_ident",                 "ADF ident: non-zero lights the ADF ident lamp",                                            "0/1",                                              F64},
    {0x016, "adf_card_heading",          "heading set on the ADF compass card (HDG knob)",                                           "degrees, 0 to 360",                                F64},
    {0x017, "com_frequency",             "VHF COMM frequency, four BCD digits after a leading 1 (0x1130 = 111.30)",                  "BCD frequency, MHz (1xx.xx)",                      INT},
    {0x018, "nav1_frequency",            "VHF NAV 1 frequency, four BCD digits after a leading 1",                                   "BCD frequency, MHz (1xx.xx)",                      INT},
    {0x01a, "nav1_ident",                "VHF NAV 1 ident: non-zero lights the NAV 1 ident lamp",                                    "0/1",                                              F64},
    {0x01b, "nav2_frequency",            "VHF NAV 2 frequency, four BCD digits after a leading 1",                                   "BCD frequency, MHz (1xx.xx)",                      INT},
    {0x01d, "nav2_ident",                "VHF NAV 2 ident: non-zero lights the NAV 2 ident lamp",                                    "0/1",                                              F64},
    {0x01f, "dme_miles_distance",        "distance shown in the DME's NAUT. MILES window",                                           "nautical miles (tens, units, tenths shown)",       F64},
    {0x023, "dme_distance",              "distance shown in the DME's DISTANCE window",                                              "nautical miles (tens, units, tenths shown)",       F64},
    {0x026, "transponder_code",          "transponder code, four BCD digits (0x1200 = 1200)",                                        "BCD code, 4 digits",                               INT},
    {0x027, "adf_bearing",               "relative bearing of the ADF station, clockwise from the top of the instrument",            "degrees, 0 to 359",                                F64},
    {0x02d, "dme_bearing",               "bearing shown in the DME's BEARING window",                                                "degrees (whole degrees shown)",                    F64},
    {0x031, "dme_miles_warning",         "warning value of the DME's NAUT. MILES window: red bar while below 10 or no number",       "raw; bar below 10",                                F64},
    {0x032, "vor2_deviation",            "course deviation of the second nav receiver",                                              "signed raw; bar moves value x 5/12 px",            F64},
    {0x034, "vor2_to_from",              "TO/FROM state of the second nav receiver: 0 no usable signal, 1 TO, 2 FROM",               "position code 0..2",                               INT},
    {0x036, "vor2_course",               "selected course (OBS) of the second nav receiver",                                         "degrees, 0 to 360",                                F64},
    {0x03a, "dme_distance_warning",      "warning value of the DME's DISTANCE window: red bar while below 10 or no number",          "raw; bar below 10",                                F64},
    {0x041, "vertical_speed",            "vertical speed (VSI pointer, held within -7200..7200)",                                    "raw; dial 625/1250/4800 = 0.5/1/4 x 1000 ft/min",  F64},
    {0x045, "turn_ball",                 "sideslip, the inclinometer ball",                                                          "raw; +-127 = ball at the tube's ends",             F64},
    {0x046, "turn_rate",                 "rate of turn, the turn needle",                                                            "raw; +-1024 = needle at its stops",                F64},
    {0x049, "altitude_metres",           "altitude of the aircraft (radio altimeter)",                                               "metres",                                           F64},
    {0x04a, "altitude",                  "altitude shown by the altimeter hands",                                                    "feet",                                             F64},
    {0x04b, "altimeter_setting_mb",      "altimeter pressure setting",                                                               "millibars",                                        F64},
    {0x04c, "altimeter_setting_inhg",    "altimeter pressure setting",                                                               "inches of mercury",                                F64},
    {0x04e, "pitch",                     "pitch attitude, positive nose up",                                                         "degrees",                                          F64},
    {0x050, "bank",                      "bank attitude, positive left wing down",                                                   "degrees",                                          F64},
    {0x053, "compass_heading",           "magnetic compass heading (overhead compass cards)",                                        "degrees, 0 to 360",                                F64},
    {0x054, "gyro_heading",              "directional gyro heading (main gyro, autopilot gyro card)",                                "degrees, 0 to 360",                                F64},
    {0x067, "autopilot_engaged",         "autopilot engaged: 0 off, 1 on (engaged only at exactly 1.0)",                             "0/1",                                              F64},
    {0x069, "ap_nav_hold",               "autopilot NAV hold",                                                                       "0/1",                                              F64},
    {0x06a, "ap_heading_hold",           "autopilot heading hold",                                                                   "0/1",                                              F64},
    {0x06b, "ap_heading_setting",        "autopilot heading setting (set card, HEADING display)",                                    "degrees, 0 to 360",                                F64},
    {0x06c, "ap_altitude_hold",          "autopilot altitude hold",                                                                  "0/1",                                              F64},
    {0x06d, "ap_altitude_setting",       "autopilot altitude setting (ALTITUDE display, five digits)",                               "feet",                                             F64},
    {0x06f, "ap_approach_hold",          "autopilot approach hold",                                                                  "0/1",                                              F64},
    {0x070, "ap_localizer_hold",         "autopilot localizer hold",                                                                 "0/1",                                              F64},
    {0x078, "ap_vertical_speed_setting", "autopilot vertical speed setting (VERT. SPEED display, sign and four digits)",             "feet per minute",                                  F64},
    {0x080, "throttle_lever_1",          "throttle lever position, engine 1",                                                        "lever units, -4096..16384 (16384 = full, 165 px)", F64},
    {0x081, "propeller_lever_1",         "propeller lever position, engine 1",                                                       "lever units, -4096..16384 (16384 = full, 125 px)", F64},
    {0x082, "mixture_lever_1",           "mixture lever position, engine 1",                                                         "lever units, -4096..16384 (16384 = full, 116 px)", F64},
    {0x083, "left_magneto_flag",         "left engine flag: its magneto setting is mirrored to the panel while this reads 1.0",      "0/1",                                              F64},
    {0x084, "left_magneto_setting",      "magneto setting of the left engine",                                                       "position code: 0 OFF, 1 R, 2 L, 3 BOTH",           INT},
    {0x088, "engine_1_speed",            "speed of engine 1 (tachometer, fuel pressure dial, door lamp)",                            "raw; x 0.146484375 = dial reading",                F64},
    {0x08d, "carb_air_levers",           "carburettor-air levers: raised at exactly 1.0",                                            "0/1",                                              F64},
    {0x090, "engine_1_temperature",      "engine 1 temperature (cylinder head and carburettor air dials)",                           "raw; x 0.146484375 = dial reading",                F64},
    {0x093, "oil_temperature_1",         "oil temperature, engine 1",                                                                "raw; x 0.146484375 = dial reading",                F64},
    {0x094, "oil_pressure_1",            "oil pressure, engine 1 (dial, manifold pointer gate, autopilot supply)",                   "raw; x 0.146484375 = dial, x 55/16384 = supply",   F64},
    {0x098, "manifold_pressure_1",       "manifold pressure, engine 1",                                                              "raw; x 0.146484375 = dial reading",                F64},
    {0x0a3, "throttle_lever_2",          "throttle lever position, engine 2",                                                        "lever units, -4096..16384 (16384 = full, 165 px)", F64},
    {0x0a4, "propeller_lever_2",         "propeller lever position, engine 2",                                                       "lever units, -4096..16384 (16384 = full, 125 px)", F64},
    {0x0a5, "mixture_lever_2",           "mixture lever position, engine 2",                                                         "lever units, -4096..16384 (16384 = full, 118 px)", F64},
    {0x0a6, "right_magneto_flag",        "right engine flag: its magneto setting is mirrored to the panel while this reads 1.0",     "0/1",                                              F64},
    {0x0a7, "right_magneto_setting",     "magneto setting of the right engine",                                                      "position code: 0 OFF, 1 R, 2 L, 3 BOTH",           INT},
    {0x0ab, "engine_2_speed",            "speed of engine 2 (tachometer, fuel pressure dial, suction gauge)",                        "raw; x 0.146484375 = dial reading",                F64},
    {0x0b3, "engine_2_temperature",      "engine 2 temperature (cylinder head and carburettor air dials)",                           "raw; x 0.146484375 = dial reading",                F64},
    {0x0b6, "oil_temperature_2",         "oil temperature, engine 2",                                                                "raw; x 0.146484375 = dial reading",                F64},
    {0x0b7, "oil_pressure_2",            "oil pressure, engine 2 (dial, manifold pointer gate, autopilot supply)",                   "raw; x 0.146484375 = dial, x 55/16384 = supply",   F64},
    {0x0bb, "manifold_pressure_2",       "manifold pressure, engine 2",                                                              "raw; x 0.146484375 = dial reading",                F64},
    {0x0da, "oil_pressure_3",            "oil pressure, engine 3 (autopilot supply factor only)",                                    "raw; x 55/16384 = supply",                         F64},
    {0x0fd, "oil_pressure_4",            "oil pressure, engine 4 (autopilot supply factor only)",                                    "raw; x 55/16384 = supply",                         F64},
    {0x123, "fuel_left_main",            "fuel in the left main tank",                                                               "raw; 8388608 = full",                              F64},
    {0x125, "fuel_left_aux",             "fuel in the left auxiliary tank",                                                          "raw; 8388608 = full",                              F64},
    {0x129, "fuel_right_main",           "fuel in the right main tank",                                                              "raw; 8388608 = full",                              F64},
    {0x12b, "fuel_right_aux",            "fuel in the right auxiliary tank",                                                         "raw; 8388608 = full",                              F64},
    {0x133, "fuel_selector",             "fuel tank selector: 0 OFF, 1 ALL, 2 LEFT MAIN, 3 RIGHT MAIN, 4 LEFT AUX, 5 RIGHT AUX",     "position code 0..5",                               INT},
    {0x13e, "elevator_trim",             "elevator trim",                                                                            "-16383..16383",                                    F64},
    {0x14b, "gear_lamp_condition",       "gear lamp condition: with the gear up, 0 leaves the gear lamps dark, non-zero lights red", "0 / non-zero",                                     F64},
    {0x14c, "gear_position",             "landing gear position: 0 up, 16383 down (green only at exactly 16383)",                    "0..16383",                                         F64},
    {0x14f, "pressure_units",            "altimeter window unit: 0.0 inches of mercury, any other value millibars",                  "0 / non-zero",                                     F64},
    {0x15e, "outside_air_temperature",   "outside air temperature",                                                                  "degrees C / 256 (dial shows value x 256)",         F64},
    {0x161, "suction",                   "vacuum system suction (autopilot suction needle and suction factor)",                      "inches of mercury",                                F64},
    {0x16b, "generators",                "generator switches (both GENERATORS pictures)",                                            "0/1",                                              F64},
    {0x16c, "battery",                   "battery switch (BATT picture; engine start needs exactly 1.0)",                            "0/1",                                              F64},
    // The test modules' own tokens, which no instrument uses.
    {0x7001, "test_rising_needle",       "test gauge: needle through a rising table",                                                "table value",                                      F64},
    {0x7002, "test_falling_needle",      "test gauge: needle through a falling table",                                               "table value",                                      F64},
    {0x7003, "test_limited_needle",      "test gauge: needle turning at most 6 degrees an update",                                   "degrees",                                          F64},
    {0x7004, "test_label",               "test gauge: number shown by the string",                                                   "number",                                           F64},
    {0x7006, "test_lever_y",             "test gauge: slider's vertical reading",                                                    "pixels / -2",                                      F64},
    {0x7007, "test_lamp",                "test gauge: icon picture",                                                                 "picture index",                                    F64},
    {0x7008, "test_strip_x",             "test gauge: moving image across 0..100",                                                   "range value",                                      F64},
    {0x7009, "test_strip_y",             "test gauge: moving image on a 0..0 range",                                                 "range value",                                      F64},
    {0x7010, "test_sprite_y",            "test gauge: sprite shift downwards",                                                       "pixels",                                           F64},
    {0x7011, "test_sprite_turn",         "test gauge: sprite turn reading",                                                          "degrees",                                          F64},
    {0x7200, "test_sound_number",        "sound test module: the sound number its area plays",                                       "wave resource number",                             INT},
    // The cockpit's own instruments' tokens, which the simulation writes.
    {0x8000, "indicated_airspeed",       "indicated airspeed (airspeed indicator)",                                                  "knots",                                            F64},
    {0x8001, "true_airspeed",            "true airspeed",                                                                            "knots",                                            F64},
    {0x8002, "flap_position",            "position of the split flaps (flap position indicator)",                                    "degrees down, 0 to 45",                            F64},
    {0x8003, "flap_lever",               "flap lever: the notch selected",                                                           "degrees: 0, 15, 30 or 45",                         F64},
    {0x8004, "elevator_trim_position",   "elevator trim (trim indicator), the same setting as token 0x13e",                          "fraction of full travel, -1 nose down .. 1 nose up", F64},
    {0x8005, "time_of_day",              "local time of day (clock)",                                                                "seconds after midnight, 0 to 86400",               F64},
};

// Event ids and token ids are separate number spaces, so the same number may stand in both tables:
// 0x11 is the event dme_mode_vor_dme here and the token adf_extended_format above. A row has no
// kind column; where an event carries a value, its range is given in the description only. Some
// runs of ids follow the position codes of a token: the fuel selector events start at 0x101a3 for
// code 0, so code 4 (LEFT AUX) is 0x101a3 + 4 = 0x101a7, and the magneto events run the same way
// from 0x10187 and 0x1018d. Token numbers quoted in descriptions are plain text that the compiler
// does not check, so they have to be kept in step by hand.
constexpr EventInfo kEvents[] = {
    {0x00011, "dme_mode_vor_dme",               "DME mode selector set to VOR DME"},
    {0x00012, "dme_mode_rnav",                  "DME mode selector set to R NAV"},
    {0x10022, "gear_lamps_click",               "click on the gear lamps (sent by the host from the mouse area)"},
    {0x1002c, "autopilot_master",               "autopilot master: the main switch sends the wanted state (1 on, 0 off), the AUTO button 0"},
    {0x10064, "com_whole_down",                 "VHF COMM tuning: whole megahertz down"},
    {0x10065, "com_whole_up",                   "VHF COMM tuning: whole megahertz up"},
    {0x10066, "com_fraction_down",              "VHF COMM tuning: decimals down"},
    {0x10067, "com_fraction_up",                "VHF COMM tuning: decimals up"},
    {0x10068, "nav1_whole_down",                "VHF NAV 1 tuning: whole megahertz down"},
    {0x10069, "nav1_whole_up",                  "VHF NAV 1 tuning: whole megahertz up"},
    {0x1006a, "nav1_fraction_down",             "VHF NAV 1 tuning: decimals down"},
    {0x1006b, "nav1_fraction_up",               "VHF NAV 1 tuning: decimals up"},
    {0x1006c, "nav2_whole_down",                "VHF NAV 2 tuning: whole megahertz down"},
    {0x1006d, "nav2_whole_up",                  "VHF NAV 2 tuning: whole megahertz up"},
    {0x1006e, "nav2_fraction_down",             "VHF NAV 2 tuning: decimals down"},
    {0x1006f, "nav2_fraction_up",               "VHF NAV 2 tuning: decimals up"},
    {0x10070, "adf_digits_1",                   "ADF tuning: step of the left digit group"},
    {0x10071, "adf_digits_2",                   "ADF tuning: step of the middle digit group"},
    {0x10072, "adf_digits_3",                   "ADF tuning: step of the right digit group"},
    {0x10073, "transponder_digit_1",            "transponder code: step of the first digit"},
    {0x10074, "transponder_digit_2",            "transponder code: step of the second digit"},
    {0x10075, "transponder_digit_3",            "transponder code: step of the third digit"},
    {0x10076, "transponder_digit_4",            "transponder code: step of the fourth digit"},
    {0x1007e, "dme_bearing_knob_left",          "DME bearing knob turned left"},
    {0x1007f, "dme_bearing_knob_right",         "DME bearing knob turned right"},
    {0x10080, "vor2_course_down",               "course select (OBS) knob, left half: steps the selected course (token 0x36)"},
    {0x10081, "vor2_course_up",                 "course select (OBS) knob, right half: steps the selected course (token 0x36)"},
    // The autopilot unit's servo commands: sent rudder, aileron, elevator in this order at every update
    // while token 0x67 is exactly 1.0 (also when 0), and all three 0 once on disengagement and at kill
    // while engaged. Value: signed 32-bit, -16384..16384 (full deflection), 0 = servo released.
    {0x1009e, "elevator_command",               "autopilot elevator command, -16384..16384; positive asks for less pitch (token 0x4e down)"},
    {0x1009f, "aileron_command",                "autopilot aileron command, -16384..16384; positive rolls right: less bank on token 0x50"},
    {0x100a0, "rudder_command",                 "autopilot rudder command, -16384..16384; positive asks for more heading (token 0x54 up)"},
    {0x100aa, "elevator_trim_set",              "set the elevator trim to the value, -16383..16383"},
    {0x100bb, "ap_localizer_button",            "autopilot LOC button"},
    {0x100bc, "ap_approach_button",             "autopilot APP button"},
    {0x100c1, "ap_nav_button",                  "autopilot NAV button"},
    {0x100ff, "autopilot_disengage",            "autopilot disengage request (engage knob OFF side, value 1)"},
    {0x10100, "autopilot_engage",               "autopilot engage request (engage knob ON side, value 1)"},
    {0x10106, "ap_heading_button",              "autopilot HDG button"},
    {0x10107, "ap_altitude_button",             "autopilot ALT button"},
    {0x1011c, "throttle_1_set",                 "set the engine 1 throttle lever to the value, -4096..16384"},
    {0x1011d, "throttle_2_set",                 "set the engine 2 throttle lever to the value, -4096..16384"},
    {0x10132, "nav1_ident",                     "VHF NAV 1 ident button"},
    {0x10133, "nav2_ident",                     "VHF NAV 2 ident button"},
    {0x10136, "adf_ident",                      "ADF ident button"},
    {0x10155, "caging_knob_right",              "autopilot caging knob, right part (sent by the host from the mouse area)"},
    {0x10156, "caging_knob_left",               "autopilot caging knob, left part (sent by the host from the mouse area)"},
    {0x10157, "ap_heading_setting_up",          "autopilot heading setting up (token 0x6b); HEADING up area, RUD knob R"},
    {0x10158, "ap_heading_setting_down",        "autopilot heading setting down (token 0x6b); HEADING down area, RUD knob L"},
    {0x10159, "adf_card_up",                    "ADF HDG knob, right half: turns the card setting (token 0x16)"},
    {0x1015a, "adf_card_down",                  "ADF HDG knob, left half: turns the card setting (token 0x16)"},
    {0x1015b, "altimeter_setting_up",           "raise the altimeter setting"},
    {0x1015c, "altimeter_setting_down",         "lower the altimeter setting"},
    {0x10164, "ap_altitude_setting_up",         "autopilot altitude setting up (token 0x6d)"},
    {0x10165, "ap_altitude_setting_down",       "autopilot altitude setting down (token 0x6d)"},
    {0x10166, "ap_vertical_speed_setting_up",   "autopilot vertical speed setting up (token 0x78)"},
    {0x10167, "ap_vertical_speed_setting_down", "autopilot vertical speed setting down (token 0x78)"},
    {0x10173, "panel_window_captain",           "toggle the captain's panel window"},
    {0x10174, "panel_window_b",                 "toggle a further panel window (combo switch); also sent by the FO RADIO MASTER switch"},
    {0x10176, "panel_window_first_officer",     "toggle the first officer's panel window"},
    {0x10177, "panel_window_a",                 "toggle a further panel window (captain's combo switch)"},
    {0x10178, "panel_window_c",                 "toggle a further panel window (first officer's combo switch)"},
    {0x1017f, "mixture_1_set",                  "set the engine 1 mixture lever to the value, -4096..16384"},
    {0x10180, "mixture_2_set",                  "set the engine 2 mixture lever to the value, -4096..16384"},
    {0x10183, "propeller_1_set",                "set the engine 1 propeller lever to the value, -4096..16384"},
    {0x10184, "propeller_2_set",                "set the engine 2 propeller lever to the value, -4096..16384"},
    {0x10187, "left_magneto_off",               "left engine magnetos to OFF (code 0)"},
    {0x10188, "left_magneto_right",             "left engine magnetos to R (code 1)"},
    {0x10189, "left_magneto_left",              "left engine magnetos to L (code 2)"},
    {0x1018a, "left_magneto_both",              "left engine magnetos to BOTH (code 3)"},
    {0x1018b, "left_engine_start",              "start the left engine"},
    {0x1018c, "left_master_bar_cut",            "left engine cut by the magneto master bar being pulled"},
    {0x1018d, "right_magneto_off",              "right engine magnetos to OFF (code 0)"},
    {0x1018e, "right_magneto_right",            "right engine magnetos to R (code 1)"},
    {0x1018f, "right_magneto_left",             "right engine magnetos to L (code 2)"},
    {0x10190, "right_magneto_both",             "right engine magnetos to BOTH (code 3)"},
    {0x10191, "right_engine_start",             "start the right engine"},
    {0x10192, "right_master_bar_cut",           "right engine cut by the magneto master bar being pulled"},
    {0x101a3, "fuel_selector_off",              "fuel tank selector to OFF"},
    {0x101a4, "fuel_selector_all",              "fuel tank selector to ALL"},
    {0x101a5, "fuel_selector_left_main",        "fuel tank selector to LEFT MAIN"},
    {0x101a6, "fuel_selector_right_main",       "fuel tank selector to RIGHT MAIN"},
    {0x101a7, "fuel_selector_left_aux",         "fuel tank selector to LEFT AUX"},
    {0x101a8, "fuel_selector_right_aux",        "fuel tank selector to RIGHT AUX"},
    {0x101d3, "left_push_button_out",           "left red push-button pulled out"},
    {0x101d7, "left_push_button_in",            "left red push-button pressed"},
    {0x101d8, "right_push_button_out",          "right red push-button pulled out"},
    {0x101dc, "right_push_button_in",           "right red push-button pressed"},
    {0x101ed, "mixture_placard_upper",          "upper click box at the mixture placard's right edge"},
    {0x101ee, "mixture_placard_lower",          "lower click box at the mixture placard's right edge"},
    {0x10201, "smoke_system_on",                "SMOKE SHOW switch on"},
    {0x10202, "smoke_system_off",               "SMOKE SHOW switch off"},
    {0x10204, "beacon_on",                      "beacon light on"},
    {0x10205, "beacon_off",                     "beacon light off"},
    {0x10208, "panel_lights_on",                "LIGHTS PANEL switch on"},
    {0x10209, "panel_lights_off",               "LIGHTS PANEL switch off"},
    {0x1020b, "landing_lights_on",              "landing lights on"},
    {0x1020c, "landing_lights_off",             "landing lights off"},
    {0x10218, "pitot_heat_on",                  "pitot heat on"},
    {0x10219, "pitot_heat_off",                 "pitot heat off"},
    {0x102c1, "battery_toggle",                 "BATT switch (token 0x16c follows)"},
    {0x102c2, "generators_toggle",              "GENERATORS switches (token 0x16b follows)"},
    {0x10324, "fuel_pump_left_toggle",          "FUEL PUMPS LEFT switch toggled"},
    {0x10325, "fuel_pump_right_toggle",         "FUEL PUMPS RIGHT switch toggled"},
    {0x1032c, "prime_centre",                   "PRIME switch to centre (off)"},
    {0x1032d, "prime_up",                       "PRIME switch up (left)"},
    {0x1032e, "prime_down",                     "PRIME switch down (right)"},
    {0x1034b, "nav_lights_toggle",              "NAV lights switch toggled"},
    // The cockpit's own events.
    {0x11000, "flaps_up",                       "flap lever one notch up"},
    {0x11001, "flaps_down",                     "flap lever one notch down"},
};
// clang-format on

template <typename Row, std::size_t N>
constexpr bool strictly_increasing(const Row (&rows)[N]) {
    // Starts at 1 because each step looks back at the row before; starting at 0 would wrap the
    // unsigned index and read outside the array, which a constant expression rejects. A table of
    // one row skips the loop and counts as sorted. N - 1 neighbouring pairs are enough, since a
    // strict order between neighbours carries over to rows further apart.
    for (std::size_t i = 1; i < N; ++i) {
        // Writing the test as "not less than" turns down equal ids as well as falling ones, so a
        // repeated id fails just like a misplaced row. Gaps are fine: 0x7004 followed by 0x7006
        // passes, 0x7004 followed by 0x7004 or by 0x7003 does not. It uses the same `<` on the id
        // as the binary search in find_by_id, so what is checked here is exactly the order that
        // search relies on.
        if (!(rows[i - 1].id < rows[i].id)) return false;
    }
    // Reached once no neighbouring pair has failed, which means the ids rise through the whole
    // table and each one occurs once. Names are not looked at here: two rows with the same name
    // would still pass, and a lookup by name would then return the one with the lower id.
    return true;
}

// Runs at compile time, so a misplaced row stops the build instead of making find_token miss ids
// at run time. Without the order, the binary search could discard the half that holds the wanted
// row and report a known token as absent; with a repeated id, it would return the first of the two
// rows and the second could not be reached by id. A new token therefore goes in its numeric place,
// not at the end: 0x16d would belong after 0x16c and before the test tokens starting at 0x7001.
static_assert(strictly_increasing(kTokens), "token table must be sorted by id, without repeats");
// The same guarantee for find_event, needed separately because each table is checked on its own.
// The comment groups inside the table do not loosen the order: an event 0x1034c would have to go
// after nav_lights_toggle (0x1034b) and before the cockpit's own events starting at 0x11000. The
// order says nothing about when events are sent; the servo commands, for example, are listed
// elevator, aileron, rudder but sent the other way round.
static_assert(strictly_increasing(kEvents), "event table must be sorted by id, without repeats");

// Shared by find_token and find_event; it works for any row type with an `id` that compares with a
// uint32_t. The rows must rise strictly by id, which the two static_asserts above establish for
// both tables; a further table searched this way needs an assert of its own. Taking the array by
// reference keeps its length N in the type, so std::end works and no row count has to be passed or
// kept up to date. The pointer returned leads into the table itself, not to a copy.
template <typename Row, std::size_t N>
const Row* find_by_id(const Row (&rows)[N], uint32_t id) {
    // Finds the first row whose id is not below the wanted one, halving the range at each step, so
    // the token table takes about seven comparisons instead of up to one per row. The result is
    // only a candidate: for id 0x7005 it stops at 0x7006, for id 0 at the first row, 0x002, and
    // for an id above the last row at the end of the array. The lambda takes the row first and the
    // key second because std::lower_bound calls it in that order, and the two types differ, so the
    // parameters cannot be swapped.
    const Row* it = std::lower_bound(std::begin(rows), std::end(rows), id,
                                     [](const Row& row, uint32_t key) { return row.id < key; });
    // Turns the candidate into an exact match or nullptr. The end test has to come first: for
    // token id 0x8006 the search ends one past the last row, 0x8005, and reading an id there would
    // be out of bounds; && skips the second test in that case. The id test then rejects a near
    // miss, so 0x7005 gives nullptr rather than the row of 0x7006, while 0x7006 gives its own row.
    return (it != std::end(rows) && it->id == id) ? it : nullptr;
}

}  // namespace

// Gives a read-only view of all token rows in rising id order, the test modules' tokens included.
// The span takes its length from the array, so a row added to the table shows up without a change
// here. Nothing is copied, and because the array has static storage duration, the view and
// pointers to its rows can be kept for as long as the program runs.
std::span<const TokenInfo> token_table() { return kTokens; }

// Returns the row for exactly this id, or nullptr when the table has none, so a caller must test
// the result before using it. For example, 0x00a gives panel_lights, while 0x00b falls between
// that row and 0x010 and gives nullptr. The number is looked up among tokens only: 0x11 is
// adf_extended_format here, whatever event has the same number.
const TokenInfo* find_token(uint32_t id) { return find_by_id(kTokens, id); }

// The event counterpart of token_table: a view of the rows in rising id order, without a copy,
// valid for the whole run of the program. Because of that order, the two DME mode events with
// their small ids come first and the cockpit's flap events come last.
std::span<const EventInfo> event_table() { return kEvents; }

// Looks up an event by its exact id with the same binary search, and gives nullptr for an id that
// has no row. Leading zeros in the table are only for alignment: 0x11 finds the row written
// 0x00011. The row describes the event; looking it up sends nothing and does not check a value
// against the range named in the description.
const EventInfo* find_event(uint32_t id) { return find_by_id(kEvents, id); }

// Looks through the rows one after another, because they are sorted by id and their names follow
// no order: the token table begins ground_altitude, panel_lights, adf_frequency, so a binary
// search on names would go wrong. A miss costs a comparison with every row, which makes the lookup
// by id the cheaper one for repeated use. The function stands outside the unnamed namespace, so
// `static` is what keeps it local to this source file.
template <typename Row, std::size_t N>
static const Row* find_by_name(const Row (&rows)[N], std::string_view name) {
    // The loop variable has to be a reference, since its address is returned: with a copy, the
    // pointer would lead to a local that is gone once the function returns. The comparison covers
    // the whole text, with case and length, not a prefix. Looking for "altitude" therefore passes
    // over ground_altitude at 0x002 and altitude_metres at 0x049 and stops at 0x04a, the row with
    // exactly that name.
    for (const Row& row : rows)
        if (name == row.name) return &row;
    // Reached when no name was equal, including one that differs from a row only in case or is
    // just the beginning of a longer name. As with the lookup by id, an unknown name is an
    // ordinary result that the caller has to test for, not an error raised here.
    return nullptr;
}

// Searches the token names only, which matters because some names stand in both tables:
// "adf_ident" gives the ident lamp's token 0x015 here, but the ident button's event 0x10136 from
// find_event_named. The names nav1_ident and nav2_ident are shared in the same way. Renaming a row
// changes which texts find it, while its id, and so find_token, stays unaffected.
const TokenInfo* find_token_named(std::string_view name) { return find_by_name(kTokens, name); }

// Searches the event names only, so a token name without an event of the same name gives nullptr:
// "fuel_selector" is a token, whereas the events have one name for each position, such as
// "fuel_selector_all" (0x101a4). The row returned is the same object that find_event gives for its
// id, so pointers from the two lookups can be compared directly.
const EventInfo* find_event_named(std::string_view name) { return find_by_name(kEvents, name); }

}  // namespace host
