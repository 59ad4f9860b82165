// The modem's answers to a dial line, any bytes, read by the station as it dials: the outcome is
// the one the result codes give (connected on CONNECT, the failure's own code, internal error 7
// on NO DIALTONE and 5 on anything else, the time limit when no code decides), and the words a
// modem says when the carrier drops are known as such and nothing else is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "comm/link.h"
#include "comm/protocol.h"
#include "console/console.h"
#include "console/internal_error.h"
#include "fuzz_property.h"
#include "link_fixture.h"

namespace {

using namespace gm;
using namespace gm::comm;

using gm::fuzz::require;

struct Outcome {
    std::optional<int> internalError;
    ConnectResult result;
};

// What the result codes in `answer` give, read as a modem's lines are: the character before each
// CR is its code (00h before any).
Outcome expected(std::string_view answer) {
    ModemResultReader reader;
    for (char c : answer) {
        std::optional<std::uint8_t> code = reader.feed(static_cast<std::uint8_t>(c));
        if (!code) continue;
        switch (treatModemResult(*code)) {
            case ModemTreatment::KeepWaiting: continue;
            case ModemTreatment::Connected: return {std::nullopt, {true, *code}};
            case ModemTreatment::Failure: return {std::nullopt, {false, *code}};
            case ModemTreatment::NoDialTone: return {InternalError::kNoDialTone, {}};
            case ModemTreatment::Unexpected: return {InternalError::kInvalidModemResponse, {}};
        }
    }
    return {std::nullopt, {false, ESCAPE_CODE}};  // the time limit
}

void checkCarrierWords(std::string_view bytes) {
    const bool lost = noCarrierResult(bytes);
    if (!lost) return;
    require(bytes.back() == '\r' || bytes.back() == '\n');
    std::string words;
    for (char c : bytes)
        if (c != '\r' && c != '\n') words += c;
    require(words == "3" || words == "NO CARRIER");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    checkCarrierWords(answer);

    // The time limit leaves the modem time for every byte at the line's rate; the key after it
    // ends the wait for a key that follows an unexpected code.
    const int limit = 8 + static_cast<int>(size / 50);
    test::LinkStation station('T', {{limit + 1.0, "Enter"}});
    test::ScriptedLine& modem = station.line(0x2F8);
    modem.onByte = [&answer, line = std::string()](test::ScriptedLine& l, std::uint8_t b) mutable {
        line.push_back(static_cast<char>(b));
        if (b != CR) return;
        // As a modem answers: after the station's pause that follows the dial line.
        if (line.rfind(DIAL_PREFIX, 0) == 0) l.answerAfter(2.0, answer);
        line.clear();
    };
    Outcome got;
    const int status = station.run([&] {
        setLinkTimeoutSeconds(limit);
        console::setTextMode();
        setUpUart();
        got.result = connectSign("555-1234        ");
    });
    got.internalError = station.exitInfo(status).internalError;
    const Outcome want = expected(answer);
    require(got.internalError == want.internalError);
    if (!want.internalError) {
        require(status == 0);
        require(got.result.connected == want.result.connected);
        require(got.result.code == want.result.code);
    }
    return 0;
}
