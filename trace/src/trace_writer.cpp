// The trace written as the bytes pass.

#include "trace/trace_writer.h"

#include <cerrno>
#include <cstring>

#include "trace/trace_format.h"

namespace gm::trace {

// Each UART event goes to the decoder of its port, and whatever lines that decoder can release are
// written at once. open() builds a writer that owns its file, while the public constructor only
// borrows a stream, which must outlive the writer.
std::variant<std::unique_ptr<TraceWriter>, std::string> TraceWriter::open(
    const std::filesystem::path& file) {
    auto stream = std::make_unique<std::ofstream>(file, std::ios::trunc);
    if (!*stream)
        return "cannot write the trace file " + file.string() + ": " + std::strerror(errno);
    auto writer = std::make_unique<TraceWriter>(*stream);
    // Moving the pointer leaves the stream object where it is, so out_ stays valid.
    writer->file_ = std::move(stream);
    return writer;
}

TraceWriter::~TraceWriter() {
    // Runs before the members are destroyed, so the file is still open for the last lines.
    finish();
}

PortDecoder& TraceWriter::port(std::uint16_t base) {
    // Creates the decoder at the port's first event; later calls find the same one with its
    // half-read units.
    return ports_.try_emplace(base, base).first->second;
}

void TraceWriter::write(PortDecoder& decoder) {
    for (const TraceLine& l : decoder.take()) *out_ << formatTraceLine(l) << '\n';
}

void TraceWriter::onTransmit(std::uint16_t base, std::uint8_t byte, platform::Nanos at) {
    PortDecoder& d = port(base);
    d.transmit(byte, at);
    write(d);
}

void TraceWriter::onReceive(std::uint16_t base, std::uint8_t byte, platform::Nanos at) {
    PortDecoder& d = port(base);
    d.receive(byte, at);
    write(d);
}

void TraceWriter::onOverrun(std::uint16_t base, platform::Nanos at) {
    PortDecoder& d = port(base);
    d.overrun(at);
    write(d);
}

void TraceWriter::onControlLines(std::uint16_t base, bool dtr, bool rts, platform::Nanos at) {
    PortDecoder& d = port(base);
    d.controlLines(dtr, rts, at);
    write(d);
}

void TraceWriter::onModemLines(std::uint16_t base, std::uint8_t lines, platform::Nanos at) {
    PortDecoder& d = port(base);
    d.modemLines(lines, at);
    write(d);
}

void TraceWriter::onNotice(std::uint16_t base, const std::string& text, platform::Nanos at) {
    PortDecoder& d = port(base);
    d.notice(text, at);
    write(d);
}

void TraceWriter::finish() {
    // An explicit call and the destructor's both arrive here, and only the first does the work.
    if (finished_) return;
    finished_ = true;
    for (auto& [base, d] : ports_) {
        d.finish();
        // Ports are emptied one after another by base address, so these last lines are not in time
        // order between ports.
        write(d);
    }
    out_->flush();
}

}  // namespace gm::trace
