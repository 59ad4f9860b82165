// The security code: the start-up lock and the maintenance screen.

#include "config/security_code.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "config/tick_service.h"
#include "console/console.h"
#include "console/program_state.h"
#include "host/code_hash.h"
#include "platform/pc.h"
#include "texts/security_texts.h"

namespace gm::config {

namespace {

// Removes the stored code, but only where the caller allows it and nothing has been typed yet.
constexpr std::uint8_t kCtrlP = 0x10;
constexpr std::uint8_t kHiddenReadOnly =
    platform::FileAttr::kHidden | platform::FileAttr::kReadOnly;
// The longest file worth reading: a hash string is 97 bytes.
constexpr std::size_t kSecurityFileMax = 512;

struct StoredCode {
    std::vector<std::uint8_t> bytes;
};

void wipe(SecurityEntry& entry) {
    entry.characters.fill('\0');
    entry.length = 0;
}

// Only a definite "file not found" counts as absent. With any other error the file is taken to
// exist, so the start-up check goes on to read it and refuses if it cannot.
bool securityFileExists() {
    return dos::attributes(data::SECURITY_FILE).error() != dos::DosError::FileNotFound;
}

// Reads the file with its attributes normal, then hidden and read-only again; nullopt when any
// step fails.
std::optional<StoredCode> readSecurityFile() {
    if (dos::setAttributes(data::SECURITY_FILE, 0) != dos::DosError::None) return std::nullopt;
    StoredCode code;
    bool readAll = false;
    if (auto handle = dos::open(data::SECURITY_FILE, dos::OpenMode::Read)) {
        // One byte more than the limit, so that a longer file shows itself: 513 bytes read means
        // too long, and it is rejected instead of being cut.
        std::array<std::uint8_t, kSecurityFileMax + 1> buffer{};
        auto got = dos::read(*handle, buffer);
        if (got && *got <= kSecurityFileMax) {
            code.bytes.assign(buffer.begin(), buffer.begin() + *got);
            readAll = true;
        }
        dos::close(*handle);
    }
    // Put back even when the read failed, so that a refused start does not leave the file visible
    // and writable.
    bool restored = dos::setAttributes(data::SECURITY_FILE, kHiddenReadOnly) == dos::DosError::None;
    if (!readAll || !restored) return std::nullopt;
    return code;
}

bool matchesStoredCode(const SecurityEntry& entry, const StoredCode& stored) {
    return codeOpensSecurityFile(entry.text(), stored.bytes);
}

// Without a hash set, or with an entry of another length, the master code is ruled out before any
// hashing.
bool matchesMasterCode(const SecurityEntry& entry) {
    return entry.length == kMasterCodeLength && !masterCodeHash.empty() &&
           platform::codeMatchesHash(entry.text(), masterCodeHash);
}

// Never returns, and checkSecurityCode depends on that: it dereferences the stored code right
// after the failure branch.
[[noreturn]] void securityTermination() {
    console::printText(data::SECURITY_TERMINATION);
    pc::noteSecurityRefusal();
    restoreVectorsAndExit(ExitStatus::kSecurityRefusal);
}

// A second on the tick countdown, as a login pauses after a wrong password (one tick more: the
// first may come at once).
void pauseAfterWrongCode() {
    // tickHandler is what lowers this count, so the tick service has to be installed before the
    // start-up check.
    holdTimer = kTicksPerSecond + 1;
    while (holdTimer != 0) pc::idle();
}

void removeSecurityFile() {
    // DOS does not delete a read-only file, so the attributes are cleared first.
    dos::setAttributes(data::SECURITY_FILE, 0);
    dos::remove(data::SECURITY_FILE);
}

// The hashed form in place of whatever the file held; false (old file kept) on any failure.
bool writeHashedCode(const SecurityEntry& entry) {
    // Hashing comes before any file access: if it fails, the stored file has not been touched.
    std::optional<std::string> hash = platform::hashCode(entry.text());
    if (!hash) return false;
    bool existed = securityFileExists();
    if (existed) dos::setAttributes(data::SECURITY_FILE, 0);
    bool written = false;
    if (auto handle = dos::create(data::SECURITY_FILE, platform::FileAttr::kHidden)) {
        auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(hash->data()), hash->size());
        auto put = dos::write(*handle, bytes);
        // On a full disk DOS reports fewer bytes written instead of an error, so the count is
        // checked too.
        if (put && *put == bytes.size()) {
            written = dos::close(*handle) == dos::DosError::None;
        } else {
            dos::abandon(*handle);
        }
    }
    // Covers both a new file, which was created hidden only, and an existing one whose attributes
    // were cleared above.
    if (written || existed) dos::setAttributes(data::SECURITY_FILE, kHiddenReadOnly);
    return written;
}

}  // namespace

