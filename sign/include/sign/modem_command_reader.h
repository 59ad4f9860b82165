#pragma once
// Splits the bytes a modem receives in command state into command lines, one byte at a time: a
// line starts with AT (either letter in either case) and ends at the S3 character; S5 deletes the
// last character; "A/" repeats the last line at once. Bytes outside a line are ignored.

#include <cstddef>
#include <cstdint>
#include <string>

namespace gm::sign {

class ModemCommandReader {
  public:
    // A real modem's buffer: longer lines are refused whole with ERROR.
    static constexpr std::size_t kLineLimit = 40;

    enum class Event { None, Line, Repeat };

    // One byte; `cr` and `bs` are the current S3 and S5.
    Event feed(std::uint8_t byte, std::uint8_t cr, std::uint8_t bs);
    // The line just completed, without its AT and its end character.
    const std::string& line() const { return line_; }
    bool overflowed() const { return overflow_; }
    // True while a line has been started and not yet ended.
    bool inLine() const { return state_ == State::Line; }
    void reset();

  private:
    enum class State { Idle, SawA, Line } state_ = State::Idle;
    std::string line_;
    bool overflow_ = false;
};

}  // namespace gm::sign
