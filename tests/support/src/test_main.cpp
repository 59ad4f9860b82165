// The main of every test program: each test starts from the station as loaded, whatever ran
// before it in the process, so no test depends on the order the cases run in.

#include <gtest/gtest.h>

#include "assembly/station_state.h"

namespace {

class StationReset final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { gm::stationState.reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new StationReset);
    return RUN_ALL_TESTS();
}
