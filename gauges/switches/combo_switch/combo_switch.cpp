#include "combo_switch.h"

#include "sound/sound_player.h"

// One sound per module, the same number in each.
SOUND_CACHE_CAPACITY(1);

namespace combo_switch {

BOOL32 window_click(std::initializer_list<uint32_t> events) {
    play_sound(CLICK_SOUND);
    for (uint32_t event : events) trigger_key_event(event, 0);
    return false;
}

}  // namespace combo_switch
