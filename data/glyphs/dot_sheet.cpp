/*
 * Turns drawings made of text into column bytes. readDotSheet cuts the text into lines and words
 * and gathers consecutive non-empty lines into a band; takeBand then checks the band and turns
 * each word position into one DotGrid. The words are views into the caller's text, which must
 * outlive the call, while the finished grids own their bytes.
 */
#include "dot_sheet.h"

#include <stdexcept>
#include <string>

namespace gm::data {
namespace {

// A column is one byte with a bit per row, so a ninth row would have no bit.
constexpr int MAX_ROWS = 8;

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Trailing blanks leave an empty word, which is dropped so that a line of blanks counts as
        // empty and ends a band.
        if (end > pos) words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

[[noreturn]] void fail(int lineNumber, const std::string& what) {
    throw std::invalid_argument("dot sheet line " + std::to_string(lineNumber) + ": " + what);
}

// Appends the drawings of one band (rows of words) to out.
void takeBand(const std::vector<std::vector<std::string_view>>& band, int firstLine,
              std::vector<DotGrid>& out) {
    if (band.empty()) return;
    if (band.size() > MAX_ROWS) fail(firstLine, "more than 8 rows in a band");
    const auto& top = band.front();
    // Word counts are compared before any drawing is read, because the loop below indexes every
    // row with the top row's positions.
    for (size_t r = 1; r < band.size(); ++r) {
        if (band[r].size() != top.size()) {
            fail(firstLine + static_cast<int>(r), "number of drawings differs from the row above");
        }
    }
    for (size_t d = 0; d < top.size(); ++d) {
        DotGrid grid;
        grid.width = static_cast<int>(top[d].size());
        grid.height = static_cast<int>(band.size());
        grid.columns.assign(top[d].size(), 0);
        for (size_t r = 0; r < band.size(); ++r) {
            const std::string_view word = band[r][d];
            const int lineNumber = firstLine + static_cast<int>(r);
            if (word.size() != top[d].size()) {
                fail(lineNumber, "drawing " + std::to_string(d + 1) + " changes width");
            }
            for (size_t c = 0; c < word.size(); ++c) {
                if (word[c] == '#') {
                    // Row r sets bit r: a column that reads "#", ".", "#" downwards becomes 1 + 4
                    // = 05h.
                    grid.columns[c] = static_cast<uint8_t>(grid.columns[c] | 1u << r);
                } else if (word[c] != '.') {
                    fail(lineNumber, std::string("unexpected character '") + word[c] + "'");
                }
            }
        }
        out.push_back(std::move(grid));
    }
}

}  // namespace

std::vector<DotGrid> readDotSheet(std::string_view text) {
    std::vector<DotGrid> out;
    std::vector<std::vector<std::string_view>> band;
    int lineNumber = 0;
    int bandLine = 1;
    size_t pos = 0;
    // With <= the text after the last newline is read too, even when it is empty; pos then becomes
    // size + 1 and ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        auto words = splitWords(text.substr(pos, end - pos));
        if (words.empty()) {
            takeBand(band, bandLine, out);
            band.clear();
        } else {
            // Remembered so that errors can name a line: the rows of a band are consecutive, so
            // row r lies on bandLine + r.
            if (band.empty()) bandLine = lineNumber;
            band.push_back(std::move(words));
        }
        pos = end + 1;
    }
    // The last band may have no empty line after it; if it was already taken, band is empty and
    // this does nothing.
    takeBand(band, bandLine, out);
    return out;
}

DotGrid readDotDrawing(std::string_view text) {
    auto grids = readDotSheet(text);
    if (grids.size() != 1) {
        throw std::invalid_argument("expected one drawing, found " + std::to_string(grids.size()));
    }
    return std::move(grids.front());
}

}  // namespace gm::data
