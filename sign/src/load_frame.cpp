/*
 * Turns the payload of a load frame into a stored message, sequence or graphic, or into an error
 * text. readLoadFrame() picks the parser by the first three bytes; each parser copies the fixed
 * entry or header, checks it, finds where the data ends and demands an EOT right behind. The
 * sign's memory reads its files back through the same function, so a stricter check here also
 * makes files already stored unreadable.
 */
#include "sign/load_frame.h"

#include <algorithm>

#include "wire/sign_protocol.h"

namespace gm::sign {

namespace {

constexpr std::uint8_t kEndOfMessage = 0x80, kPanelMode = 0x97;
constexpr std::size_t kMaxMessage = 480, kMaxSequenceText = 320, kMaxGraphicData = 3000;

bool nameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}

FrameContent problem(std::string text) {
    return FrameContent{std::nullopt, std::move(text)};
}

// The file name in bytes 5 to 16 of an entry, up to its NUL.
std::string entryFileName(const std::vector<std::uint8_t>& p, std::size_t entryAt) {
    // Twelve bytes are room for a full name such as ABCDEFGH.MSG without a NUL. There is no bounds
    // check here: the callers have made sure that the whole entry is present.
    std::string name;
    for (std::size_t i = entryAt + 5; i < entryAt + 17 && p[i] != 0; ++i)
        name += static_cast<char>(p[i]);
    return name;
}

// The EOT must follow the data at once.
bool endsAt(const std::vector<std::uint8_t>& p, std::size_t at) {
    return at < p.size() && p[at] == wire::EOT;
}

FrameContent message(const std::vector<std::uint8_t>& p) {
    // Three type bytes and the 18-byte entry come first, so the data starts at byte 21.
    constexpr std::size_t kData = 3 + 18;
    if (p.size() < kData + 1) return problem("ERROR - MESSAGE FRAME TOO SHORT.");
    StoredMessage m;
    std::copy_n(p.begin() + 3, 18, m.entry.begin());
    std::string file = entryFileName(p, 3);
    // The split is at the first dot, so A.B.MSG is refused: what follows A is not .MSG.
    std::size_t dot = file.find('.');
    if (dot == std::string::npos || file.substr(dot) != ".MSG" ||
        !validMessageName(file.substr(0, dot)))
        return problem("ERROR - BAD MESSAGE NAME.");
    m.name = file.substr(0, dot);
    // The first end code closes the record and stays part of it. If more text follows, the EOT
    // check below refuses the frame.
    auto end = std::find(p.begin() + kData, p.end(), kEndOfMessage);
    if (end == p.end()) return problem("ERROR - MESSAGE WITHOUT END CODE.");
    m.record.assign(p.begin() + kData, end + 1);
    std::uint8_t mode = m.record[0];
    if (mode != kPanelMode && (mode < 0x81 || mode > 0x84))
        return problem("ERROR - BAD MESSAGE MODE CODE.");
    // Three bytes are the mode, one byte of content and the end code; the upper limit counts all
    // of them.
    if (m.record.size() < 3 || m.record.size() > kMaxMessage)
        return problem("ERROR - BAD MESSAGE LENGTH.");
    if (std::find(m.record.begin(), m.record.end(), 0) != m.record.end())
        return problem("ERROR - BAD MESSAGE BYTE.");
    if (!endsAt(p, kData + m.record.size())) return problem("ERROR - NO EOT AFTER MESSAGE.");
    return FrameContent{std::move(m), {}};
}

FrameContent sequence(const std::vector<std::uint8_t>& p) {
    constexpr std::size_t kData = 3 + 18;
    if (p.size() < kData + 1) return problem("ERROR - SEQUENCE FRAME TOO SHORT.");
    StoredSequence s;
    std::copy_n(p.begin() + 3, 18, s.entry.begin());
    s.name = entryFileName(p, 3);
    if (!validSequenceName(s.name)) return problem("ERROR - BAD SEQUENCE NAME.");
    // A sequence without messages (the station sends an entry without data as its NUL alone) is
    // kept as it is: it names nothing to show.
    auto end = std::find(p.begin() + kData, p.end(), 0);
    // The search also fails when the NUL is missing altogether, so the record below always ends in
    // one.
    if (end == p.end()) return problem("ERROR - SEQUENCE WITHOUT END.");
    s.record.assign(p.begin() + kData, end + 1);
    // The NUL is kept in the record but not counted: 320 characters and the NUL still pass.
    if (s.record.size() - 1 > kMaxSequenceText) return problem("ERROR - SEQUENCE TOO LONG.");
    for (std::size_t i = 0; i + 1 < s.record.size(); ++i) {
        char c = static_cast<char>(s.record[i]);
        if (!nameChar(c) && c != ',') return problem("ERROR - BAD NAME IN SEQUENCE.");
    }
    if (!endsAt(p, kData + s.record.size())) return problem("ERROR - NO EOT AFTER SEQUENCE.");
    return FrameContent{std::move(s), {}};
}

FrameContent graphic(const std::vector<std::uint8_t>& p) {
    constexpr std::size_t kData = 3 + 33;
    if (p.size() < kData + 1) return problem("ERROR - GRAPHIC FRAME TOO SHORT.");
    StoredGraphic g;
    std::copy_n(p.begin() + 3, 33, g.header.begin());
    const auto& h = g.header;
    if (!digit(static_cast<char>(h[0])) || !digit(static_cast<char>(h[1])) ||
        !digit(static_cast<char>(h[2])))
        return problem("ERROR - BAD GRAPHIC NUMBER.");
    // The characters 1, 0 and 5 give 105. The digit check above keeps other characters out of the
    // sum.
    g.number = (h[0] - '0') * 100 + (h[1] - '0') * 10 + (h[2] - '0');
    if (g.number < 101 || g.number > 200) return problem("ERROR - BAD GRAPHIC NUMBER.");
    // The two-byte numbers come low byte first: 0x40, 0x00 is 64 columns.
    int speed = h[27] - '0', fields = h[28] | h[29] << 8, columns = h[30] | h[31] << 8,
        height = h[32];
    if (speed < 1 || speed > 4) return problem("ERROR - BAD GRAPHIC SPEED.");
    if (height != 7 && height != 16 && height != 24) return problem("ERROR - BAD GRAPHIC HEIGHT.");
    if (fields < 1 || fields > 50 || columns < 1 || columns > 128)
        return problem("ERROR - BAD GRAPHIC SIZE.");
    // A column takes one byte at height 7, two at 16 and three at 24, since (7 + 1) / 8 is 1, 17 /
    // 8 is 2 and 25 / 8 is 3. Two fields of 64 columns at height 16 need 256 bytes. The limits
    // checked above keep the product small enough for an int.
    std::size_t bytes = static_cast<std::size_t>(fields * columns * ((height + 1) / 8));
    if (bytes > kMaxGraphicData) return problem("ERROR - GRAPHIC TOO LARGE.");
    // Graphic data may hold any byte, so its length comes from the header and not from an end
    // mark. The extra byte is the EOT.
    if (p.size() < kData + bytes + 1) return problem("ERROR - GRAPHIC DATA CUT SHORT.");
    g.data.assign(p.begin() + kData, p.begin() + static_cast<std::ptrdiff_t>(kData + bytes));
    if (!endsAt(p, kData + bytes)) return problem("ERROR - NO EOT AFTER GRAPHIC.");
    return FrameContent{std::move(g), {}};
}

}  // namespace

