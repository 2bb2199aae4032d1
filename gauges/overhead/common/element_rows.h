// Row builders for the overhead panels' element tables, so that each element is one line that a
// reader can hold against the panel: picture, position, flags, variable, callback, children.
#pragma once

#include <cstring>

#include "gauge.h"
#include "gauges/flight/gyro/compass_card.h"
#include "overhead_art.h"

namespace rows {

constexpr uint32_t TRANSPARENT = IMAGE_USE_TRANSPARENCY;                         // 0x1
constexpr uint32_t DAY = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;               // 0x3
constexpr uint32_t TEXT = IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;                    // 0x6
constexpr uint32_t LIT = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;  // 0x7

constexpr uint32_t COMPASS_HEADING = 0x53;  // magnetic heading, degrees

// A child list in the tree's shape: children<a, b> is {&a.header, &b.header, null}.
template <auto&... E>
inline ELEMENT_HEADER* children[sizeof...(E) + 1] = {&E.header..., nullptr};

inline ELEMENT_STATIC_IMAGE static_image(uint32_t picture, PIXPOINT at, uint32_t flags, ELEMENT_HEADER** kids) {
    return {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, picture, at, flags, kids)};
}

inline ELEMENT_ICON icon(uint32_t picture, uint32_t count, PIXPOINT at, uint32_t flags, MODULE_VAR source,
                         MODULE_VAR_CB cb, ELEMENT_HEADER** kids, FAILURE_RECORD* failures = nullptr) {
    return {.header = element_header(ELEMENT_TYPE_ICON, picture, at, flags, kids, failures),
            .source_var = source,
            .update_cb = cb,
            .reserved = {},
            .picture_count = count};
}

// The magnetic compass: a strip behind its window, 0..360 across the strip's travel.
inline ELEMENT_MOVING_IMAGE compass_card(uint32_t strip, PIXPOINT at, uint32_t flags, ELEMENT_HEADER** kids,
                                         FAILURE_RECORD* failures) {
    return compass_card_element(strip, at, flags, COMPASS_HEADING, overhead::COMPASS_MIN, overhead::COMPASS_MAX, kids,
                                failures);
}

// How a display lays out its text.
struct TextStyle {
    PIXPOINT box;
    const char* font;
    uint32_t draw_text_flags;
    uint32_t char_count;
};
constexpr uint32_t CENTRED = 0x25;  // centred both ways, one line
constexpr uint32_t DISPLAY_INK = 0x94ADAD, DISPLAY_GROUND = 0x080808;  // 0x00BBGGRR

struct Variables {
    uint32_t first, second = 0, third = 0;
};

inline ELEMENT_STRING display(PIXPOINT at, Variables tokens, STRING_CB cb, TextStyle style,
                              HIGHLIGHT_RANGE* highlights, ELEMENT_HEADER** kids, FAILURE_RECORD* failures,
                              uint32_t special = 0) {
    ELEMENT_STRING s = {
        .header = element_header(ELEMENT_TYPE_STRING, uint32_t(-1), at, TEXT, kids, failures, {0, 0}, special),
        .source_var = {var(tokens.first), var(tokens.second), var(tokens.third)},
        .update_cb = cb,
        .string = nullptr,
        .box = style.box,
        .fg_color = DISPLAY_INK,
        .bg_color = DISPLAY_GROUND,
        .hilite_color = DISPLAY_INK,
        .font_name = {},
        .font_weight = 400,
        .font_charset = 1,
        .draw_text_flags = style.draw_text_flags,
        .char_count = style.char_count,
        .highlight_list = highlights};
    std::strncpy(s.font_name, style.font, sizeof s.font_name - 1);
    return s;
}

}  // namespace rows

// [SECTION] What both panels' displays share

namespace rows {

constexpr TextStyle FREQUENCY_TEXT{{44, 10}, "Arial", CENTRED, 6};
constexpr TextStyle HEADING_TEXT{{22, 10}, "Arial", CENTRED, 3};
constexpr TextStyle SETTING_TEXT{{36, 10}, "Arial", CENTRED, 5};  // altitude and vertical speed

// While the host's selection number matches, those characters show in the highlight colour:
// the whole megahertz, then the decimals; the ADF's digit groups; the transponder's digits.
inline HIGHLIGHT_RANGE com_highlights[] = {{4, 0, 2}, {5, 4, 5}, {0, 0, 0}};
inline HIGHLIGHT_RANGE nav1_highlights[] = {{6, 0, 2}, {7, 4, 5}, {0, 0, 0}};
inline HIGHLIGHT_RANGE nav2_highlights[] = {{8, 0, 2}, {9, 4, 5}, {0, 0, 0}};
inline HIGHLIGHT_RANGE adf_highlights[] = {{19, 0, 1}, {20, 2, 2}, {21, 3, 5}, {0, 0, 0}};
inline HIGHLIGHT_RANGE transponder_highlights[] = {{10, 0, 0}, {11, 1, 1}, {12, 2, 2}, {13, 3, 3}, {0, 0, 0}};

// Failure bindings: displays and lamps; the magneto group; the compass cards.
inline FAILURE_RECORD display_failures[] = {{1, 3}, {0, 0}};
inline FAILURE_RECORD magneto_failures[] = {{2, 0}, {0, 0}};
inline FAILURE_RECORD compass_failures[] = {{12, 1}, {0, 0}};

// Special instrumentation flags of the heading and altitude displays.
constexpr uint32_t HEADING_SPECIAL = 0x2, ALTITUDE_SPECIAL = 0x1;

// Tokens of the displays.
constexpr uint32_t PANEL_LIGHTS = 0x0a;
constexpr uint32_t ADF_FREQUENCY = 0x10, ADF_EXTENDED = 0x11, ADF_EXTENSION = 0x12;
constexpr uint32_t ADF_IDENT = 0x15, COM_FREQUENCY = 0x17, NAV1_FREQUENCY = 0x18, NAV1_IDENT = 0x1a;
constexpr uint32_t NAV2_FREQUENCY = 0x1b, NAV2_IDENT = 0x1d, TRANSPONDER_CODE = 0x26;
constexpr uint32_t AP_ENGAGED = 0x67, AP_NAV_HOLD = 0x69, AP_HEADING_HOLD = 0x6a, AP_HEADING_SETTING = 0x6b;
constexpr uint32_t AP_ALTITUDE_HOLD = 0x6c, AP_ALTITUDE_SETTING = 0x6d, AP_APPROACH_HOLD = 0x6f;
constexpr uint32_t AP_LOCALIZER_HOLD = 0x70, AP_VERTICAL_SPEED_SETTING = 0x78, PRESSURE_UNITS = 0x14f;

}  // namespace rows
