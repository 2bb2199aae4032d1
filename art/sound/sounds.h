// The panel's sounds, made anew as RIFF WAVE files in the exact formats and chunk layouts that the
// modules carry. An art set writes its module's sounds with one call:
//
//     art::sound::write_module_sounds(out, "Korvan-Tessal-DME-2k-v1s-BETA4");
//
// or picks single recordings by what they are:
//
//     out.wave(7001, art::sound::knob_click());
//
// Every recording below names its format (channels, rate, bits, data bytes, layout) and where the
// modules use it. The two overhead panels carry the same six recordings under their own numbers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "artset.h"
#include "sound/riff.h"

namespace art::sound {

using Wave = std::vector<uint8_t>;  // a complete RIFF WAVE file

// 0.070 s, 1 ch, 11025 Hz, 16 bit, 1534 bytes, fact chunk: a toggle switch snapping over
// (overheads 9001).
Wave switch_click();
// 0.070 s, as switch_click: a heavier lever dropping into its detent (captain's 9201, FO's 9101:
// magneto levers, master bar raised).
Wave lever_click();
// 0.039 s, 1 ch, 22050 Hz, 16 bit, 1712 bytes, LIST after data: a radio tuning knob's detent
// tick (captain's 9401, FO's 9201).
Wave radio_tick();
// 5.470 s, 1 ch, 11025 Hz, 8 bit, 60310 bytes: the starter motor whining up and the engine
// turning over (captain's 9601, FO's 9301).
Wave starter_whine();
// 11.055 s, 1 ch, 11025 Hz, 8 bit, 121885 bytes (odd), trailing bytes: an electric fuel pump
// spinning up and running (captain's 9801, FO's 9401).
Wave fuel_pump_run();
// 8.254 s, 1 ch, 11025 Hz, 16 bit, 181998 bytes: the master bar pulled, a heavy clunk and the
// gyros and inverter spinning down (captain's 9901, FO's 9501).
Wave master_bar_clunk();
// 2.197 s, 1 ch, 8000 Hz, 8 bit, 17579 bytes: the cabin sign chime (FO's 9601 SMOKE, 9701 SEAT).
Wave sign_chime();
// 0.159 s, 1 ch, 22050 Hz, 16 bit, 7008 bytes, LIST after data: a rotary selector clicking from
// one detent into the next (fuel quantity 6001).
Wave selector_click();
// 0.070 s, 1 ch, 11025 Hz, 16 bit, 1534 bytes, fact chunk: a small knob or selector click
// (DME 7001, fuel tank selector 3001).
Wave knob_click();
// 0.014 s, 2 ch, 22050 Hz, 8 bit, 628 bytes, 18-byte fmt and fact chunk: a tiny panel click
// (VOR 7001, both combo switches 3001).
Wave panel_switch_click();
// 4.212 s, 1 ch, 11025 Hz, 16 bit, 92870 bytes: the introduction screen's music (combo switch
// with the intro picture, 3001).
Wave intro_music();

// One row of the modules' sound table.
struct ModuleSound {
    std::string_view gauge;  // the module's gauge name
    uint32_t number;         // wave resource number
    WaveFormat format;
    Wave (*make)();
};
const std::vector<ModuleSound>& module_sounds();

// Writes every sound of the gauge's module; throws when the gauge has none.
void write_module_sounds(Output& out, std::string_view gauge);

}  // namespace art::sound
