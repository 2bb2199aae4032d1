#include "settings_record.h"

#include <algorithm>

PLATFORM_SHARED_REGION settings_mapping = nullptr;
SettingsRecord* settings = nullptr;

namespace {

constexpr char HELP_FILE[] = "gauges/ASTRANE.VUVEDAD.HLP";

// A knob's step: from the field's value limited to its range, one step towards `to`, unless the
// knob stands there already. Working on the limited value keeps every sum far from overflow,
// whatever another program wrote.
BOOL32 step(const Setting& s, int32_t to) {
    if (!settings) return true;
    int32_t value = read_setting(s);
    if (value != to) settings->*s.field = value + (to > value ? 1 : -1);
    return true;
}

BOOL32 reset(const Setting& s) {
    if (settings) settings->*s.field = 0;
    return true;
}

}  // namespace

void open_settings_record() {
    settings_mapping = platform_shared_create(SETTINGS_RECORD_NAME, sizeof(SettingsRecord));
    uint32_t error = platform_last_error();
    if (error == PLATFORM_ERROR_NONE || error == PLATFORM_ERROR_ALREADY_EXISTS)
        settings = static_cast<SettingsRecord*>(platform_shared_map(settings_mapping, sizeof(SettingsRecord)));
}

// The mapping stays open, so the record and its values outlive this gauge for the rest of the run.
void close_settings_view() {
    platform_shared_unmap(settings);
    settings = nullptr;
}

// One read of a field another program may change at any moment: the value limited is the value used.
int32_t read_setting(const Setting& s) {
    int32_t value = *static_cast<volatile const int32_t*>(&(settings->*s.field));
    return std::clamp(value, s.low, s.high);
}

// AIL knob: L raises the bank setting, R lowers it.
BOOL32 bank_setting_left(PIXPOINT*, uint32_t) { return step(bank_setting, bank_setting.high); }
BOOL32 bank_setting_right(PIXPOINT*, uint32_t) { return step(bank_setting, bank_setting.low); }
BOOL32 pitch_setting_up(PIXPOINT*, uint32_t) { return step(pitch_setting, pitch_setting.high); }
BOOL32 pitch_setting_down(PIXPOINT*, uint32_t) { return step(pitch_setting, pitch_setting.low); }
BOOL32 rudder_sensitivity_up(PIXPOINT*, uint32_t) { return step(rudder_sensitivity, rudder_sensitivity.high); }
BOOL32 rudder_sensitivity_down(PIXPOINT*, uint32_t) { return step(rudder_sensitivity, rudder_sensitivity.low); }
BOOL32 rudder_sensitivity_reset(PIXPOINT*, uint32_t) { return reset(rudder_sensitivity); }
BOOL32 aileron_sensitivity_up(PIXPOINT*, uint32_t) { return step(aileron_sensitivity, aileron_sensitivity.high); }
BOOL32 aileron_sensitivity_down(PIXPOINT*, uint32_t) { return step(aileron_sensitivity, aileron_sensitivity.low); }
BOOL32 aileron_sensitivity_reset(PIXPOINT*, uint32_t) { return reset(aileron_sensitivity); }
BOOL32 elevator_sensitivity_up(PIXPOINT*, uint32_t) { return step(elevator_sensitivity, elevator_sensitivity.high); }
BOOL32 elevator_sensitivity_down(PIXPOINT*, uint32_t) { return step(elevator_sensitivity, elevator_sensitivity.low); }
BOOL32 elevator_sensitivity_reset(PIXPOINT*, uint32_t) { return reset(elevator_sensitivity); }

// The viewer's failure is not looked at: the plate has nothing else to do.
BOOL32 open_help(PIXPOINT*, uint32_t) {
    platform_help_open(module_instance, HELP_FILE, PLATFORM_HELP_CONTENTS, 0);
    return true;
}
