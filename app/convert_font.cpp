/*
 * Converts a font file to .FNT in memory and writes it only once the result has proved loadable.
 * convertFontFile takes the bytes from readInput, passes them through convertFont, loads the
 * outcome with LoadedFont and then hands it to writeOutput. The readers return either a value or a
 * text with the reason, and a reason ends the run with a message and a non-zero status.
 */
#include "convert_font.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <variant>
#include <vector>

#include "graphic_library/font_file.h"
#include "graphic_library/font_source.h"

namespace gm::app {

namespace fs = std::filesystem;
using namespace graphics::library;

namespace {

constexpr int kExitFailed = 1, kExitUsage = 2;

// The font's bytes, or why the host could not read them.
std::variant<std::vector<std::uint8_t>, std::string> readInput(const fs::path& in) {
    auto why = [] { return std::string(errno ? std::strerror(errno) : "cannot be read"); };
    // Cleared first, so that a failure that sets no errno gets the general text and not the reason
    // of some earlier call.
    errno = 0;
    std::ifstream file(in, std::ios::binary);
    if (!file) return why();
    std::vector<std::uint8_t> bytes;
    // Room for one byte over the limit: a file of exactly MAX_FONT_SOURCE bytes passes, while a
    // longer one fills the buffer and is refused by its size in convertFontFile, without its rest
    // being read.
    bytes.resize(MAX_FONT_SOURCE + 1);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) return why();
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

bool writeOutput(const fs::path& out, const std::vector<std::uint8_t>& bytes) {
    fs::path temp = out;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Flushing makes a full disk show up in the test below; the end of the block then closes
        // the file before it is renamed.
        file.flush();
        if (!file) {
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, out, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

const char* kindName(FontKind k) {
    switch (k) {
        case FontKind::Fnt: return ".FNT";
        case FontKind::Psf: return "PSF";
        case FontKind::Bdf: return "BDF";
    }
    return "";
}

}  // namespace

int convertFontFile(const std::optional<fs::path>& in, const std::optional<fs::path>& out) {
    if (!in || !out) {
        std::cerr << "glowmarquee: --convert-font=IN needs --output=OUT.FNT, and --output needs "
                     "--convert-font\n";
        return kExitUsage;
    }
    const auto read = readInput(*in);
    if (auto* why = std::get_if<std::string>(&read)) {
        std::cerr << "glowmarquee: cannot read " << *in << ": " << *why << "\n";
        return kExitFailed;
    }
    const std::vector<std::uint8_t>& bytes = std::get<std::vector<std::uint8_t>>(read);
    if (bytes.size() > MAX_FONT_SOURCE) {
        std::cerr << "glowmarquee: " << *in << " is larger than a font (4 MiB)\n";
        return kExitFailed;
    }
    auto converted = convertFont(bytes);
    if (auto* e = std::get_if<std::string>(&converted)) {
        std::cerr << "glowmarquee: " << *in << ": " << *e << "\n";
        return kExitFailed;
    }
    const ConvertedFont& font = std::get<ConvertedFont>(converted);
    std::optional<LoadedFont> check;
    LoadedFont::read(font.fnt, check);
    if (!check) {
        std::cerr << "glowmarquee: " << *in << ": the converted font does not read back\n";
        return kExitFailed;
    }
    if (!writeOutput(*out, font.fnt)) {
        std::cerr << "glowmarquee: cannot write " << *out << "\n";
        return kExitFailed;
    }
    // Counts the codes from 80h up, 9Bh left out, whose columns are not the blank record.
    // Addresses are compared, not dots, and the count can reach 127.
    int unique = 0;
    for (int code = 0x80; code <= 0xFF; ++code)
        if (code != 0x9B && check->columns(static_cast<std::uint8_t>(code)).data() !=
                                check->columns(0x01).data())  // 01h has no glyph: the blank record
            ++unique;
    std::cout << *out << ": " << font.fnt.size() << " bytes, " << check->height()
              << " dots high, from a " << kindName(font.kind) << " font (" << unique
              << " glyphs in 80h-FFh)\n";
    return 0;
}

}  // namespace gm::app
