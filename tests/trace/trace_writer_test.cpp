// The trace of a running link: the observer on the machine's UARTs writes the exchange.

#include <gtest/gtest.h>

#include <sstream>

#include "comm/protocol.h"
#include "link_fixture.h"
#include "trace/trace_writer.h"

namespace gm::trace {
namespace {

TEST(TraceWriter, WritesTheExchangeWithProgramTime) {
    test::LinkStation station('S');
    std::ostringstream out;
    TraceWriter writer(out);
    // The writer is destroyed before the station, being declared after it, so the observer is set
    // back to null below while both still exist.
    station.machine().setUartObserver(&writer);
    // The answer waits for the carriage return, so it goes out after the whole command CI has
    // passed and not between its letters.
    station.line(0x2F8).onByte = [](test::ScriptedLine& l, std::uint8_t b) {
        if (b == comm::CR) l.answer("12/29/26 09:31\a\r");
    };
    station.run([] {
        comm::setUpUart();
        comm::sendCommand(comm::CI_COMMAND);
    });
    station.machine().setUartObserver(nullptr);
    writer.finish();
    std::string trace = out.str();
    EXPECT_NE(trace.find(" 2F8 TX CI<CR>  [43 49 0D]\n"), std::string::npos) << trace;
    // Text and control characters are told apart: the bell stands outside the quotes. The search
    // stops after the first three bytes, 12/ in ASCII.
    EXPECT_NE(trace.find(" 2F8 RX text \"12/29/26 09:31\"<BEL><CR>  [31 32 2F"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(" 2F8 -- DTR on, RTS on"), std::string::npos) << trace;
}

TEST(TraceWriter, ATraceFileThatCannotBeWrittenIsAnError) {
    auto opened = TraceWriter::open("/nonexistent-folder/trace.txt");
    // ASSERT ends the test here if no error text came back; std::get below would otherwise throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_NE(std::get<std::string>(opened).find("/nonexistent-folder/trace.txt"),
              std::string::npos);
}

}  // namespace
}  // namespace gm::trace
