// Build-time tool: reads the installed console fonts (PSF1/PSF2, gzipped) and writes the CP437
// glyph tables of the virtual PC as a C++ source file. Glyph data stays out of the repository.
//
// usage: fontgen OUT.cpp FONT8x16.psf.gz FONT8x8.psf.gz FONT8x8_WITH_TABLE.psf.gz

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct Font {
    int count = 0;
    int height = 0;
    int bytesPerGlyph = 0;
    std::vector<std::uint8_t> glyphs;
    std::map<char32_t, int> byUnicode;  // empty when the font has no table
};

std::vector<std::uint8_t> readGz(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    return data;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Decodes one UTF-8 character at `at`, advancing it.
char32_t utf8At(const std::vector<std::uint8_t>& d, std::size_t& at) {
    std::uint8_t b = d[at++];
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
    while (extra-- > 0 && at < d.size()) c = (c << 6) | (d[at++] & 0x3F);
    return c;
}

Font readPsf(const std::string& path) {
    auto d = readGz(path);
    Font font;
    std::size_t table = 0;
    bool hasTable = false, psf2 = false;
    if (d.size() > 4 && d[0] == 0x36 && d[1] == 0x04) {
        font.count = (d[2] & 1) ? 512 : 256;
        hasTable = (d[2] & 6) != 0;
        font.height = d[3];
        font.bytesPerGlyph = d[3];
        font.glyphs.assign(d.begin() + 4, d.begin() + 4 + font.count * font.bytesPerGlyph);
        table = 4 + static_cast<std::size_t>(font.count * font.bytesPerGlyph);
    } else if (d.size() > 32 && le32(d, 0) == 0x864ab572) {
        psf2 = true;
        std::uint32_t header = le32(d, 8), flags = le32(d, 12);
        font.count = static_cast<int>(le32(d, 16));
        font.bytesPerGlyph = static_cast<int>(le32(d, 20));
        font.height = static_cast<int>(le32(d, 24));
        hasTable = flags & 1;
        font.glyphs.assign(d.begin() + header,
                           d.begin() + header + font.count * font.bytesPerGlyph);
        table = header + static_cast<std::size_t>(font.count * font.bytesPerGlyph);
    } else {
        throw std::runtime_error(path + ": not a PSF font");
    }
    if (!hasTable) return font;
    std::size_t at = table;
    for (int g = 0; g < font.count && at < d.size(); ++g) {
        bool inSequence = false;
        while (at < d.size()) {
            char32_t c;
            if (psf2) {
                if (d[at] == 0xFF) {
                    ++at;
                    break;
                }
                if (d[at] == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                c = utf8At(d, at);
            } else {
                c = d[at] | (d[at + 1] << 8);
                at += 2;
                if (c == 0xFFFF) break;
                if (c == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
            }
            if (!inSequence) font.byUnicode.emplace(c, g);
        }
    }
    return font;
}

std::optional<int> glyphFor(const Font& f, std::uint8_t code) {
    auto it = f.byUnicode.find(gm::platform::cp437ToUnicode(code));
    if (it != f.byUnicode.end()) return it->second;
    return std::nullopt;
}

void emit(std::FILE* out, const char* name, const Font& f, const std::vector<int>& index,
          int rows) {
    std::fprintf(out, "extern const std::array<std::array<std::uint8_t, %d>, 256> %s;\n", rows,
                 name);
    std::fprintf(out, "const std::array<std::array<std::uint8_t, %d>, 256> %s = {{\n", rows, name);
    for (int c = 0; c < 256; ++c) {
        std::fprintf(out, "    {{");
        for (int r = 0; r < rows; ++r) {
            int v = index[static_cast<std::size_t>(c)] < 0
                        ? 0
                        : f.glyphs[static_cast<std::size_t>(
                              index[static_cast<std::size_t>(c)] * f.bytesPerGlyph + r)];
            std::fprintf(out, "0x%02X%s", v, r + 1 < rows ? "," : "");
        }
        std::fprintf(out, "}},\n");
    }
    std::fprintf(out, "}};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: fontgen OUT.cpp FONT8x16 FONT8x8 FONT8x8_WITH_TABLE\n");
        return 2;
    }
    try {
        Font big = readPsf(argv[2]);
        Font small = readPsf(argv[3]);
        Font smallTable = readPsf(argv[4]);
        if (big.height != 16 || small.height != 8 || smallTable.height != 8)
            throw std::runtime_error("unexpected font heights");

        std::vector<int> bigIndex(256), smallIndex(256);
        for (int c = 0; c < 256; ++c) {
            auto code = static_cast<std::uint8_t>(c);
            bigIndex[static_cast<std::size_t>(c)] = c == 0 ? -1 : glyphFor(big, code).value_or(c);
            smallIndex[static_cast<std::size_t>(c)] = c == 0 ? -1 : c;
        }
        // The 8x8 font follows code page 865, which differs from 437 in these three places.
        std::vector<int> fromTable(256, -1);
        for (int c : {0x9B, 0x9D, 0xAF}) {
            auto g = glyphFor(smallTable, static_cast<std::uint8_t>(c));
            if (!g) throw std::runtime_error("8x8 font with table lacks a CP437 character");
            fromTable[static_cast<std::size_t>(c)] = *g;
        }

        std::FILE* out = std::fopen(argv[1], "w");
        if (!out) throw std::runtime_error("cannot write output");
        std::fprintf(out,
                     "// Generated by fontgen from the installed console fonts. Do not edit.\n");
        std::fprintf(
            out, "#include <array>\n#include <cstdint>\n\nnamespace gm::platform::generated {\n");
        emit(out, "kFont8x16", big, bigIndex, 16);
        // Merge the three CP437 glyphs into the 8x8 table.
        Font merged = small;
        for (int c : {0x9B, 0x9D, 0xAF}) {
            for (int r = 0; r < 8; ++r)
                merged.glyphs[static_cast<std::size_t>(c * merged.bytesPerGlyph + r)] =
                    smallTable.glyphs[static_cast<std::size_t>(
                        fromTable[static_cast<std::size_t>(c)] * smallTable.bytesPerGlyph + r)];
        }
        emit(out, "kFont8x8", merged, smallIndex, 8);
        std::fprintf(out, "}  // namespace gm::platform::generated\n");
        std::fclose(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
