/*
 * Runs the text of a command line against the modem registers, one letter at a time.
 * runCommandLine() reads a letter through Cursor, finds it in kCommands and calls its handler,
 * which takes its own argument from the same cursor and so leaves it at the next command. Register
 * changes happen at once, while dialling, answering, resetting and hanging up are noted in
 * LineOutcome for the caller to carry out. A handler returns Next to go on, Stop to leave the loop
 * and Fail to end the line with an error.
 */
#include "sign/modem_commands.h"

#include <cctype>
#include <cstdio>

namespace gm::sign {

namespace {

// Reads the line left to right, blanks skipped, as the modem's parser does.
class Cursor {
  public:
    explicit Cursor(const std::string& text) : text_(text) {}
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    // Gives '\0' at the end of the line, so a lone "&" reaches the default case in cmdAmpersand()
    // and fails.
    char next() {
        skipBlanks();
        return pos_ < text_.size()
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])))
                   : '\0';
    }
    // Moves on only when the character matches. The text is raised to upper case before the
    // comparison, so a letter in `c` must be upper case.
    bool take(char c) {
        skipBlanks();
        if (pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // A decimal number, or `absent` when no digit follows. Values past 999 read as 999 (out of
    // range).
    int number(int absent) {
        skipBlanks();
        if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_])))
            return absent;
        int v = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            v = v * 10 + (text_[pos_++] - '0');
            // Capping inside the loop keeps v from overflowing on a long run of digits: after 999
            // the next step is at most 9999 and is capped again.
            if (v > 999) v = 999;
            // Blanks may also sit between digits, so "1 2" reads as 12.
            skipBlanks();
        }
        return v;
    }
    // Takes the raw remainder, with case and blanks kept, unlike the other readers.
    std::string rest() {
        std::string r = text_.substr(pos_);
        pos_ = text_.size();
        return r;
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    // Held by reference, so the string must outlive the cursor.
    const std::string& text_;
    std::size_t pos_ = 0;
};

struct Context {
    Cursor& in;
    ModemRegisters& regs;
    LineOutcome& out;
    // Starts as the caller's state and is cleared by H0, so later commands on the line see the
    // call as ended.
    bool callUp;
};

enum class Step { Next, Stop, Fail };

// A letter option taking a value from 0 to `max` (absent means 0).
Step option(Context& c, int max, auto apply) {
    int v = c.in.number(0);
    // The range is checked before apply() runs, so a refused value leaves its register alone.
    if (v > max) return Step::Fail;
    apply(v);
    return Step::Next;
}

Step cmdEcho(Context& c) {
    return option(c, 1, [&](int v) { c.regs.echo = v == 1; });
}
Step cmdVerbose(Context& c) {
    return option(c, 1, [&](int v) { c.regs.verbose = v == 1; });
}
Step cmdQuiet(Context& c) {
    return option(c, 1, [&](int v) { c.regs.quiet = v == 1; });
}
Step cmdResultSet(Context& c) {
    return option(c, 4, [&](int v) { c.regs.resultSet = v; });
}
Step cmdSpeaker(Context& c) {
    return option(c, 2, [&](int v) { c.regs.speaker = v; });
}
Step cmdVolume(Context& c) {
    return option(c, 3, [&](int v) { c.regs.volume = v; });
}
Step cmdBell(Context& c) {
    // B0 and B1 are accepted without any effect.
    return option(c, 1, [](int) {});
}

Step cmdTone(Context& c) {
    c.regs.pulseDial = false;
    return Step::Next;
}
Step cmdPulse(Context& c) {
    c.regs.pulseDial = true;
    return Step::Next;
}

Step cmdHook(Context& c) {
    int v = c.in.number(0);
    if (v > 1) return Step::Fail;
    if (v == 0) {
        c.out.hangUpFirst = true;
        // Lets a later dial or answer on the same line pass its callUp check: "H0DT5" during a
        // call gives hangUpFirst together with Dial.
        c.callUp = false;
    }
    return Step::Next;  // H1 (off hook with no call) changes nothing a caller sees
}

