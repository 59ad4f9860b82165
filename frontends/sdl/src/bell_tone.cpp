/*
 * Computes the bell's samples directly from the two constants in the header, without any audio
 * device.
 */
#include "sdl/bell_tone.h"

#include <algorithm>
#include <cmath>

namespace gm::sdl {

std::vector<std::int16_t> bellTone(int sampleRate) {
    constexpr double kAmplitude = 6000.0;  // well below full scale: a bell, not an alarm
    constexpr double kFadeSeconds = 0.003;
    auto count = static_cast<std::size_t>(std::lround(kBellSeconds * sampleRate));
    auto fade = static_cast<std::size_t>(std::max(1L, std::lround(kFadeSeconds * sampleRate)));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Position within the current cycle, 0 to 1: at 48,000 Hz a cycle has 60 samples, 30 high
        // and 30 low.
        double phase = std::fmod(static_cast<double>(i) * kBellHz / sampleRate, 1.0);
        double level = phase < 0.5 ? kAmplitude : -kAmplitude;
        // Distance to the nearer end; it is 0 for the first and last sample, which are therefore
        // silent.
        std::size_t edge = std::min(i, count - 1 - i);
        if (edge < fade) level *= static_cast<double>(edge) / static_cast<double>(fade);
        samples[i] = static_cast<std::int16_t>(std::lround(level));
    }
    return samples;
}

}  // namespace gm::sdl