bool codeOpensSecurityFile(std::string_view code, std::span<const std::uint8_t> file) {
    if (file.size() > kSecurityCodeMax) {
        std::string_view hash(reinterpret_cast<const char*>(file.data()), file.size());
        return platform::codeMatchesHash(code, hash);
    }
    return code.size() == file.size() &&
           std::equal(file.begin(), file.end(), code.begin(),
                      [](std::uint8_t f, char c) { return f == static_cast<std::uint8_t>(c); });
}

void setMasterCodeHash(std::string hash) {
    masterCodeHash = std::move(hash);
}

// Collects a code with a masked echo. The entry is wiped at the start, but after Escape it still
// holds what was typed, so wiping it afterwards is up to the caller.
SecurityEntryEnd readSecurityEntry(SecurityEntry& entry, bool removalAllowed) {
    wipe(entry);
    for (;;) {
        std::uint8_t ch = console::charOf(bios::waitKey());
        if (ch == console::Char::Esc) return SecurityEntryEnd::Escape;
        if (ch == console::Char::CtrlC) quitProgram();
        if (ch == console::Char::Enter) return SecurityEntryEnd::Enter;
        if (ch == kCtrlP && removalAllowed && entry.length == 0) {
            removeSecurityFile();
            return SecurityEntryEnd::Removal;
        }
        // Backspace on an empty entry falls through to the beep, as do extended keys, whose
        // character is 00h, and further characters once the entry is full.
        if (ch == console::Char::Backspace && entry.length > 0) {
            entry.characters[--entry.length] = '\0';
            console::printText("\b \b");
        } else if (ch >= 0x20 && entry.length < kSecurityCodeMax) {
            entry.characters[entry.length++] = static_cast<char>(ch);
            console::printChar(static_cast<std::uint8_t>(data::SECURITY_ECHO));
        } else {
            console::beepAndFlush();
        }
    }
}

void checkSecurityCode() {
    if (!securityFileExists()) return;
    std::optional<StoredCode> stored = readSecurityFile();
    if (!stored) {
        pc::noteFileFault("the security code file cannot be read");
        console::printText(data::SECURITY_UNREADABLE);
        securityTermination();
    }
    SecurityEntry entry;
    for (int attempt = 1;; ++attempt) {
        console::printText(data::SECURITY_PROMPT);
        if (readSecurityEntry(entry, false) == SecurityEntryEnd::Escape) securityTermination();
        bool opened = matchesStoredCode(entry, *stored) || matchesMasterCode(entry);
        wipe(entry);
        if (opened) {
            console::printText("\r\n");
            return;
        }
        console::beepAndFlush();
        if (attempt == kSecurityAttempts) securityTermination();
        console::printText(data::SECURITY_INVALID);
        pauseAfterWrongCode();
    }
}

// Clears the screen, so the caller has to repaint. Enter on an empty entry and Esc leave the file
// as it is; Ctrl-P has already removed it inside readSecurityEntry.
void securityMaintenance() {
    console::setTextMode();
    console::setCursor(3, 15);
    console::printText(data::SECURITY_MAINTENANCE_TITLE);
    console::setCursor(9, 0);
    console::printText(data::SECURITY_NEW_CODE_PROMPT);
    SecurityEntry entry;
    if (readSecurityEntry(entry, true) == SecurityEntryEnd::Enter && entry.length > 0) {
        bool saved = writeHashedCode(entry);
        wipe(entry);
        if (!saved) {
            console::printText(data::SECURITY_NOT_SAVED);
            // Holds the message until a key is pressed; the caller's repaint would otherwise erase
            // it at once.
            bios::waitKey();
        }
    }
    wipe(entry);
}

}  // namespace gm::config
