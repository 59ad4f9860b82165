#pragma once
// The trace as a UART observer: every port's bytes decoded and written to a file as they pass.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/uart.h"
#include "trace/trace_decoder.h"

namespace gm::trace {

class TraceWriter final : public platform::UartObserver {
  public:
    // Opens (truncates) `file`; an error text when it cannot.
    static std::variant<std::unique_ptr<TraceWriter>, std::string> open(
        const std::filesystem::path& file);
    explicit TraceWriter(std::ostream& out) : out_(&out) {}
    ~TraceWriter() override;

    void onTransmit(std::uint16_t base, std::uint8_t byte, platform::Nanos at) override;
    void onReceive(std::uint16_t base, std::uint8_t byte, platform::Nanos at) override;
    void onOverrun(std::uint16_t base, platform::Nanos at) override;
    void onControlLines(std::uint16_t base, bool dtr, bool rts, platform::Nanos at) override;
    void onModemLines(std::uint16_t base, std::uint8_t lines, platform::Nanos at) override;
    void onNotice(std::uint16_t base, const std::string& text, platform::Nanos at) override;
    // Writes what is half read and flushes the file.
    void finish();

  private:
    PortDecoder& port(std::uint16_t base);
    void write(PortDecoder& decoder);

    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_;
    std::map<std::uint16_t, PortDecoder> ports_;
    bool finished_ = false;
};

}  // namespace gm::trace
