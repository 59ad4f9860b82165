#include "config/logo.h"

#include <array>
#include <cstdint>

#include "console/console.h"
#include "host/settings.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "texts/startup_service_texts.h"

namespace gm::config {

namespace {

constexpr std::size_t kGraphicsColumns = 40;

// One code page 437 byte for each character of `utf8`; a malformed sequence counts as one "?".
std::string toCp437(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // The loop relies on decodeUtf8 moving i on, for a malformed sequence too; the continue
        // below does not advance it.
        std::optional<char32_t> decoded = platform::decodeUtf8(utf8, i);
        if (!decoded) {
            out += '?';
            continue;
        }
        char32_t cp = *decoded;
        if (cp < 0x20 || cp == 0x7F) {
            out += ' ';  // no control reaches the console as part of the notice
        } else if (cp < 0x7F) {
            out += static_cast<char>(cp);
        } else {
            std::optional<std::uint8_t> ch = platform::unicodeToCp437(cp);
            // Code page 437 has glyphs below 20h, such as the note at 0Dh, which printChar would
            // carry out as a carriage return; they become "?" as well.
            out += ch && *ch >= 0x20 ? static_cast<char>(*ch) : '?';
        }
    }
    return out;
}

// Takes over the open handle and closes it. A failed seek or read still leaves a full-size image
// to copy.
void showPicture(std::uint16_t handle) {
    std::array<std::uint8_t, kLogoImageSize> image{};  // what the file does not cover stays black
    std::size_t filled = 0;
    if (dos::seek(handle, static_cast<std::int32_t>(kLogoHeaderSize), dos::SeekFrom::Start)) {
        // One read may deliver less than asked for, so reading goes on at filled until the image
        // is full, the file ends or an error comes.
        while (filled < image.size()) {
            auto got = dos::read(handle, std::span(image).subspan(filled));
            if (!got || *got == 0) break;
            filled += *got;
        }
    }
    dos::close(handle);
    bios::copyToVideo(0, image);
}

void showNoLogoText() {
    console::printText(data::NO_LOGO_TEXT);
    std::vector<std::string> lines = logoNoticeLines(logoNoticeSetting, kGraphicsColumns);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) console::printText("\r\n");
        // Character by character: a "$" in the notice is text, not the end of it.
        for (char c : lines[i]) console::printChar(static_cast<std::uint8_t>(c));
    }
}

}  // namespace

void setLogoNotice(std::string text) {
    logoNoticeSetting = std::move(text);
}
const std::string& logoNotice() {
    return logoNoticeSetting;
}

// Greedy wrapping; runs of spaces collapse. width must be above 0, or the cutting loop would never
// shorten the word. With width 10, "SIGN CONTROLLER" gives two lines, since 4 + 1 + 10 is over 10,
// while a word of 23 characters gives pieces of 10 and 10 and leaves 3 to share a line with the
// next word.
std::vector<std::string> logoNoticeLines(std::string_view utf8, std::size_t width) {
    std::string text = toCp437(utf8);
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        while (word.size() > width) {  // a word longer than a line is cut
            if (!line.empty()) {
                lines.push_back(std::move(line));
                line.clear();
            }
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void showLogo() {
    bios::setVideoMode(4);
    // Set before the display is blanked, because displayOffForPainting and displayOn build the
    // port value from it.
    console::console.videoModeControl = 0x02;
    console::displayOffForPainting();
    auto handle = dos::open("LOGO.PIC", dos::OpenMode::Read);
    if (!handle) handle = dos::open("AMLOGO.PIC", dos::OpenMode::Read);
    if (handle) {
        showPicture(*handle);
    } else {
        showNoLogoText();
    }
    console::displayOn();
}

}  // namespace gm::config
