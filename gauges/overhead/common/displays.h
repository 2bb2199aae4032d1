// The display callbacks of the overhead panels: annunciator and ident lamps, push-button
// pictures, the radio frequency texts and the autopilot setting texts. Compiled into both
// overhead modules, each working on its own elements (overhead.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge.h"

// Lamps and buttons (element callbacks).
double ap_master_lamp_cb(MODULE_VAR* var);
double ap_heading_lamp_cb(MODULE_VAR* var);
double ap_altitude_lamp_cb(MODULE_VAR* var);
double ap_nav_lamp_cb(MODULE_VAR* var);
double ap_approach_lamp_cb(MODULE_VAR* var);
double ident_lamp_cb(MODULE_VAR* var);
double push_button_picture_cb(MODULE_VAR* var);

// Texts (string callbacks).
double com_frequency_text_cb(double value);
double nav1_frequency_text_cb(double value);
double nav2_frequency_text_cb(double value);
double adf_frequency_text_cb(double value);
double transponder_text_cb(double value);
double ap_heading_text_cb(double value);
double ap_altitude_text_cb(double value);
double ap_vertical_speed_text_cb(double value);

// Whether the HDG and ALT lamps were lit at their last update; NAV, LOC and APP read them.
extern bool heading_hold_lit;
extern bool altitude_hold_lit;

// [SECTION] The text formats, apart from the elements they fill

// The longest text any overhead display shows; the host's text buffers hold it and its zero.
constexpr size_t DISPLAY_TEXT_MAX = 6;
using DisplayText = char[DISPLAY_TEXT_MAX + 1];

void format_frequency(DisplayText out, uint32_t bcd);  // 0x1130: "111.30"
void format_adf_frequency(DisplayText out, uint32_t bcd, uint32_t extended, uint32_t extension);
void format_transponder(DisplayText out, uint32_t bcd);  // 0x1200: "1200  "
void format_heading(DisplayText out, double degrees);    // "%03d", rounded half away from zero
void format_altitude(DisplayText out, double feet);      // "%05d", rounded half away from zero
void format_vertical_speed(DisplayText out, double fpm); // sign and four digits, cut towards zero
