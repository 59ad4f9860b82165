#include "config_edit_pass.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "config/config_fields.h"
#include "config/config_record.h"
#include "config/configuration.h"
#include "console/console.h"
#include "console/program_state.h"
#include "data/config_screen.h"
#include "field_display.h"

namespace gm::config {

namespace {

using data::FieldPlace;
namespace Field = data::ConfigField;

constexpr std::uint8_t kFreeText = console::CharClass::Any;
constexpr std::uint8_t kDigits = console::CharClass::Number;

// A field being asked is light red with the column before it; yellow again afterwards. The
// cursor is left hidden by the recolouring.
void markAsked(const FieldPlace& f, bool asked) {
    console::recolourSpan({f.row, static_cast<std::uint8_t>(f.column - 1)},
                          static_cast<std::uint16_t>(f.width + 1),
                          asked ? data::ConfigColour::kFieldEditing : data::ConfigColour::kField);
}

// Edits `f` in place, starting from `current` (the field's width of characters, as shown).
// Returns false on ESC. An accepted change is copied to `destination`.
template <class Byte>
bool editInPlace(const FieldPlace& f, std::span<const char> current, std::uint8_t characterClass,
                 Byte* destination) {
    markAsked(f, true);
    auto& buffer = console::console.inputBuffer;
    std::fill(buffer.begin(), buffer.end(), ' ');
    std::copy_n(current.begin(), std::min<std::size_t>(current.size(), f.width), buffer.begin());
    console::setCursor(f.row, f.column);
    console::showCursor();
    auto end = console::editField(f.width, characterClass, {f.row, f.column}, destination);
    markAsked(f, false);
    return end == console::EditEnd::Enter;
}

template <std::size_t N>
bool editText(const FieldPlace& f, std::array<char, N>& field) {
    return editInPlace(f, field, kFreeText, field.data());
}

bool editTextFields() {
    auto& r = configuration;
    if (!editText(Field::kSalesOrder, r.salesOrder)) return false;
    for (std::size_t i = 0; i < r.customer.size(); ++i)
        if (!editText(Field::kCustomer[i], r.customer[i])) return false;
    for (std::size_t i = 0; i < r.installer.size(); ++i)
        if (!editText(Field::kInstaller[i], r.installer[i])) return false;
    return true;
}

// A numeric field: the editor's changes land in a blank scratch copy, so Enter without a change
// reads as nothing typed. `judge` stores or keeps and returns true, or refuses with false; a
// refused value is replaced by the old one on the screen, a beep, and the field asked again.
template <std::size_t N, class Judge, class Show>
bool askNumber(const FieldPlace& f, Show show, Judge judge) {
    for (;;) {
        std::array<std::uint8_t, N> typed;
        typed.fill(' ');
        const std::string shown = show();
        if (!editInPlace(f, shown, kDigits, typed.data())) return false;
        const bool taken = judge(std::span<const std::uint8_t>(typed));
        showInField(f, show());
        if (taken) return true;
        console::beepAndFlush();
    }
}

bool askLength() {
    return askNumber<Field::kLength.width>(
        Field::kLength, [] { return lengthText(configuration.signLength); },
        [](std::span<const std::uint8_t> typed) {
            auto a = judgeLength(typed);
            if (a.verdict == Verdict::Store) configuration.signLength = a.value;
            return a.verdict != Verdict::Refuse;
        });
}

bool askLineCount() {
    return askNumber<Field::kLineCount.width>(
        Field::kLineCount, [] { return std::string(1, lineCountDigit(configuration.lineCount)); },
        [](std::span<const std::uint8_t> typed) {
            auto a = judgeLineCount(typed[0]);
            if (a.verdict == Verdict::Store) configuration.lineCount = a.value;
            return a.verdict != Verdict::Refuse;
        });
}

void blankPromptLine() {
    console::setCursor(data::CONFIG_PROMPT_ROW, 0);
    console::printText(console::BLANK_LINE);
}

// A question on the prompt line about field `f`, answered with at most two characters of which
// the first counts. A refused answer beeps, steps back one column and is asked again. Returns
// false on ESC; stores a chosen letter through `store`.
template <class Store>
bool askChoice(const FieldPlace& f, std::string_view prompt, std::string_view choices,
               Store store) {
    markAsked(f, true);
    console::setCursor(data::CONFIG_PROMPT_ROW, data::CONFIG_PROMPT_COLUMN);
    console::printText(prompt);
    console::showCursor();
    bool answered = false;
    for (;;) {
        console::readLine(3, kFreeText);
        const std::uint8_t count = console::console.inputCount;
        if (count == 0) break;  // ESC
        auto a = judgeChoice(std::span(console::console.inputBuffer).first(count - 1u), choices);
        if (a.verdict != Verdict::Refuse) {
            if (a.verdict == Verdict::Store) store(a.value);
            answered = true;
            break;
        }
        console::beepAndFlush();
        console::printChar(console::Char::Backspace);
    }
    console::hideCursor();
    blankPromptLine();
    markAsked(f, false);
    return answered;
}

bool askMode() {
    if (configuration.lineCount == 1) {
        configuration.displayMode = 'N';  // a one-line sign has no matrix cells
        return true;
    }
    return askChoice(Field::kMode, data::MODE_PROMPT, kModeChoices,
                     [](char c) { configuration.displayMode = c; });
}

bool askModel() {
    return askChoice(Field::kModel, data::MODEL_PROMPT, kModelChoices,
                     [](char c) { configuration.signModel = c; });
}

bool askLink() {
    return askChoice(Field::kLink, data::LINK_PROMPT, kLinkChoices,
                     [](char c) { chooseLinkKind(configuration, c, directDivisor, modemDivisor); });
}

bool editSpecifications() {
    return askLength() && askLineCount() && askMode() && askModel() && askLink();
}

}  // namespace

void runEditPass(EditStart start) {
    if (start != EditStart::SalesOrder || editTextFields()) editSpecifications();
    displayConfigurationFields();
}

}  // namespace gm::config
