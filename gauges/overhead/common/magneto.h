// The magneto switch group both overhead panels draw: L and R levers and the master bar, kept in
// one small record of named shared memory so that both panels show the same positions, mirrored
// from the simulator while an engine's flag reads 1.0 and held at OFF while the bar is pulled.
// Also the overhead gauge routines, which are built around the record.
#pragma once

#include <cstdint>

#include "gauge.h"
#include "platform/platform.h"

#define MAGNETO_RECORD_NAME "UlmarMagnetoSharedMemoryObject"

// Three plain 32-bit fields, read and written without locks; another program may write them too.
struct MagnetoRecord {
    int32_t left_magneto;       // position code of the L lever
    int32_t right_magneto;      // position code of the R lever
    int32_t master_bar_pulled;  // 1 while the bar is down, 0 when up
};
static_assert(sizeof(MagnetoRecord) == 12);

// Position codes, in the simulator's numbering. In panel order the lever runs OFF, L, R, BOTH.
constexpr int32_t MAGNETO_OFF = 0, MAGNETO_RIGHT = 1, MAGNETO_LEFT = 2, MAGNETO_BOTH = 3;

extern PLATFORM_SHARED_REGION magneto_mapping;  // kept open while the module is loaded
extern MagnetoRecord* magneto_state;            // null while no record is mapped

void open_magneto_state();
void close_magneto_state();
void sync_left_magneto();
void sync_right_magneto();

// Element callbacks of the lever and bar icons; they read only the record.
double left_magneto_picture_cb(MODULE_VAR* var);
double right_magneto_picture_cb(MODULE_VAR* var);
double master_bar_picture_cb(MODULE_VAR* var);

BOOL32 left_magneto_forward_click(PIXPOINT*, uint32_t);
BOOL32 left_magneto_back_click(PIXPOINT*, uint32_t);
BOOL32 right_magneto_forward_click(PIXPOINT*, uint32_t);
BOOL32 right_magneto_back_click(PIXPOINT*, uint32_t);
BOOL32 master_bar_down_click(PIXPOINT*, uint32_t);
BOOL32 master_bar_up_click(PIXPOINT*, uint32_t);
BOOL32 left_start_spot_click(PIXPOINT*, uint32_t);
BOOL32 right_start_spot_click(PIXPOINT*, uint32_t);

// The gauge routines of both overhead modules.
void overhead_install(HINSTANCE_ instance);
void overhead_update();
void overhead_kill();
