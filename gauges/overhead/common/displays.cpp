#include "displays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "overhead.h"

bool heading_hold_lit = false;
bool altitude_hold_lit = false;

namespace {

// Lamp pictures.
constexpr double LAMP_LIT = 0.0, LAMP_DARK = 1.0, LAMP_AMBER = 2.0;

// "Zero" means the 8-byte value read as an f64 equals 0.0, whatever the token's kind.
bool is_zero(const MODULE_VAR* var) { return var->var_value.n == 0.0; }

// Integer tokens arrive in the first 32 bits.
uint32_t bits32(const MODULE_VAR& var) { return var.var_value.d; }

// Writes a text into the element's buffer, never more than the longest text of any display, so
// that a simulator value with more digits than the display has cannot run past the buffer.
void show_text(ELEMENT_STRING& display, const char* text) {
    if (!display.string) return;
    std::size_t n = std::min(std::strlen(text), DISPLAY_TEXT_MAX);
    std::memcpy(display.string, text, n);
    display.string[n] = '\0';
}

void copy_bounded(DisplayText out, const char* text) {
    std::size_t n = std::min(std::strlen(text), DISPLAY_TEXT_MAX);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// A double cut to an integer the formats can print; NaN and values beyond the int range (which no
// display can show anyway) must not reach the conversion.
int whole(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return int(v);  // cuts towards zero
}

int round_half_away(double v) { return whole(v > 0.0 ? v + 0.5 : v - 0.5); }

}  // namespace

// [SECTION] Lamps

double ap_master_lamp_cb(MODULE_VAR* var) { return is_zero(var) ? LAMP_DARK : LAMP_LIT; }

static double hold_lamp(const MODULE_VAR* var, bool& lit) {
    lit = !is_zero(var);
    return lit ? LAMP_LIT : LAMP_DARK;
}
double ap_heading_lamp_cb(MODULE_VAR* var) { return hold_lamp(var, heading_hold_lit); }
double ap_altitude_lamp_cb(MODULE_VAR* var) { return hold_lamp(var, altitude_hold_lit); }

// NAV and LOC wait (LOC amber, NAV dark) while heading hold is still lit, APP while altitude hold
// is; they come earlier in the tree and so read the flags of the previous update.
static double armed_lamp(const MODULE_VAR* var, bool waiting_on) {
    if (is_zero(var)) return LAMP_DARK;
    return waiting_on ? LAMP_AMBER : LAMP_LIT;
}
double ap_nav_lamp_cb(MODULE_VAR* var) { return armed_lamp(var, heading_hold_lit); }
double ap_approach_lamp_cb(MODULE_VAR* var) { return armed_lamp(var, altitude_hold_lit); }

double ident_lamp_cb(MODULE_VAR* var) { return is_zero(var) ? LAMP_DARK : LAMP_LIT; }

double push_button_picture_cb(MODULE_VAR* var) {
    double v = var->var_value.n;
    return v == 1.0 || v == 2.0 || v == 3.0 ? v : 0.0;
}

// [SECTION] Text formats

void format_frequency(DisplayText out, uint32_t bcd) {
    char buffer[16] = {};
    std::snprintf(buffer, sizeof buffer, "1%04X", bcd);
    buffer[5] = buffer[4];
    buffer[4] = buffer[3];
    buffer[3] = '.';
    copy_bounded(out, buffer);
}

void format_adf_frequency(DisplayText out, uint32_t bcd, uint32_t extended, uint32_t extension) {
    char buffer[32] = {};
    if (extended == 0)
        std::snprintf(buffer, sizeof buffer, " %03X", bcd);
    else
        std::snprintf(buffer, sizeof buffer, "%c%03X.%d", extension > 0xFF ? '1' : '0', bcd, int(extension & 0xFF));
    copy_bounded(out, buffer);
}

void format_transponder(DisplayText out, uint32_t bcd) {
    char buffer[16] = {};
    std::snprintf(buffer, sizeof buffer, "%04X", bcd);
    buffer[4] = ' ';
    buffer[5] = ' ';
    copy_bounded(out, buffer);
}

void format_heading(DisplayText out, double degrees) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%03d", round_half_away(degrees));
    copy_bounded(out, buffer);
}

void format_altitude(DisplayText out, double feet) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%05d", round_half_away(feet));
    copy_bounded(out, buffer);
}

void format_vertical_speed(DisplayText out, double fpm) {
    char buffer[32];
    int t = whole(fpm);
    if (fpm < -999.0)
        std::snprintf(buffer, sizeof buffer, "%04d", t);
    else if (fpm < 0.0)
        std::snprintf(buffer, sizeof buffer, "-%04d", -t);
    else
        std::snprintf(buffer, sizeof buffer, " %04d", t);
    copy_bounded(out, buffer);
}

// [SECTION] String callbacks: radio texts read their integer tokens, not the argument.

static void show_frequency(ELEMENT_STRING& display) {
    DisplayText text;
    format_frequency(text, bits32(display.source_var[0]));
    show_text(display, text);
}
double com_frequency_text_cb(double value) {
    show_frequency(com_frequency_display);
    return value;
}
double nav1_frequency_text_cb(double value) {
    show_frequency(nav1_frequency_display);
    return value;
}
double nav2_frequency_text_cb(double value) {
    show_frequency(nav2_frequency_display);
    return value;
}

double adf_frequency_text_cb(double value) {
    const MODULE_VAR* v = adf_frequency_display.source_var;
    DisplayText text;
    format_adf_frequency(text, bits32(v[0]), bits32(v[1]), bits32(v[2]));
    show_text(adf_frequency_display, text);
    return value;
}

double transponder_text_cb(double value) {
    DisplayText text;
    format_transponder(text, bits32(transponder_display.source_var[0]));
    show_text(transponder_display, text);
    return value;
}

double ap_heading_text_cb(double value) {
    DisplayText text;
    format_heading(text, value);
    show_text(heading_display, text);
    return value;
}

double ap_altitude_text_cb(double value) {
    DisplayText text;
    format_altitude(text, value);
    show_text(altitude_display, text);
    return value;
}

double ap_vertical_speed_text_cb(double value) {
    DisplayText text;
    format_vertical_speed(text, value);
    show_text(vertical_speed_display, text);
    return value;
}
