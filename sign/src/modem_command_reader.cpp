/*
 * Picks AT command lines out of a byte stream, one byte per call. feed() waits for A then T in
 * either case, collects printable characters until the carriage return byte it is given, and
 * reports Line with the text left in line_. The text and overflow_ outlive the return to Idle and
 * are cleared by the next AT or by reset(), so they have to be read before then.
 */
#include "sign/modem_command_reader.h"

namespace gm::sign {

namespace {
bool is(std::uint8_t byte, char upper) {
    return byte == upper || byte == upper + ('a' - 'A');
}
}  // namespace

void ModemCommandReader::reset() {
    state_ = State::Idle;
    line_.clear();
    overflow_ = false;
}

ModemCommandReader::Event ModemCommandReader::feed(std::uint8_t byte, std::uint8_t cr,
                                                   std::uint8_t bs) {
    switch (state_) {
        case State::Idle:
            if (is(byte, 'A')) state_ = State::SawA;
            return Event::None;
        case State::SawA:
            if (is(byte, 'T')) {
                state_ = State::Line;
                line_.clear();
                overflow_ = false;
            } else if (byte == '/') {
                state_ = State::Idle;
                return Event::Repeat;
            } else if (!is(byte, 'A')) {
                // A repeated A stays in SawA, so "AAT" still opens a line.
                state_ = State::Idle;
            }
            return Event::None;
        case State::Line:
            // Compared before the printable filter, because cr and bs are caller's values that may
            // themselves be printable.
            if (byte == cr) {
                state_ = State::Idle;
                return Event::Line;
            }
            if (byte == bs) {
                if (!line_.empty()) line_.pop_back();
                return Event::None;
            }
            if (byte < 0x20 || byte >= 0x7F)
                return Event::None;  // control characters are not stored
            if (line_.size() < kLineLimit)
                line_ += static_cast<char>(byte);
            else
                overflow_ = true;
            return Event::None;
    }
    return Event::None;
}

}  // namespace gm::sign
