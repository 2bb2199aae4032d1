// The control unit's five knob settings, kept in one small record of named shared memory so that
// they outlive a kill and re-install of the gauge for the rest of the run, and so that another
// program that opens the same name sees and sets the same values.
#pragma once

#include <cstdint>

#include "gauge.h"
#include "platform/platform.h"

#define SETTINGS_RECORD_NAME "AstraneDOVADSharedMemoryObject"

// Five plain 32-bit fields, read and written without locks.
struct SettingsRecord {
    int32_t rudder_sensitivity;    // -24 .. 24 steps, 0 in the middle
    int32_t aileron_sensitivity;   // -24 .. 24
    int32_t elevator_sensitivity;  // -24 .. 24
    int32_t pitch_setting;         // -40 .. 40 half degrees
    int32_t bank_setting;          // -80 .. 80 half degrees
};
static_assert(sizeof(SettingsRecord) == 20);

// A field and the range the knobs keep it in.
struct Setting {
    int32_t SettingsRecord::*field;
    int32_t low, high;
};
constexpr Setting rudder_sensitivity = {&SettingsRecord::rudder_sensitivity, -24, 24};
constexpr Setting aileron_sensitivity = {&SettingsRecord::aileron_sensitivity, -24, 24};
constexpr Setting elevator_sensitivity = {&SettingsRecord::elevator_sensitivity, -24, 24};
constexpr Setting pitch_setting = {&SettingsRecord::pitch_setting, -40, 40};
constexpr Setting bank_setting = {&SettingsRecord::bank_setting, -80, 80};

extern PLATFORM_SHARED_REGION settings_mapping;  // kept open while the module is loaded
extern SettingsRecord* settings;                 // null while the record is not open

void open_settings_record();
void close_settings_view();

// The field, limited to its range: another program may have written any value there. Callers
// test `settings` first.
int32_t read_setting(const Setting& s);

// Knob functions of the settings; each changes nothing while the record is not open.
BOOL32 bank_setting_left(PIXPOINT*, uint32_t);
BOOL32 bank_setting_right(PIXPOINT*, uint32_t);
BOOL32 pitch_setting_up(PIXPOINT*, uint32_t);
BOOL32 pitch_setting_down(PIXPOINT*, uint32_t);
BOOL32 rudder_sensitivity_up(PIXPOINT*, uint32_t);
BOOL32 rudder_sensitivity_down(PIXPOINT*, uint32_t);
BOOL32 rudder_sensitivity_reset(PIXPOINT*, uint32_t);
BOOL32 aileron_sensitivity_up(PIXPOINT*, uint32_t);
BOOL32 aileron_sensitivity_down(PIXPOINT*, uint32_t);
BOOL32 aileron_sensitivity_reset(PIXPOINT*, uint32_t);
BOOL32 elevator_sensitivity_up(PIXPOINT*, uint32_t);
BOOL32 elevator_sensitivity_down(PIXPOINT*, uint32_t);
BOOL32 elevator_sensitivity_reset(PIXPOINT*, uint32_t);

// The instruction plate: opens the unit's help at its contents.
BOOL32 open_help(PIXPOINT*, uint32_t);
