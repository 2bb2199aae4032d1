/*
 * Synthesises the panel's sounds from code and maps gauge names and wave numbers to them. Each
 * recipe creates a silent Track of its format's exact length, mixes clicks, tones or notes into
 * it, fades the ends and hands it to finish, which sets the peak and serialises it. Noise seeds
 * are fixed numbers, so repeated calls give the same sound. write_module_sounds walks the table
 * and runs the recipe of each matching row.
 */
#include "sound/sounds.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "sound/synth.h"

namespace art::sound {
namespace {

// The fields are channels, rate, bits, data bytes and layout. Length follows from the bytes: 1534
// / 2 = 767 frames, and 767 / 11025 is about 0.070 s.
constexpr WaveFormat CLICK_70MS{1, 11025, 16, 1534, WaveLayout::fact_before_data};
constexpr WaveFormat TICK_39MS{1, 22050, 16, 1712, WaveLayout::list_after_data};
constexpr WaveFormat STARTER{1, 11025, 8, 60310, WaveLayout::plain};
// The data size must stay odd, or riff_wave rejects this layout.
constexpr WaveFormat FUEL_PUMP{1, 11025, 8, 121885, WaveLayout::odd_data_trailing};
constexpr WaveFormat MASTER_BAR{1, 11025, 16, 181998, WaveLayout::plain};
constexpr WaveFormat CHIME{1, 8000, 8, 17579, WaveLayout::plain};
constexpr WaveFormat SELECTOR_159MS{1, 22050, 16, 7008, WaveLayout::list_after_data};
constexpr WaveFormat CLICK_14MS{2, 22050, 8, 628, WaveLayout::fmt18_fact};
constexpr WaveFormat INTRO{1, 11025, 16, 92870, WaveLayout::plain};

// Taking the length from the format gives riff_wave exactly the number of samples it checks for.
Track track(const WaveFormat& f) { return Track(f.frames(), f.rate); }
// Call this last: fading can lower the loudest sample, so the peak is set afterwards. Loudness
// values in the recipes are therefore relative to one another, not final levels.
Wave finish(const WaveFormat& f, Track& t, double peak) {
    t.normalise(peak);
    return riff_wave(f, t.interleaved(f.channels));
}

}  // namespace

Wave switch_click() {
    Track t = track(CLICK_70MS);
    t.click(0.002, 1.0, 0.0015, 2300, 0.004, 11);  // the toggle snaps over centre
    t.click(0.012, 0.45, 0.001, 900, 0.006, 12);   // and lands on its stop
    t.fade(0.0005, 0.01);
    return finish(CLICK_70MS, t, 0.8);
}

// Compared with switch_click, the first ring is lower and longer, 380 Hz over 12 ms against 2300
// Hz over 4 ms, which makes the part sound heavier.
Wave lever_click() {
    Track t = track(CLICK_70MS);
    t.click(0.002, 1.0, 0.003, 380, 0.012, 21);
    t.click(0.018, 0.5, 0.002, 1400, 0.005, 22);
    t.fade(0.0005, 0.015);
    return finish(CLICK_70MS, t, 0.85);
}

Wave radio_tick() {
    Track t = track(TICK_39MS);
    t.click(0.001, 1.0, 0.0006, 3600, 0.002, 31);
    t.click(0.006, 0.3, 0.0005, 5200, 0.0015, 32);
    t.fade(0.0002, 0.008);
    return finish(TICK_39MS, t, 0.6);
}

Wave starter_whine() {
    Track t = track(STARTER);
    // The cast avoids integer division, which would cut 5.47 s down to 5.
    const double length = STARTER.frames() / double(STARTER.rate);
    t.click(0.01, 0.8, 0.004, 160, 0.03, 41);  // the solenoid engaging
    // The starter spools up, then labours as each cylinder comes round to compression.
    auto speed = [](double s) { return 1.0 - std::exp(-s / 0.9); };
    // Climbs from 40 Hz towards 210 Hz; at 0.9 s speed is 0.63 and the pitch about 147 Hz.
    auto freq = [&](double s) { return 40 + 170 * speed(s); };
    auto loud = [&](double s) {
        // Loudness swings between 0.5 and 1.0, and the swing settles near 8 beats a second as
        // speed approaches 1. The line below ramps it up from silence over 0.15 s.
        double cranking = 0.75 + 0.25 * std::sin(2 * M_PI * (2.0 + 6.0 * speed(s)) * s);
        return std::min(1.0, s / 0.15) * cranking;
    };
    t.motor(0.02, length, freq, loud, 0.6, 42);
    // A quieter whine locked to 8.5 times the motor's pitch, so both rise together; roughness 0
    // leaves out the noise.
    t.motor(0.02, length, [&](double s) { return 8.5 * freq(s); }, [&](double s) { return 0.18 * loud(s); }, 0.0, 43);
    t.fade(0.01, 0.4);
    return finish(STARTER, t, 0.8);
}

Wave fuel_pump_run() {
    Track t = track(FUEL_PUMP);
    const double length = FUEL_PUMP.frames() / double(FUEL_PUMP.rate);
    auto up = [](double s) { return 1.0 - std::exp(-s / 0.35); };
    // A motor hum with the pump's vane whine above it, and the ticking of its pressure valve.
    t.motor(0, length, [&](double s) { return 95 * up(s) + 5; }, [&](double s) { return up(s); }, 0.5, 51);
    t.motor(0, length, [&](double s) { return 760 * up(s) + 40; }, [&](double s) { return 0.12 * up(s); }, 0.0, 52);
    // Eight ticks a second, stopping 0.2 s before the end. The seed goes up by one per tick (at
    // 0.3 it is 53 + 2 = 55, at 0.425 it is 56), so neighbouring ticks don't repeat the same
    // noise.
    for (double at = 0.3; at < length - 0.2; at += 0.125) t.click(at, 0.12, 0.001, 1800, 0.003, 53 + uint32_t(at * 8));
    t.fade(0.02, 0.6);
    return finish(FUEL_PUMP, t, 0.75);
}

Wave master_bar_clunk() {
    Track t = track(MASTER_BAR);
    const double length = MASTER_BAR.frames() / double(MASTER_BAR.rate);
    t.click(0.005, 1.0, 0.01, 85, 0.08, 61);    // the bar thrown down
    t.click(0.03, 0.5, 0.004, 240, 0.03, 62);   // relays dropping out
    // The inverter and gyros losing power and winding down.
    auto freq = [&](double s) { return 420 * std::exp(-s / 2.8) + 20; };
    auto loud = [&](double s) { return 0.22 * std::exp(-s / 3.0) * std::min(1.0, s / 0.05); };
    t.motor(0.0, length, freq, loud, 0.3, 63);
    t.fade(0.002, 0.8);
    return finish(MASTER_BAR, t, 0.85);
}

Wave sign_chime() {
    Track t = track(CHIME);
    // The classic two-note cabin chime: high then low, each a struck bar with its inharmonic partials.
    const std::vector<double> ratios{1.0, 2.76, 5.40}, amplitudes{1.0, 0.35, 0.12};
    // The third partial, 880 x 5.40 = 4752 Hz, lies above half the 8000 Hz rate, so bell leaves it
    // out. For the second note it is about 3772 Hz and is kept.
    t.bell(0.02, 880.0, 1.0, 0.9, ratios, amplitudes);
    // Starts while the first note is still ringing, and the two add up.
    t.bell(0.62, 698.5, 1.0, 1.0, ratios, amplitudes);
    t.fade(0.001, 0.3);
    return finish(CHIME, t, 0.8);
}

Wave selector_click() {
    Track t = track(SELECTOR_159MS);
    t.click(0.004, 0.6, 0.001, 1200, 0.006, 71);  // the detent lifts
    t.click(0.070, 1.0, 0.0025, 520, 0.015, 72);  // and drops into the next position
    t.fade(0.0005, 0.02);
    return finish(SELECTOR_159MS, t, 0.8);
}

// Shares the format of switch_click but has a single impact, with no second landing.
Wave knob_click() {
    Track t = track(CLICK_70MS);
    t.click(0.002, 1.0, 0.001, 1900, 0.005, 81);
    t.fade(0.0005, 0.01);
    return finish(CLICK_70MS, t, 0.7);
}

Wave panel_switch_click() {
    Track t = track(CLICK_14MS);
    t.click(0.0005, 1.0, 0.0008, 2600, 0.002, 91);
    t.fade(0.0002, 0.003);
    return finish(CLICK_14MS, t, 0.7);
}

Wave intro_music() {
    Track t = track(INTRO);
    // A short rising fanfare: three arpeggios and a held major chord.
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    const int arpeggios[3][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}};
    double at = 0.05;
    for (const auto& chord : arpeggios) {
        for (int n : chord) {
            // A note lasts 0.22 s plus its release, longer than the 0.25 s step, so neighbours
            // overlap slightly.
            t.note(at, 0.22, hz(n), 0.5);
            t.note(at, 0.9, hz(chord[0] - 12), 0.12);
            at += 0.25;
        }
    }
    // After nine steps at is 0.05 + 9 x 0.25 = 2.30 s. The chord is held until 4.20 s and the
    // track ends at 4.21 s, so the fade below, not the note's release, brings it to silence.
    for (int n : {60, 64, 67, 72}) t.note(at, 1.9, hz(n), 0.35);
    t.note(at, 1.9, hz(48), 0.3);
    t.fade(0.01, 0.25);
    return finish(INTRO, t, 0.8);
}

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// format column must agree with the constant its recipe uses, as the recipe does not read it from
// here.
const std::vector<ModuleSound>& module_sounds() {
    static const std::vector<ModuleSound> table{
        {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9001, CLICK_70MS, switch_click},
        {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9201, CLICK_70MS, lever_click},
        {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9401, TICK_39MS, radio_tick},
        {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9601, STARTER, starter_whine},
        {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9801, FUEL_PUMP, fuel_pump_run},
        {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9901, MASTER_BAR, master_bar_clunk},
        {"Korvan-Tessal-FO-Overhead-2k-v1s", 9001, CLICK_70MS, switch_click},
        {"Korvan-Tessal-FO-Overhead-2k-v1s", 9101, CLICK_70MS, lever_click},
        {"Korvan-Tessal-FO-Overhead-2k-v1s", 9201, TICK_39MS, radio_tick},
        {"Korvan-Tessal-FO-Overhead-2k-v1s", 9301, STARTER, starter_whine},
        {"Korvan-Tessal-FO-Overhead-2k-v1s", 9401, FUEL_PUMP, fuel_pump_run},
        {"Korvan-Tessal-FO-Overhead-2k-v1s", 9501, MASTER_BAR, master_bar_clunk},
        {"Korvan-Tessal-FO-Overhead-2k-v1s", 9601, CHIME, sign_chime},
        {"Korvan-Tessal-FO-Overhead-2k-v1s", 9701, CHIME, sign_chime},
        {"Korvan-Tessal-Fuel-Quantity-2k-v1s", 6001, SELECTOR_159MS, selector_click},
        {"Korvan-Tessal-DME-2k-v1s-BETA4", 7001, CLICK_70MS, knob_click},
        {"Korvan-Tessal-Combo-Switch-Intro-2k-v1s", 3001, INTRO, intro_music},
        {"Korvan-Tessal-VOR2-2k-v1s", 7001, CLICK_14MS, panel_switch_click},
        {"Korvan-Tessal-Fuel-Tank-Selector-2k-v1s", 3001, CLICK_70MS, knob_click},
        {"Korvan-Tessal-Combo-Switch-2k-v1sfo", 3001, CLICK_14MS, panel_switch_click},
        {"Korvan-Tessal-Combo-Switch-2k-v1s", 3001, CLICK_14MS, panel_switch_click},
    };
    return table;
}

// The name must match exactly. The scan goes on after a hit because a gauge can have several rows,
// and each hit renders its sound anew.
void write_module_sounds(Output& out, std::string_view gauge) {
    bool any = false;
    for (const auto& row : module_sounds())
        if (row.gauge == gauge) {
            out.wave(row.number, row.make());
            any = true;
        }
    if (!any) throw std::runtime_error("no sounds for gauge '" + std::string(gauge) + "'");
}

}  // namespace art::sound
