/*
 * Generates the bell at three sample rates and measures the samples: length, pitch by counting
 * sign changes, loudness within bounds, and silence at both ends.
 */
#include "sdl/bell_tone.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gm::sdl {
namespace {

TEST(BellTone, ATenthOfASecondNearEightHundredHertz) {
    for (int rate : {22050, 44100, 48000}) {
        std::vector<std::int16_t> s = bellTone(rate);
        EXPECT_EQ(s.size(), static_cast<std::size_t>(rate / 10)) << rate;
        int crossings = 0, loudest = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            // A pair that includes a zero sample is not counted, so the silent ends add no
            // crossings.
            if ((s[i - 1] < 0) != (s[i] < 0) && s[i - 1] != 0 && s[i] != 0) ++crossings;
            loudest = std::max(loudest, std::abs(static_cast<int>(s[i])));
        }
        // Two sign changes a period: 80 periods in 0.1 s at 800 Hz.
        EXPECT_NEAR(crossings, 160, 3) << rate;
        EXPECT_GT(loudest, 2000) << rate;
        EXPECT_LT(loudest, 16000) << rate;
        EXPECT_EQ(s.front(), 0) << "fades in";
        EXPECT_EQ(s.back(), 0) << "fades out";
    }
}

}  // namespace
}  // namespace gm::sdl
