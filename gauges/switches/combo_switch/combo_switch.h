// What the three combo-switch modules share: the panel-window events they send, the click that
// plays their one sound and sends a row of events.
#pragma once

#include <initializer_list>

#include "combo_switch_art.h"
#include "gauge.h"

namespace combo_switch {

// Panel-window toggles, each sent with the value 0.
enum : uint32_t {
    CAPTAIN_WINDOW = 0x10173,
    WINDOW_B = 0x10174,
    FIRST_OFFICER_WINDOW = 0x10176,
    WINDOW_A = 0x10177,
    WINDOW_C = 0x10178,
};

constexpr int CLICK_SOUND = 3001;

// Every combo-switch click: the sound first, restarted if it still plays, then the events in
// order, whether or not the sound could play.
BOOL32 window_click(std::initializer_list<uint32_t> events);

constexpr uint32_t CLICK = MOUSE_LEFTSINGLE;

// The black root picture; with transparency it draws nothing.
constexpr ELEMENT_STATIC_IMAGE black_root(ELEMENT_HEADER** next = nullptr) {
    return {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, BLACK, {0, 0}, IMAGE_USE_TRANSPARENCY, next)};
}

}  // namespace combo_switch
