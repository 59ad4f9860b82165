// The field parsers of the sequence save.

#include "directories/sequence_fields.h"

#include <cstdio>
#include <string_view>

namespace gm::directories {

namespace {

// February has 29 days because the field holds no year to check a leap day against.
constexpr int kMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Four characters each, padded with "_", so that a longer word such as MOND cannot match MON_.
constexpr std::string_view kKeywords[] = {"ON__", "OFF_", "MON_", "TUE_", "WED_",
                                          "THU_", "FRI_", "SAT_", "SUN_"};

bool isDigit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}
bool isLetter(std::uint8_t c) {
    return c >= 'A' && c <= 'Z';
}

// Cells in order, at most `budget` of them counted; `uncounted` (the "/" or ":") is read without
// counting. nullopt past the last cell the reading takes.
class FieldReader {
  public:
    FieldReader(std::span<const std::uint8_t> cells, std::size_t budget, std::uint8_t uncounted)
        : cells_(cells), budget_(budget), uncounted_(uncounted) {}

    // Gives nullopt both at the end of the cells and when the budget is used up, so callers need
    // one test for the end of the reading.
    std::optional<std::uint8_t> peek() const {
        if (at_ >= cells_.size() || counted_ >= budget_) return std::nullopt;
        // An uncounted cell after the budget's last cell cannot be reached either.
        return cells_[at_];
    }
    // Call only after peek() has given a cell: the index is not checked here.
    void take() {
        if (cells_[at_] != uncounted_) ++counted_;
        ++at_;
    }
    bool peekIs(std::uint8_t c) const { return peek() == c; }
    void skipSpaces() {
        while (peekIs(' ')) take();
    }
    // Digits from here as a number (0 when there are none).
    int number() {
        int n = 0;
        while (peek() && isDigit(*peek())) {
            n = n * 10 + (*peek() - '0');
            take();
        }
        return n;
    }
    // True when only spaces are left of the reading.
    bool restBlank() {
        skipSpaces();
        return !peek();
    }

  private:
    std::span<const std::uint8_t> cells_;
    std::size_t budget_;
    std::uint8_t uncounted_;
    std::size_t at_ = 0;
    std::size_t counted_ = 0;
};

// The caller has already peeked a letter, so the first peek() holds a value. ON followed by blanks
// becomes "ON__", matches, and gives the keyword "ON_"; MON becomes "MON__", of which the first
// four characters match MON_.
std::optional<SequenceDate> parseKeyword(FieldReader& r) {
    std::string buffer(1, static_cast<char>(*r.peek()));
    r.take();
    for (int k = 0; k < 4; ++k) {
        std::optional<std::uint8_t> c = r.peek();
        if (c && isLetter(*c)) {
            buffer += static_cast<char>(*c);
            r.take();
            continue;
        }
        // The end of the reading is taken as the blanks the field would show there.
        if (c && *c != ' ') return std::nullopt;
        buffer += "__";
        // The cells after the word must be blank too, within the five that a keyword reading
        // covers.
        for (int rest = k; rest < 4 && r.peek(); ++rest) {
            if (!r.peekIs(' ')) return std::nullopt;
            r.take();
        }
        break;
    }
    std::string_view first4 = std::string_view(buffer).substr(0, 4);
    for (std::string_view keyword : kKeywords)
        if (first4 == keyword) return SequenceDate{std::string(buffer.substr(0, 3)), 0, 0};
    return std::nullopt;
}

}  // namespace

// Either a keyword, with month and day 0, or month/day with an empty keyword; sequenceFileName()
// tells the two apart by that. Blanks may stand before each number, as in " 7/ 4".
std::optional<SequenceDate> parseDateField(std::span<const std::uint8_t> cells) {
    FieldReader r(cells, kDateCells, '/');
    r.skipSpaces();
    std::optional<std::uint8_t> first = r.peek();
    if (!first) return std::nullopt;  // spaces only
    if (*first >= 'A' && *first <= 'Y') return parseKeyword(r);
    if (!isDigit(*first)) return std::nullopt;
    const int month = r.number();
    if (!r.peekIs('/')) return std::nullopt;
    r.take();
    r.skipSpaces();
    const int day = r.number();
    if (r.peek() && !r.peekIs(' ')) return std::nullopt;
    // A missing number was read as 0 and fails here. The month is tested first because it indexes
    // kMonthLength.
    if (month < 1 || month > 12 || day < 1 || day > kMonthLength[month - 1]) return std::nullopt;
    return SequenceDate{"", month, day};
}