Step cmdInformation(Context& c) {
    int v = c.in.number(0);
    // Also the bound for kTexts, which has eight entries.
    if (v > 7) return Step::Fail;
    static constexpr const char* kTexts[] = {
        "240", "000", "OK", "GLOWMARQUEE VIRTUAL MODEM 2400", "a007840C0", "OK", "OK", "OK"};
    c.out.information.emplace_back(kTexts[v]);
    return Step::Next;
}

Step cmdRegister(Context& c) {
    // Absent reads as -1 here, so "S" without a number fails instead of meaning register 0.
    int n = c.in.number(-1);
    if (n < 0 || n >= SReg::kCount) return Step::Fail;
    // With neither '=' nor '?', as in "S7", the command succeeds and changes nothing.
    if (c.in.take('=')) {
        int v = c.in.number(-1);
        if (v < 0 || v > 255) return Step::Fail;
        c.regs.s[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(v);
    } else if (c.in.take('?')) {
        // Room for three digits and the terminator; a register holds at most 255.
        char text[4];
        std::snprintf(text, sizeof text, "%03d", c.regs.s[static_cast<std::size_t>(n)]);
        c.out.information.emplace_back(text);
    }
    return Step::Next;
}

Step cmdReset(Context& c) {
    if (c.in.number(0) != 0) return Step::Fail;
    c.out.action = LineAction::Reset;
    return Step::Stop;
}

Step cmdDial(Context& c) {
    if (c.callUp) return Step::Fail;
    c.out.action = LineAction::Dial;
    // The whole remainder is the dial string, so nothing after D is run as a command.
    c.out.dialString = c.in.rest();
    return Step::Stop;
}

Step cmdAnswer(Context& c) {
    if (c.callUp) return Step::Fail;
    c.out.action = LineAction::Answer;
    return Step::Stop;
}

Step cmdOnline(Context& c) {
    // O0 and O1 need a call, so either fails after H0 on the same line.
    if (c.in.number(0) > 1 || !c.callUp) return Step::Fail;
    c.out.action = LineAction::Online;
    return Step::Stop;
}

Step cmdAmpersand(Context& c) {
    char letter = c.in.next();
    int v = c.in.number(0);
    switch (letter) {
        case 'C':
            if (v > 1) return Step::Fail;
            c.regs.dcdMode = v;
            return Step::Next;
        case 'D':
            if (v > 3) return Step::Fail;
            c.regs.dtrMode = v;
            return Step::Next;
        case 'F':
            if (v != 0) return Step::Fail;
            // Replaces the whole register set, so order matters: "E0&F" loses the E0, while "&FE0"
            // keeps it.
            c.regs = ModemRegisters::factory();
            return Step::Next;
        default: return Step::Fail;
    }
}

struct Command {
    char letter;
    Step (*run)(Context&);
};

constexpr Command kCommands[] = {
    {'A', cmdAnswer},    {'B', cmdBell},        {'D', cmdDial},      {'E', cmdEcho},
    {'H', cmdHook},      {'I', cmdInformation}, {'L', cmdVolume},    {'M', cmdSpeaker},
    {'O', cmdOnline},    {'P', cmdPulse},       {'Q', cmdQuiet},     {'S', cmdRegister},
    {'T', cmdTone},      {'V', cmdVerbose},     {'X', cmdResultSet}, {'Z', cmdReset},
    {'&', cmdAmpersand},
};

}  // namespace

LineOutcome runCommandLine(const std::string& line, ModemRegisters& regs, bool callUp) {
    LineOutcome out;
    Cursor in(line);
    Context c{in, regs, out, callUp};
    while (!in.atEnd()) {
        char letter = in.next();
        const Command* found = nullptr;
        for (const Command& cmd : kCommands)
            if (cmd.letter == letter) found = &cmd;
        Step step = found ? found->run(c) : Step::Fail;
        if (step == Step::Fail) {
            // An error stops the line; what came before it stays done.
            out.result = ModemResult::Error;
            out.action = LineAction::None;
            out.information.clear();
            return out;
        }
        if (step == Step::Stop) break;
    }
    // A hang-up becomes the action only when no later command set one; otherwise hangUpFirst
    // stands beside that action.
    if (out.action == LineAction::None && out.hangUpFirst) out.action = LineAction::HangUp;
    return out;
}

}  // namespace gm::sign
