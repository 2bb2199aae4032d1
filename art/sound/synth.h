// Building blocks for the panel's sounds: a mono track that sounds are mixed into.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace art::sound {

class Track {
public:
    Track(uint32_t frames, double rate) : samples_(frames, 0.0), rate_(rate) {}

    // A mechanical click at `at` seconds: a burst of noise dying in `snap` seconds and the ring
    // of the part that was struck, at `ring_hz`, dying in `ring` seconds.
    void click(double at, double loudness, double snap, double ring_hz, double ring, uint32_t seed);
    // A struck tone: partials at freq x ratio with their own amplitudes, dying in `decay` seconds.
    void bell(double at, double freq, double loudness, double decay, const std::vector<double>& ratios,
              const std::vector<double>& amplitudes);
    // A note with a soft attack and release, held from `at` for `length` seconds.
    void note(double at, double length, double freq, double loudness);
    // A motor: a tone whose frequency (Hz) and loudness follow the two functions of time, with
    // harmonics and a little rough noise.
    template <class Freq, class Loud>
    void motor(double from, double to, Freq freq, Loud loud, double roughness, uint32_t seed);

    // Scales to the given peak.
    void normalise(double peak);
    // Fades the last `seconds` out and the first `attack` in, so nothing starts or ends with a jump.
    void fade(double attack, double seconds);

    double rate() const { return rate_; }
    const std::vector<double>& samples() const { return samples_; }
    // Interleaves the track into `channels` channels, each a little different in level.
    std::vector<double> interleaved(int channels) const;

private:
    std::vector<double> samples_;
    double rate_;
};

// Deterministic noise in -1 .. 1, so that each build writes the same bytes.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

template <class Freq, class Loud>
void Track::motor(double from, double to, Freq freq, Loud loud, double roughness, uint32_t seed) {
    Noise noise(seed);
    double phase = 0, smooth = 0;
    const double two_pi = 6.283185307179586;
    for (size_t i = size_t(from * rate_); i < samples_.size() && i < size_t(to * rate_); ++i) {
        double t = i / rate_;
        phase += two_pi * freq(t) / rate_;
        smooth += (noise.next() - smooth) * 0.3;  // low-passed noise: the rumble of bearings
        double tone = 0.6 * std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase) +
                      0.08 * std::sin(7 * phase);
        samples_[i] += loud(t) * (tone + roughness * smooth);
    }
}

}  // namespace art::sound
