/*
 * Mixes synthetic sounds into a track of floating-point samples. click, bell and note add to what
 * is already there, so sounds may overlap and run past 1 while mixing. normalise and fade rewrite
 * the whole mix or its ends, so they belong after the last sound. Sounds that reach the end of the
 * track are cut there, as its length never changes.
 */
#include "sound/synth.h"

#include <algorithm>
#include <cmath>

namespace art::sound {

void Track::click(double at, double loudness, double snap, double ring_hz, double ring, uint32_t seed) {
    Noise noise(seed);
    double hp_prev = 0, lp = 0;
    for (size_t i = size_t(at * rate_); i < samples_.size(); ++i) {
        double t = i / rate_ - at;
        // After 8 time constants of the slower decay about 0.03 % is left. With snap 0.0015 and
        // ring 0.004 the click stops after 32 ms.
        if (t > std::max(snap, ring) * 8) break;
        double n = noise.next();
        double bright = n - hp_prev;  // a first difference: the hiss of the contact
        hp_prev = n;
        lp += (n - lp) * 0.5;
        double burst = (0.7 * bright + 0.3 * lp) * std::exp(-t / snap);
        double body = std::sin(2 * M_PI * ring_hz * t) * std::exp(-t / ring);
        samples_[i] += loudness * (burst + 0.8 * body);
    }
}

// Needs at least as many amplitudes as ratios, since both are read with the same index. Partial k
// dies 1 + k times as fast, so the tone grows purer as it rings.
void Track::bell(double at, double freq, double loudness, double decay, const std::vector<double>& ratios,
                 const std::vector<double>& amplitudes) {
    for (size_t i = size_t(at * rate_); i < samples_.size(); ++i) {
        double t = i / rate_ - at;
        double v = 0;
        for (size_t k = 0; k < ratios.size(); ++k) {
            double f = freq * ratios[k];
            // A partial at or above half the sample rate would fold back as a false lower tone.
            if (f >= rate_ / 2) continue;
            v += amplitudes[k] * std::sin(2 * M_PI * f * t) * std::exp(-t * (1 + k) / decay);
        }
        double attack = std::min(1.0, t / 0.004);
        samples_[i] += loudness * attack * v;
    }
}

void Track::note(double at, double length, double freq, double loudness) {
    const double attack = 0.02, release = 0.12;
    for (size_t i = size_t(at * rate_); i < samples_.size(); ++i) {
        double t = i / rate_ - at;
        if (t > length + release) break;
        // Rises over 20 ms, sags towards 0.75 while held, then falls in a straight line to 0 over
        // the 0.12 s after length.
        double env = std::min(1.0, t / attack) * (t > length ? 1.0 - (t - length) / release : 1.0) *
                     (0.75 + 0.25 * std::exp(-t / 0.15));
        double v = std::sin(2 * M_PI * freq * t) + 0.35 * std::sin(4 * M_PI * freq * t) +
                   0.15 * std::sin(6 * M_PI * freq * t) + 0.05 * std::sin(10 * M_PI * freq * t);
        samples_[i] += loudness * env * v;
    }
}

void Track::normalise(double peak) {
    double most = 0;
    for (double s : samples_) most = std::max(most, std::abs(s));
    // A silent track is left as it is, which avoids dividing by zero.
    if (most > 0)
        for (double& s : samples_) s *= peak / most;
}

void Track::fade(double attack, double seconds) {
    size_t n = samples_.size();
    // Both counts are capped at the track's length to stay inside it. An attack of 0.0002 s at
    // 22050 Hz is 4 samples, scaled by 0, 0.25, 0.5 and 0.75.
    size_t in = std::min(n, size_t(attack * rate_)), out = std::min(n, size_t(seconds * rate_));
    for (size_t i = 0; i < in; ++i) samples_[i] *= double(i) / in;
    for (size_t i = 0; i < out; ++i) samples_[n - 1 - i] *= double(i) / out;
}

// Channel 0 keeps the full level and channel 1 gets 0.88 of it, so the normalised peak holds for
// the first channel.
std::vector<double> Track::interleaved(int channels) const {
    std::vector<double> out;
    out.reserve(samples_.size() * channels);
    for (double s : samples_)
        for (int c = 0; c < channels; ++c) out.push_back(s * (1.0 - 0.12 * c));
    return out;
}

}  // namespace art::sound