std::optional<SequenceTime> parseTimeField(std::span<const std::uint8_t> cells) {
    FieldReader r(cells, kDateCells, ':');
    r.skipSpaces();
    const int hour = r.number();
    if (!r.peekIs(':')) return std::nullopt;
    r.take();
    r.skipSpaces();
    const int minute = r.number();
    if (!r.restBlank()) return std::nullopt;
    if (hour > 23 || minute > 59) return std::nullopt;
    return SequenceTime{hour, minute};
}

// Blanks and NULs are skipped wherever they stand, so "7 " and " 7" both give 7. An empty field
// leaves 0 and is refused by the range 1-20.
std::optional<int> parseSignField(std::span<const std::uint8_t> cells) {
    int n = 0;
    for (std::size_t k = 0; k < kSignCells && k < cells.size(); ++k) {
        std::uint8_t c = cells[k];
        if (c == ' ' || c == 0x00) continue;
        if (!isDigit(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 20) return std::nullopt;
    return n;
}

namespace {

bool isSeparator(std::uint8_t c) {
    return c == 0x00 || c == ' ' || c == ',';
}
bool isNameCharacter(std::uint8_t c) {
    return isLetter(c) || isDigit(c) || c == '_';
}

}  // namespace

// A run of the same separator counts once, but a change of separator counts again: "AB, CD" adds 2
// + 1 + 1 + 2 = 6. offendingCell counts from the first cell passed in, which save() uses to place
// the cursor.
MessagesCheck checkMessagesField(std::span<const std::uint8_t> cells) {
    MessagesCheck check;
    std::size_t nameLength = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::uint8_t c = cells[k];
        if (isSeparator(c)) {
            nameLength = 0;
            if (k == 0 || cells[k - 1] != c) ++check.estimatedLength;
            continue;
        }
        // A name that is too long is reported at its first excess character. The increment runs
        // only for valid characters.
        if (!isNameCharacter(c) || ++nameLength > kMaxNameLength) {
            check.offendingCell = k;
            return check;
        }
        ++check.estimatedLength;
    }
    return check;
}

// Expects cells that passed checkMessagesField(), as it copies characters unchecked. Any run of
// separators between names becomes one comma: " AB, CD " gives "AB,CD" and a closing 00h; blank
// cells give the 00h alone.
std::vector<std::uint8_t> buildSequenceRecord(std::span<const std::uint8_t> cells) {
    std::vector<std::uint8_t> record;
    for (std::size_t k = 0; k < cells.size();) {
        if (isSeparator(cells[k])) {
            ++k;
            continue;
        }
        while (k < cells.size() && !isSeparator(cells[k])) record.push_back(cells[k++]);
        if (k < cells.size()) record.push_back(',');
    }
    if (!record.empty() && record.back() == ',') record.pop_back();
    record.push_back(0x00);
    return record;
}

// Fixed positions let dateFieldText(), timeFieldText() and signFieldText() read the schedule back:
// 2/9 at 14:30, sign 12, gives "02091430.S12"; OFF at 22:05, sign 7, gives "$OFF2205.S07".
std::string sequenceFileName(const SequenceDate& date, const SequenceTime& time, int sign) {
    char name[16];
    if (!date.keyword.empty())
        std::snprintf(name, sizeof name, "$%.3s%02d%02d.S%02d", date.keyword.c_str(), time.hour,
                      time.minute, sign);
    else
        std::snprintf(name, sizeof name, "%02d%02d%02d%02d.S%02d", date.month, date.day, time.hour,
                      time.minute, sign);
    return name;
}

}  // namespace gm::directories
