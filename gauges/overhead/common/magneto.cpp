#include "magneto.h"

#include "overhead.h"

PLATFORM_SHARED_REGION magneto_mapping = nullptr;
MagnetoRecord* magneto_state = nullptr;

// The simulator's magneto settings (integer tokens) and the engine flags that gate the mirror.
static MODULE_VAR left_magneto_sim_var = var(0x84);
static MODULE_VAR left_engine_flag_var = var(0x83);
static MODULE_VAR right_magneto_sim_var = var(0xa7);
static MODULE_VAR right_engine_flag_var = var(0xa6);

using namespace overhead_event;

namespace {

// One row a position code: the lever picture, the codes one step forward (towards BOTH) and one
// step back (towards OFF); the ends hold.
struct MagnetoStep {
    int32_t picture;
    int32_t forward;
    int32_t back;
};
constexpr MagnetoStep magneto_steps[4] = {
    /* 0 OFF  */ {0, MAGNETO_LEFT, MAGNETO_OFF},
    /* 1 R    */ {2, MAGNETO_BOTH, MAGNETO_LEFT},
    /* 2 L    */ {1, MAGNETO_RIGHT, MAGNETO_OFF},
    /* 3 BOTH */ {3, MAGNETO_BOTH, MAGNETO_RIGHT},
};
constexpr int32_t PICTURE_OF_UNKNOWN_CODE = 3;  // another program's code shows BOTH

// The simulator event that sets each code, by engine.
constexpr uint32_t left_magneto_events[4] = {0x10187, 0x10188, 0x10189, 0x1018a};
constexpr uint32_t right_magneto_events[4] = {0x1018d, 0x1018e, 0x1018f, 0x10190};

// Codes come from the shared record, which another program may have written.
bool known_code(int32_t code) { return code >= MAGNETO_OFF && code <= MAGNETO_BOTH; }

using MagnetoField = int32_t MagnetoRecord::*;

// One read of a field that another program may change at any moment: the code that is checked
// is the code that is used.
int32_t read_code(MagnetoField field) { return *static_cast<volatile const int32_t*>(&(magneto_state->*field)); }

double lever_picture(MagnetoField field) {
    if (!magneto_state) return 0.0;
    int32_t code = read_code(field);
    return known_code(code) ? magneto_steps[code].picture : PICTURE_OF_UNKNOWN_CODE;
}

// A step of one lever: the new code and its event, unless the record holds a code we do not know.
BOOL32 step_lever(MagnetoField field, bool forward, const uint32_t (&events)[4]) {
    if (!magneto_state) return false;
    int32_t code = read_code(field);
    if (!known_code(code)) return true;
    int32_t next = forward ? magneto_steps[code].forward : magneto_steps[code].back;
    magneto_state->*field = next;
    send_event(events[next]);
    return true;
}

void sync_magneto(MODULE_VAR& flag, MODULE_VAR& setting, MagnetoField field) {
    lookup_var(&flag);
    lookup_var(&setting);
    // Exactly 1.0: any other flag value leaves the panel's own lever position.
    if (magneto_state && flag.var_value.n == 1.0) magneto_state->*field = setting.var_value.i;
}

}  // namespace

// [SECTION] The record

void open_magneto_state() {
    magneto_mapping = platform_shared_create(MAGNETO_RECORD_NAME, sizeof(MagnetoRecord));
    uint32_t error = platform_last_error();
    if (error == PLATFORM_ERROR_NONE || error == PLATFORM_ERROR_ALREADY_EXISTS)
        magneto_state = static_cast<MagnetoRecord*>(platform_shared_map(magneto_mapping, sizeof(MagnetoRecord)));
}

// The mapping stays open, so the record outlives this gauge for the rest of the run.
void close_magneto_state() {
    platform_shared_unmap(magneto_state);
    magneto_state = nullptr;
}

void sync_left_magneto() { sync_magneto(left_engine_flag_var, left_magneto_sim_var, &MagnetoRecord::left_magneto); }
void sync_right_magneto() { sync_magneto(right_engine_flag_var, right_magneto_sim_var, &MagnetoRecord::right_magneto); }

// [SECTION] Pictures

double left_magneto_picture_cb(MODULE_VAR*) { return lever_picture(&MagnetoRecord::left_magneto); }
double right_magneto_picture_cb(MODULE_VAR*) { return lever_picture(&MagnetoRecord::right_magneto); }
// Without a record the bar shows down, which also keeps the engine-start interlock closed.
double master_bar_picture_cb(MODULE_VAR*) {
    return !magneto_state || magneto_state->master_bar_pulled == 1 ? 1.0 : 0.0;
}

// [SECTION] Clicks

BOOL32 left_magneto_forward_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.lever);
    return step_lever(&MagnetoRecord::left_magneto, true, left_magneto_events);
}
BOOL32 left_magneto_back_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.lever);
    return step_lever(&MagnetoRecord::left_magneto, false, left_magneto_events);
}
BOOL32 right_magneto_forward_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.lever);
    return step_lever(&MagnetoRecord::right_magneto, true, right_magneto_events);
}
BOOL32 right_magneto_back_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.lever);
    return step_lever(&MagnetoRecord::right_magneto, false, right_magneto_events);
}

BOOL32 master_bar_down_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.master_bar_pulled);
    if (magneto_state && magneto_state->master_bar_pulled != 1) {
        magneto_state->master_bar_pulled = 1;
        magneto_state->left_magneto = MAGNETO_OFF;
        magneto_state->right_magneto = MAGNETO_OFF;
        send_event(MASTER_BAR_PULLED_LEFT);
        send_event(MASTER_BAR_PULLED_RIGHT);
    }
    return false;
}

// Raising the bar sends nothing: the levers stay at OFF until moved or mirrored.
BOOL32 master_bar_up_click(PIXPOINT*, uint32_t) {
    click_sound(overhead_sounds.lever);
    if (magneto_state && magneto_state->master_bar_pulled != 0) magneto_state->master_bar_pulled = 0;
    return false;
}

// The big L and R letters start their engine directly, without a sound of their own.
BOOL32 left_start_spot_click(PIXPOINT*, uint32_t) {
    send_event(ENGINE_START_LEFT);
    return false;
}
BOOL32 right_start_spot_click(PIXPOINT*, uint32_t) {
    send_event(ENGINE_START_RIGHT);
    return false;
}

// [SECTION] Gauge routines

void overhead_install(HINSTANCE_ instance) {
    element_list_install(gauge_root(), instance);
    open_magneto_state();
    initialize_var(&left_magneto_sim_var);
    initialize_var(&right_magneto_sim_var);
    initialize_var(&left_engine_flag_var);
    initialize_var(&right_engine_flag_var);
    sync_left_magneto();
    sync_right_magneto();
    // The root picture's size is what element_list_install has just loaded.
    mouse_list_install(gauge_mouse_areas, &gauge_header, &element_work(gauge_root())->image_size);
    mouse_list_register(gauge_mouse_areas, &gauge_header);
}

// Writers of the record, in this order: the simulator's mirror, the bar's hold, then the pictures.
void overhead_update() {
    sync_left_magneto();
    sync_right_magneto();
    if (magneto_state && magneto_state->master_bar_pulled == 1) {
        magneto_state->left_magneto = MAGNETO_OFF;
        magneto_state->right_magneto = MAGNETO_OFF;
    }
    element_list_update(gauge_root());
}

void overhead_kill() {
    close_magneto_state();
    standard_kill();
}
