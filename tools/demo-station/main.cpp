// gm_demo_station DIR: writes the demonstration station of a first run into DIR: the logo, a
// configuration for an 80 x 2 sign on a cable (the built-in virtual line answers), the messages,
// two schedules for sign 1, a user graphic and a sign directory for the modem variant.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "data/demo_station.h"
#include "logo_picture.h"

namespace {

namespace fs = std::filesystem;
using namespace gm;

// If the file cannot be opened, the write does nothing and the result is false.
bool writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out errors such as a full disk, which the destructor would swallow.
    return static_cast<bool>(out.flush());
}

std::vector<std::uint8_t> configurationFile() {
    config::ConfigRecord r;
    const std::string customer = "GLOWMARQUEE DEMONSTRATION";
    // The copy has no bound of its own, so the name must fit the record's field; the rest of the
    // field keeps its default.
    std::copy(customer.begin(), customer.end(), r.customer[0].begin());
    r.signLength = 80;
    r.lineCount = 2;
    r.linkKind = 'S';  // a cable: the virtual line's sign 1 answers at once
    auto image = config::encodeConfig(r);
    return {image.begin(), image.end()};
}

std::vector<std::uint8_t> signDirectoryFile() {
    // Twenty records of 16 bytes, filled with spaces. Number i starts at 16 * i and must not
    // exceed 16 characters, or it would run into the next record or past the end; numbers after
    // the twentieth are left out.
    std::vector<std::uint8_t> out(20 * 16, ' ');
    const auto& numbers = data::demoSignNumbers();
    for (std::size_t i = 0; i < numbers.size() && i < 20; ++i)
        std::copy(numbers[i].begin(), numbers[i].end(),
                  out.begin() + static_cast<std::ptrdiff_t>(16 * i));
    return out;
}

// A user graphic file: the 33-byte header, then each field's columns, a byte a sign line.
std::vector<std::uint8_t> graphicFile(const data::DemoGraphic& g, const std::tm& saved) {
    std::vector<std::vector<std::string>> fields;
    for (std::string_view field : g.fields) {
        std::vector<std::string> rows;
        std::size_t at = 0;
        // Splits the field at newlines. With <= the last row is taken without a newline after it,
        // and an empty field still gives one empty row.
        while (at <= field.size()) {
            std::size_t end = field.find('\n', at);
            if (end == std::string_view::npos) end = field.size();
            rows.emplace_back(field.substr(at, end - at));
            at = end + 1;
        }
        fields.push_back(rows);
    }
    // The first row of the first field sets the length for all, so a graphic needs at least one
    // field, and its other rows must be no shorter: the column lookup below is unchecked.
    int length = static_cast<int>(fields.front().front().size());
    std::vector<std::uint8_t> out(33, 0);
    out[0] = '*';
    for (int i = 1; i <= 20; ++i) out[static_cast<std::size_t>(i)] = ' ';
    std::copy(g.name.begin(), g.name.end(), out.begin() + 1);
    // Written after the name and over its twentieth place, so 19 characters of a name survive.
    out[20] = '+';
    out[21] = static_cast<std::uint8_t>(g.speed);
    int year = saved.tm_year + 1900;
    // Low byte first: 2026 is 07EAh and is stored as EA 07.
    out[22] = static_cast<std::uint8_t>(year & 0xFF);
    out[23] = static_cast<std::uint8_t>(year >> 8);
    out[24] = static_cast<std::uint8_t>(saved.tm_mday);
    // The order is day, month, minute, hour; tm_mon counts from 0, hence the 1 added.
    out[25] = static_cast<std::uint8_t>(saved.tm_mon + 1);
    out[26] = static_cast<std::uint8_t>(saved.tm_min);
    out[27] = static_cast<std::uint8_t>(saved.tm_hour);
    out[28] = static_cast<std::uint8_t>(fields.size());
    // Count, length and height are single bytes here, so values above 255 would lose their high
    // part. Bytes 29 and 31 stay zero.
    out[30] = static_cast<std::uint8_t>(length);
    out[32] = static_cast<std::uint8_t>(g.height);
    // Heights of 7 and 8 give one sign line, 15 and 16 give two.
    int lines = (g.height + 1) / 8;
    for (const auto& rows : fields) {
        // Column by column, with the bytes of all sign lines for a column together: 10 columns on
        // two lines take 20 bytes a field.
        for (int col = 0; col < length; ++col) {
            for (int line = 0; line < lines; ++line) {
                std::uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    std::size_t row = static_cast<std::size_t>(line * 8 + bit);
                    // Rows beyond the drawing count as blank, so a 7-row field leaves bit 7 clear.
                    if (row < rows.size() && rows[row][static_cast<std::size_t>(col)] == '#')
                        byte = static_cast<std::uint8_t>(byte | 1 << bit);
                }
                out.push_back(byte);
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gm_demo_station DIR\n");
        return 2;
    }
    fs::path dir = argv[1];
    std::error_code ec;
    // Errors are not looked at here: a write into a folder that could not be made fails and clears
    // ok.
    for (const char* sub : {"MESSAGE", "SEQUENCE", "pictures"})
        fs::create_directories(dir / sub, ec);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The chain stops at the first failure, and the loops below then write nothing more, though
    // files already written stay.
    bool ok = writeFile(dir / "logo.pic", tools::logoFile(tools::drawLogo())) &&
              writeFile(dir / "MQ900.CFG", configurationFile()) &&
              writeFile(dir / "MQ900.PN", signDirectoryFile());
    for (const data::DemoMessage& m : data::demoMessages())
        ok = ok && writeFile(dir / "MESSAGE" / (std::string(m.name) + ".MSG"), m.bytes);
    for (const data::DemoSequence& s : data::demoSequences()) {
        std::vector<std::uint8_t> bytes(s.messages.begin(), s.messages.end());
        // A zero byte ends the list of messages.
        bytes.push_back(0);
        ok = ok && writeFile(dir / "SEQUENCE" / std::string(s.fileName), bytes);
    }
    for (const data::DemoGraphic& g : data::demoGraphics())
        ok = ok && writeFile(dir / "pictures" / ("USER" + std::to_string(g.number) + ".PIX"),
                             graphicFile(g, local));
    if (!ok) {
        std::fprintf(stderr, "gm_demo_station: cannot write the station into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
