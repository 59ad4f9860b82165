// The sign's status lines, from its replies to "AI", "CI" and "TI".

#include "comm/protocol.h"
#include "comm_texts/comm_texts.h"

namespace gm::comm {

namespace {

// The reply's characters from `from`, `count` of them; positions it does not reach are blanks.
std::string charactersAt(const SignReply& reply, std::size_t from, std::size_t count) {
    std::string_view text = reply.text();
    std::string out(count, ' ');
    for (std::size_t i = 0; i < count && from + i < text.size(); ++i) out[i] = text[from + i];
    return out;
}

char characterAt(const SignReply& reply, std::size_t at) {
    std::string_view text = reply.text();
    return at < text.size() ? text[at] : ' ';
}

std::string fitted(std::string text) {
    // Pads a short text with blanks and cuts a long one, so the result is exactly STATUS_WIDTH
    // characters.
    text.resize(STATUS_WIDTH, ' ');
    return text;
}

}  // namespace

AiStatus statusFromAi(const SignReply& ai) {
    auto error = [&](std::string_view words) {
        std::string text(words);
        text += charactersAt(ai, 39, 4);
        text += data::ERROR_LOCATION_TEXT;
        text += charactersAt(ai, 19, 9);
        return AiStatus{fitted(text), true};
    };
    // The first character picks the case. An empty reply reads as a blank here and at positions 9
    // and 15, so it falls through to the off and immediate texts.
    switch (characterAt(ai, 0)) {
        case 'N': return error(data::MEMORY_ERROR_TEXT);
        case 'S': return error(data::STACK_ERROR_TEXT);
        case 'R': return error(data::RESTART_ERROR_TEXT);
        // Not an error, so composeStatusLines goes on to add the clock; the text is left unpadded
        // for that, as is the operating text below.
        case 'P': return AiStatus{std::string(data::POWER_MODE_TEXT), false};
        default: break;
    }
    std::string text(characterAt(ai, 9) == 'W' ? data::STATUS_ON_TEXT : data::STATUS_OFF_TEXT);
    text += ' ';
    text += data::OPERATING_TEXT;
    text += characterAt(ai, 15) == 'S' ? data::FROM_SCHEDULE_TEXT : data::IMMEDIATE_TEXT;
    return AiStatus{text, false};
}

std::string clockFromCi(const SignReply& ci) {
    return charactersAt(ci, 0, 14);
}

std::string statusWithClock(std::string_view start, const SignReply& ci) {
    std::string text(start);
    // The clock is joined on before the padding; a start already filled to STATUS_WIDTH would push
    // it off the line.
    text += clockFromCi(ci);
    text += '.';
    return fitted(text);
}

std::string secondLineFromTi(const SignReply& ti) {
    std::string_view text = ti.text();
    std::size_t stop = text.find('.');
    // The full stop itself is kept: "AB.CD" has its stop at 2 and gives "AB.". The npos case is
    // apart because npos + 1 wraps to 0 and would leave nothing.
    std::string_view kept = stop == std::string_view::npos ? text : text.substr(0, stop + 1);
    return fitted(std::string(kept.substr(0, STATUS_WIDTH)));
}

bool composeStatusLines(StatusLines& lines) {
    std::optional<SignReply> ai = sendCommand(AI_COMMAND);
    if (!ai) return false;
    AiStatus status = statusFromAi(*ai);
    // An error text fills the status line by itself: CI and TI are not sent, and secondLine keeps
    // what the caller had in it.
    if (status.error) {
        lines.status = status.text;
        return true;
    }
    std::optional<SignReply> ci = sendCommand(CI_COMMAND);
    if (!ci) return false;
    // Stored before TI is asked, so a false return from there leaves a new status beside the old
    // secondLine.
    lines.status = statusWithClock(status.text, *ci);
    std::optional<SignReply> ti = sendCommand(TI_COMMAND);
    if (!ti) return false;
    lines.secondLine = secondLineFromTi(*ti);
    return true;
}

}  // namespace gm::comm
