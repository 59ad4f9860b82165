// .\MQ900.CFG from outside: any bytes read over the defaults give back those bytes when the record
// is written, the rest of the file image stays the defaults', and such a record's fields are shown
// and its sign frame drawn without fault.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "config/configuration.h"
#include "platform/machine.h"
#include "platform/screen_image.h"
#include "simulator/sign_screen.h"

namespace {

using namespace gm;

platform::Machine& fuzzMachine() {
    static const auto machine = [] {
        platform::MachineSetup s;
        s.clock = std::make_unique<platform::VirtualClock>();
        return std::make_unique<platform::Machine>(std::move(s));
    }();
    return *machine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stationState.reset();
    const std::span<const std::uint8_t> bytes(data, std::min(size, config::kConfigFileSize));
    config::ConfigRecord r;
    const auto defaults = config::encodeConfig(r);
    config::decodeConfigOver(bytes, r);
    const auto image = config::encodeConfig(r);
    if (!std::equal(bytes.begin(), bytes.end(), image.begin())) std::abort();
    if (!std::equal(image.begin() + static_cast<std::ptrdiff_t>(bytes.size()), image.end(),
                    defaults.begin() + static_cast<std::ptrdiff_t>(bytes.size())))
        std::abort();

    platform::Machine& m = fuzzMachine();
    config::configuration = r;
    m.run([] {
        config::displayConfigurationFields();
        simulator::initSignScreen(stationState.preview.renderer);
        simulator::drawSignFrame(stationState.preview.renderer);
    });
    return 0;
}
