#pragma once
// User graphic tests on a virtual station (2026-12-22 09:30) with a .\pictures folder, the
// program's state, the store and the graphic table cleared before each test.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assembly/station_state.h"
#include "console/program_state.h"
#include "graphics/graphic_header.h"
#include "graphics/work_area.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"
#include "test_support/virtual_station.h"

namespace gm::graphics::testing {

class GraphicStation : public ::testing::Test {
  protected:
    void SetUp() override { stationState.reset(); }

    test::VirtualStation& start(const std::string& keys = "") {
        station.reset();  // one machine at a time
        station = std::make_unique<test::VirtualStation>(keys);
        std::filesystem::create_directories(pictures());
        return *station;
    }

    // True when `program` returned rather than ending the program.
    bool runReturns(const std::function<void()>& program) { return station->runReturns(program); }

    std::filesystem::path pictures() const { return station->folder() / "pictures"; }
    void writePicture(const std::string& name, const std::string& bytes) const {
        std::ofstream(pictures() / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string readPicture(const std::string& name) const {
        std::ifstream in(pictures() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool pictureExists(const std::string& name) const {
        return std::filesystem::exists(pictures() / name);
    }

    std::unique_ptr<test::VirtualStation> station;
};

// A work area of `shape` whose stream bytes count up from `seed` (never all dark).
inline WorkArea patternedWork(const GraphicShape& shape, std::uint8_t seed = 1) {
    std::vector<std::uint8_t> stream(streamLength(shape));
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<std::uint8_t>(seed + i * 7);
    WorkArea w;
    readStream(stream, shape, w);
    return w;
}

inline GraphicHeader editedHeader(const GraphicShape& shape, const std::string& name = "STAR",
                                  std::uint8_t speed = DEFAULT_SPEED) {
    GraphicHeader h;
    h.name = blankName();
    std::copy(name.begin(), name.end(), h.name.begin());
    h.speed = speed;
    h.fields = static_cast<std::uint16_t>(shape.fields);
    h.length = static_cast<std::uint16_t>(shape.length);
    h.height = static_cast<std::uint8_t>(shape.height);
    return h;
}

// The bytes of a USERnnn.PIX file: the header, then the stream.
inline std::string pictureFile(const GraphicHeader& h, const std::vector<std::uint8_t>& stream) {
    const HeaderBytes b = encodeHeader(h);
    std::string s(b.begin(), b.end());
    s.append(stream.begin(), stream.end());
    return s;
}

}  // namespace gm::graphics::testing