std::string StoredGraphic::title() const {
    // The title is the 20 bytes from 7 to 26 of the header. One closing plus sign goes first, then
    // the blanks and NULs before it, so "SALE   +" becomes "SALE"; in the other order the blanks
    // would stay.
    std::string t(header.begin() + 7, header.begin() + 27);
    if (!t.empty() && t.back() == '+') t.pop_back();
    while (!t.empty() && (t.back() == ' ' || t.back() == 0)) t.pop_back();
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    return t;
}

bool validMessageName(const std::string& name) {
    // Only capitals, digits and underscores pass, so a name holds no dot or path separator when it
    // becomes part of a file name.
    return !name.empty() && name.size() <= 8 && std::all_of(name.begin(), name.end(), nameChar);
}

bool validSequenceName(const std::string& name) {
    // MMDDhhmm.Snn or $KEYhhmm.Snn
    if (name.size() != 12 || name[8] != '.' || name[9] != 'S') return false;
    // Only the form is checked here. 99990800.S01 and $XYZ0800.S01 both pass and can be stored,
    // though the schedule later leaves them out.
    bool dated = std::all_of(name.begin(), name.begin() + 4, digit);
    bool keyword = name[0] == '$' && std::all_of(name.begin() + 1, name.begin() + 4, nameChar);
    if (!dated && !keyword) return false;
    if (!std::all_of(name.begin() + 4, name.begin() + 8, digit)) return false;
    return digit(name[10]) && digit(name[11]);
}

FrameContent readLoadFrame(const std::vector<std::uint8_t>& p) {
    if (p.size() < 3) return problem("ERROR - FRAME TOO SHORT.");
    // The third byte belongs to the type: GL followed by 0x01 is unknown.
    if (p[0] == 'M' && p[1] == 'L' && p[2] == 0x01) return message(p);
    if (p[0] == 'S' && p[1] == 'L' && p[2] == 0x01) return sequence(p);
    if (p[0] == 'G' && p[1] == 'L' && p[2] == 0x04) return graphic(p);
    return problem("ERROR - UNKNOWN FRAME TYPE.");
}

}  // namespace gm::sign
