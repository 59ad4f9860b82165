/*
 * Fills a HostSettings from the settings file and from command-line options. Two static tables
 * drive the work, fields() for ordinary keys and lineKeys() for [virtual_line], each row tying a
 * key to the member it sets; the clock errors of single signs have code of their own. loadSettings
 * takes the file through a UTF-8 check, a rewrite to ASCII, a header check and the TOML parser,
 * then walks the result; applySetting handles one option per call. The first error ends a call,
 * and keys that loadSettings handled before it stay stored.
 */
#include "host/settings.h"

#include "host/setting_checks.h"
#include "platform/cp437.h"
#include "toml_header_check.h"
#include "toml_reader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <variant>

namespace gm::platform {

namespace {

// Decides which half of a Field counts: Text uses text and textCheck, Integer uses integerCheck
// and whichever of integer and small is set.
enum class Kind { Text, Integer };

using TextCheck = SettingVerdict (*)(std::string_view, const SettingContext&);
using IntegerCheck = SettingVerdict (*)(std::int64_t);

// One key: where its value goes, and the check every value passes before it is taken (a text
// key has a TextCheck, an integer key an IntegerCheck; see setting_checks.h).
struct Field {
    const char* key;
    Kind kind;
    // Of the three member pointers, each row sets one and leaves the others null. A Text row must
    // set this one, because the value is stored through it without a test for null.
    std::string HostSettings::*text;
    std::int64_t HostSettings::*integer;
    // For members of type int. The row's integerCheck must keep the value within int, since store
    // narrows it without looking again.
    int HostSettings::*small;
    const char* meaning;
    // A null check lets every value of the right kind pass, and settingIsChecked then answers
    // false for the key.
    TextCheck textCheck = nullptr;
    IntegerCheck integerCheck = nullptr;
};

// Built at the first call and not changed afterwards, so the pointers findField gives out stay
// good. A dot in a key stands for a table of the file: "broker.host" is host below [broker]. A row
// with a new prefix is enough to make a new table known, since isFieldTable reads the names from
// here.
const std::vector<Field>& fields() {
    static const std::vector<Field> kFields = {
        {"frontend", Kind::Text, &HostSettings::frontend, nullptr, nullptr,
         "front-end: auto (window where a display is, else the terminal), sdl, tty, headless",
         checkFrontendName},
        {"scale", Kind::Integer, nullptr, nullptr, &HostSettings::scale,
         "window scale 1-8 (default 2)", nullptr, checkWindowScale},
        {"root", Kind::Text, &HostSettings::root, nullptr, nullptr,
         "host folder behind the root of the current drive (default: the station folder)",
         checkRootFolder},
        {"drive_a", Kind::Text, &HostSettings::driveA, nullptr, nullptr,
         "host folder behind A: (default: none)", checkDriveFolder},
        {"drive_b", Kind::Text, &HostSettings::driveB, nullptr, nullptr,
         "host folder behind B:, for libraries and fonts (default: B in the station folder)",
         checkDriveFolder},
        {"port_3f8", Kind::Text, &HostSettings::port3F8, nullptr, nullptr,
         "serial port 3F8h: virtual (built-in sign), none, a device such as /dev/ttyUSB0, "
         "tcp:HOST:PORT or "
         "rfc2217:HOST:PORT",
         checkPortSetting},
        {"port_2f8", Kind::Text, &HostSettings::port2F8, nullptr, nullptr,
         "serial port 2F8h, as port_3f8", checkPortSetting},
        {"port_3e8", Kind::Text, &HostSettings::port3E8, nullptr, nullptr,
         "serial port 3E8h, as port_3f8", checkPortSetting},
        {"logo_notice", Kind::Text, &HostSettings::logoNotice, nullptr, nullptr,
         "last line of the screen shown when no logo file is found", checkNoticeText},
        {"clock_offset_seconds", Kind::Integer, nullptr, &HostSettings::clockOffsetSeconds, nullptr,
         "station clock minus host clock; written when the station's date or time is set", nullptr,
         checkClockOffset},
        {"master_code_hash", Kind::Text, &HostSettings::masterCodeHash, nullptr, nullptr,
         "Argon2id hash of the master security code", checkArgon2idHash},
        {"camera", Kind::Text, &HostSettings::camera, nullptr, nullptr,
         "frame grabber: none, a PNG file, a folder of PNG files or a /dev/video device",
         checkCameraSource},
        {"link_timeout_seconds", Kind::Integer, nullptr, nullptr, &HostSettings::linkTimeoutSeconds,
         "seconds a wait for a modem's connection, a sign's SYN or a reply may last, from its "
         "start, before it ends as ESC would (default 60, 0 = no limit)",
         nullptr, checkLinkTimeout},
        {"sign_timeout_seconds", Kind::Integer, nullptr, nullptr, &HostSettings::signTimeoutSeconds,
         "with --update: seconds from a sign's call after which it is abandoned as failed (default "
         "900, 0 = no limit)",
         nullptr, checkLinkTimeout},
        {"trace", Kind::Text, &HostSettings::trace, nullptr, nullptr,
         "protocol trace: every byte on every serial port, decoded, written to this file (default: "
         "none)",
         checkTraceFile},
        {"virtual_signs", Kind::Text, &HostSettings::virtualSigns, nullptr, nullptr,
         "folder where the virtual signs keep their memory (default: signs in the station folder)",
         checkRootFolder},
        // [broker] and [agent]: a fleet's broker and what a line agent serves.
        {"broker.host", Kind::Text, &HostSettings::brokerHost, nullptr, nullptr,
         "the fleet's MQTT broker: its host (default localhost)", checkBrokerHost},
        {"broker.port", Kind::Integer, nullptr, nullptr, &HostSettings::brokerPort,
         "the broker's TCP port (default 1883)", nullptr, checkNetworkPort},
        {"broker.username", Kind::Text, &HostSettings::brokerUsername, nullptr, nullptr,
         "the broker login's user name (default: none)", checkOptionalFile},
        {"broker.password_file", Kind::Text, &HostSettings::brokerPasswordFile, nullptr, nullptr,
         "file whose first line is the broker login's password", checkOptionalFile},
        {"broker.tls_ca", Kind::Text, &HostSettings::brokerTlsCa, nullptr, nullptr,
         "CA file of the broker's TLS certificate (default: plain TCP)", checkOptionalFile},
        {"broker.client_id", Kind::Text, &HostSettings::brokerClientId, nullptr, nullptr,
         "an agent's client id (default glowmarquee-HOSTNAME)", checkClientId},
        {"broker.topic_prefix", Kind::Text, &HostSettings::brokerTopicPrefix, nullptr, nullptr,
         "the fleet's topics begin with this (default glowmarquee)", checkTopicPrefix},
        {"agent.signs", Kind::Text, &HostSettings::agentSigns, nullptr, nullptr,
         "the signs a line agent serves, e.g. 1-8", checkSignList},
    };
    return kFields;
}

// A virtual sign's clock error: at most a year either way.
constexpr int kMostClockError = 366 * 86400;
// Name of the table inside [virtual_line] that holds one error per sign. It has no LineKey, so
// code that looks up line keys has to test for this name first.
constexpr const char* kClockErrors = "clock_errors";

// The [virtual_line] table. Numbers are lists of telephone numbers; the rest are whole numbers
// with their limits (no_dialtone is 0 or 1 on the command line, a boolean in the file).
struct LineKey {
    const char* key;
    const char* option;  // as a command-line option, --virtual_line.KEY
    // At most one of numbers and integer is set. Both null marks no_dialtone, whose value goes to
    // the bool noDialtone; a second row of that sort would write to the same member.
    std::vector<std::string> HostSettings::VirtualLine::*numbers;
    int HostSettings::VirtualLine::*integer;
    // Both ends are allowed values. Rows for lists carry 0, 0, which applyLineKey does not look
    // at.
    int min, max;
    const char* meaning;
};

// key is the name below [virtual_line] in the file, option the same with the table's name in
// front. findLineKey compares with key, so a caller holding an option's name must cut the prefix
// off first.
const std::vector<LineKey>& lineKeys() {
    using V = HostSettings::VirtualLine;
    static const std::vector<LineKey> kKeys = {
        {"busy_numbers", "virtual_line.busy_numbers", &V::busyNumbers, nullptr, 0, 0,
         "numbers that ring busy on the virtual line"},
        {"unanswered_numbers", "virtual_line.unanswered_numbers", &V::unansweredNumbers, nullptr, 0,
         0, "numbers that ring and are never answered"},
        {"silent_numbers", "virtual_line.silent_numbers", &V::silentNumbers, nullptr, 0, 0,
         "numbers whose sign takes the call and never says a word"},
        {"nak_numbers", "virtual_line.nak_numbers", &V::nakNumbers, nullptr, 0, 0,
         "numbers whose sign NAKs every block"},
        {"drop_numbers", "virtual_line.drop_numbers", &V::dropNumbers, nullptr, 0, 0,
         "numbers whose call drops after drop_after_bytes (200 when 0) bytes from the station"},
        {"babbling_numbers", "virtual_line.babbling_numbers", &V::babblingNumbers, nullptr, 0, 0,
         "numbers whose sign answers every command with text that never ends"},
        {"rings", "virtual_line.rings", nullptr, &V::rings, 0, 20,
         "rings before a virtual sign answers (default 1)"},
        {"no_dialtone", "virtual_line.no_dialtone", nullptr, nullptr, 0, 1,
         "the virtual modem finds no dial tone (true/false)"},
        {"nak_first_tries", "virtual_line.nak_first_tries", nullptr, &V::nakFirstTries, 0, 100,
         "virtual signs NAK the first N tries of every block"},
        {"nak_every_nth_block", "virtual_line.nak_every_nth_block", nullptr, &V::nakEveryNthBlock,
         0, 1000, "virtual signs NAK every Nth block once"},
        {"noise_before_replies", "virtual_line.noise_before_replies", nullptr,
         &V::noiseBeforeReplies, 0, 1000, "random bytes before each reply of a sign"},
        {"drop_after_bytes", "virtual_line.drop_after_bytes", nullptr, &V::dropAfterBytes, 0,
         100'000'000, "the line drops after N bytes from the station"},
        {"slow_reply_ms", "virtual_line.slow_reply_ms", nullptr, &V::slowReplyMs, 0, 600'000,
         "each reply of a virtual sign comes this much later"},
        {"clock_error_seconds", "virtual_line.clock_error_seconds", nullptr, &V::clockErrorSeconds,
         -kMostClockError, kMostClockError,
         "seconds each CL sets a virtual sign's clock off (default 0)"},
    };
    return kKeys;
}

const LineKey* findLineKey(const std::string& key) {
    for (const LineKey& k : lineKeys())
        if (key == k.key) return &k;
    return nullptr;
}

// A telephone number as a sign directory holds it: digits with dashes, blanks, parentheses.
std::optional<std::string> checkNumber(const std::string& n) {
    // The signs * and # count as digits, as they are keys of a telephone. "(0) 12-34" passes;
    // "()-" and the empty text have no digits; a letter is refused at once.
    bool digits = false;
    for (char c : n) {
        if ((c >= '0' && c <= '9') || c == '*' || c == '#')
            digits = true;
        else if (c != '-' && c != ' ' && c != '(' && c != ')')
            return "'" + n + "' is not a telephone number";
    }
    if (!digits) return "'" + n + "' has no digits";
    return std::nullopt;
}

// Sets one [virtual_line] key from the text of a command-line option.
std::optional<std::string> applyLineKey(HostSettings::VirtualLine& v, const LineKey& k,
                                        const std::string& value) {
    if (k.numbers) {
        std::vector<std::string> list;
        // An empty value gives an empty list, which clears the numbers held so far. An empty item
        // between two commas is refused by checkNumber for having no digits.
        std::stringstream in(value);
        for (std::string n; std::getline(in, n, ',');) {
            if (auto bad = checkNumber(n)) return bad;
            list.push_back(n);
        }
        // Stored only when the whole list has passed, so one bad number leaves the old list as it
        // was.
        v.*(k.numbers) = list;
        return std::nullopt;
    }
    long long n = 0;
    // Only no_dialtone takes the words true and false. Other text for it goes on to the number
    // parser, where its limits leave 0 and 1.
    if (!k.integer && (value == "true" || value == "false")) {
        n = value == "true";
    } else {
        try {
            std::size_t used = 0;
            n = std::stoll(value, &used);
            // std::stoll stops at the first character that does not fit: "12x" gives 12 with used
            // at 2 of 3. The throw gives such text the same answer as text with no number or one
            // too large for long long.
            if (used != value.size()) throw std::invalid_argument(value);
        } catch (const std::exception&) {
            return std::string("must be a whole number");
        }
    }
    // Compared as long long, before the cast below; the limits in the table all fit an int, so the
    // cast loses nothing.
    if (n < k.min || n > k.max)
        return "must be " + std::to_string(k.min) + " to " + std::to_string(k.max);
    if (k.integer)
        v.*(k.integer) = static_cast<int>(n);
    else
        v.noDialtone = n != 0;
    return std::nullopt;
}

// One entry of [virtual_line.clock_errors]: a sign number 1-20 and its seconds.
std::optional<std::string> applyClockError(HostSettings::VirtualLine& v, const std::string& sign,
                                           std::int64_t seconds) {
    int number = 0;
    // The tests run left to right: std::stoi sees only one or two digits, and number is set before
    // its upper limit is tested. "03" counts as 3, while "0" and "21" are refused.
    if (sign.empty() || sign.size() > 2 ||
        !std::all_of(sign.begin(), sign.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (number = std::stoi(sign)) < 1 || number > 20)
        return "'" + sign + "' is not a sign number 1-20";
    if (seconds < -kMostClockError || seconds > kMostClockError)
        return "must be " + std::to_string(-kMostClockError) + " to " +
               std::to_string(kMostClockError);
    // A later entry for the same sign replaces the earlier one, so "3:90,3:10" leaves 10.
    v.clockErrors[number] = static_cast<int>(seconds);
    return std::nullopt;
}

// "FILE:LINE: key 'KEY': ", the start of an error about a key of the settings file.
std::string keyPlace(const std::string& file, const toml::node& node, const std::string& key) {
    return file + ":" + std::to_string(node.source().begin.line) + ": key '" + key + "': ";
}

// Writes the entries straight into clockErrors as it goes, so those read before a bad one stay
// set.
std::optional<SettingsError> loadClockErrors(const toml::table& table, const std::string& file,
                                             HostSettings& into) {
    for (auto&& [k, node] : table) {
        std::string key(k.str());
        const std::string where =
            keyPlace(file, node, std::string("virtual_line.") + kClockErrors + "." + key);
        auto n = node.value<std::int64_t>();
        // value<std::int64_t>() also converts a whole float such as 25.0; is_integer() is what
        // holds the file to real integers.
        if (!n || !node.is_integer()) return SettingsError{where + "must be an integer"};
        if (auto bad = applyClockError(into.virtualLine, key, *n))
            return SettingsError{where + *bad};
    }
    return std::nullopt;
}

// Reads the [virtual_line] table of the settings file.
std::optional<SettingsError> loadLineTable(const toml::table& table, const std::string& file,
                                           HostSettings& into) {
    for (auto&& [k, node] : table) {
        std::string key(k.str());
        const std::string where = keyPlace(file, node, "virtual_line." + key);
        if (key == kClockErrors) {
            const toml::table* errors = node.as_table();
            if (!errors)
                return SettingsError{where + "must be a table of sign numbers and seconds"};
            if (auto bad = loadClockErrors(*errors, file, into)) return bad;
            continue;
        }
        const LineKey* lk = findLineKey(key);
        if (!lk) return SettingsError{where + "unknown setting"};
        std::optional<std::string> bad;
        if (lk->numbers) {
            const toml::array* list = node.as_array();
            if (!list) return SettingsError{where + "must be a list of numbers in quotes"};
            std::vector<std::string> numbers;
            for (const toml::node& item : *list) {
                auto n = item.value<std::string>();
                if (!n || !item.is_string())
                    return SettingsError{where + "must be a list of numbers in quotes"};
                // The break leaves only the loop over the list. bad then holds back the store
                // below and is returned, with the key's place in front, at the end of the outer
                // loop's body.
                if ((bad = checkNumber(*n))) break;
                numbers.push_back(*n);
            }
            if (!bad) into.virtualLine.*(lk->numbers) = numbers;
        } else if (!lk->integer) {
            auto b = node.value<bool>();
            if (!b || !node.is_boolean()) return SettingsError{where + "must be true or false"};
            into.virtualLine.noDialtone = *b;
        } else {
            auto n = node.value<std::int64_t>();
            if (!n || !node.is_integer()) return SettingsError{where + "must be an integer"};
            // Turned back into text so that the file and the command line share the limits in
            // applyLineKey.
            bad = applyLineKey(into.virtualLine, *lk, std::to_string(*n));
        }
        if (bad) return SettingsError{where + *bad};
    }
    return std::nullopt;
}

// Lets an option be typed with dashes and capitals: "Port-3F8" becomes "port_3f8". Only
// applySetting uses it; keys in the file must match exactly.
std::string normalise(std::string key) {
    for (char& c : key) {
        if (c == '-') c = '_';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// The whole key must match, table name included: "broker.host" is found, "host" alone is not.
const Field* findField(const std::string& key) {
    for (const Field& f : fields())
        if (key == f.key) return &f;
    return nullptr;
}

SettingVerdict checkText(const Field& f, const std::string& value, const SettingContext& context) {
    return f.textCheck ? f.textCheck(value, context) : std::nullopt;
}

SettingVerdict checkInteger(const Field& f, std::int64_t value) {
    return f.integerCheck ? f.integerCheck(value) : std::nullopt;
}

void store(HostSettings& into, const Field& f, std::int64_t value) {
    if (f.integer) into.*(f.integer) = value;
    if (f.small) into.*(f.small) = static_cast<int>(value);  // checked to fit
}

// The line of the first byte that does not belong to well-formed UTF-8, or 0 when all is well.
// Checked before parsing: the TOML reader must only ever see valid text.
std::size_t firstBadUtf8Line(const std::string& text) {
    // Lines count from 1, which leaves 0 free to say that all is well. decodeUtf8 moves i on to
    // the next character, and a newline is counted before later bytes are decoded, so the result
    // is the line that holds the bad byte.
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') ++line;
        if (!decodeUtf8(text, i)) return line;
    }
    return 0;
}

// The TOML reader of Debian 12 (toml++ 3.3) has undefined behaviour on some non-ASCII characters
// outside strings. So it is given pure ASCII: non-ASCII characters in double-quoted strings become
// \u escapes, in comments "?", and anywhere else they are refused with the line.
std::variant<std::string, std::size_t> asciiToml(const std::string& text) {
    // Goes through the text once, with in telling what sort of text i stands in. Newlines are kept
    // as they are, so the line numbers the parser reports still fit the user's own file.
    std::string out;
    std::size_t line = 1;
    enum class In { Code, Comment, Basic, Literal, MultiBasic, MultiLiteral } in = In::Code;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80) {
            char32_t c = *decodeUtf8(text, i);  // well-formed: checked before
            if (in == In::Comment) {
                out += '?';
            } else if (in == In::Basic || in == In::MultiBasic) {
                char buf[12];
                std::snprintf(buf, sizeof buf, c > 0xFFFF ? "\\U%08X" : "\\u%04X",
                              static_cast<unsigned>(c));
                out += buf;
            } else {
                // Reached in code and in single-quoted strings of both sorts. TOML knows no
                // escapes in the latter, so there is no ASCII spelling to put in the character's
                // place.
                return line;
            }
            continue;
        }
        char ch = static_cast<char>(b);
        auto next = [&](std::string_view s) { return text.compare(i, s.size(), s) == 0; };
        switch (in) {
            case In::Code:
                // Triple quotes must be tried before single ones, or """ would be taken for an
                // empty string and the start of another. Two of the quotes are copied here; the
                // third goes out through the shared lines after the switch, which also step i past
                // it.
                if (ch == '#')
                    in = In::Comment;
                else if (next("\"\"\"")) {
                    out += "\"\"";
                    i += 2;
                    in = In::MultiBasic;
                } else if (next("'''")) {
                    out += "''";
                    i += 2;
                    in = In::MultiLiteral;
                } else if (ch == '"')
                    in = In::Basic;
                else if (ch == '\'')
                    in = In::Literal;
                break;
            case In::Comment:
                if (ch == '\n') in = In::Code;
                break;
            case In::Basic:
                if (ch == '\\' && i + 1 < text.size()) {
                    out += ch;
                    ch = text[++i];
                } else if (ch == '"' || ch == '\n')
                    in = In::Code;
                break;
            // A backslash has no special meaning in a literal string, so there is no case for it.
            // The line end closes the state as well, which keeps an unclosed quote from changing
            // how the following lines are read; judging the quote is left to the parser.
            case In::Literal:
                if (ch == '\'' || ch == '\n') in = In::Code;
                break;
            case In::MultiBasic:
                if (ch == '\\' && i + 1 < text.size()) {
                    out += ch;
                    ch = text[++i];
                } else if (next("\"\"\"")) {
                    out += "\"\"";
                    i += 2;
                    in = In::Code;
                }
                break;
            case In::MultiLiteral:
                if (next("'''")) {
                    out += "''";
                    i += 2;
                    in = In::Code;
                }
                break;
        }
        if (ch == '\n') ++line;
        out += ch;
        ++i;
    }
    return out;
}

// A table whose keys are fields of their own, "TABLE.KEY" ([broker], [agent]).
bool isFieldTable(const std::string& table) {
    // The dot demands the full table name: [broker] matches "broker.host", whereas [brok] does
    // not.
    const std::string head = table + ".";
    for (const Field& f : fields())
        if (std::string_view(f.key).starts_with(head)) return true;
    return false;
}

// One key of the file, checked and stored; `where` begins the error ("FILE:LINE: key 'K': ").
std::optional<SettingsError> loadField(const std::string& key, const toml::node& node,
                                       const std::string& where, const SettingContext& context,
                                       HostSettings& into) {
    // A table whose name is neither virtual_line nor known to isFieldTable also arrives here,
    // under its bare name, and is normally reported as an unknown setting.
    const Field* f = findField(key);
    if (!f) return SettingsError{where + "unknown setting"};
    if (f->kind == Kind::Text) {
        auto v = node.value<std::string>();
        if (!v) return SettingsError{where + "must be a string"};
        if (auto bad = checkText(*f, *v, context)) return SettingsError{where + *bad};
        into.*(f->text) = *v;
    } else {
        auto v = node.value<std::int64_t>();
        if (!v || !node.is_integer()) return SettingsError{where + "must be an integer"};
        if (auto bad = checkInteger(*f, *v)) return SettingsError{where + *bad};
        store(into, *f, *v);
    }
    return std::nullopt;
}

}  // namespace

const std::vector<SettingInfo>& settingKeys() {
    // The lambda runs once, at the first call. The clock errors have no row in either table, so
    // their entry is added by hand and its name must be kept in step with kClockErrors.
    static const std::vector<SettingInfo> kInfo = [] {
        std::vector<SettingInfo> out;
        for (const Field& f : fields()) out.push_back({f.key, f.meaning});
        for (const LineKey& k : lineKeys()) out.push_back({k.option, k.meaning});
        out.push_back({"virtual_line.clock_errors",
                       "seconds each CL sets these virtual signs' clocks off, by sign number, "
                       "over clock_error_seconds: 3:90,5:-30"});
        return out;
    }();
    return kInfo;
}

std::filesystem::path HostSettings::resolve(const std::filesystem::path& station,
                                            const std::string& folder) const {
    // An absolute folder is returned unchanged; a relative one is placed below the station folder,
    // so "B" with /srv/station gives /srv/station/B. Nothing is looked up on disk.
    std::filesystem::path p(folder);
    return p.is_absolute() ? p : station / p;
}

std::optional<SettingsError> loadSettings(const std::filesystem::path& file, HostSettings& into) {
    std::error_code ec;
    // A file that does not exist is no error: into keeps the values it came with.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) return SettingsError{file.string() + ": cannot be read"};
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    // The order of these steps is fixed. asciiToml uses the result of decodeUtf8 without testing
    // it and so relies on this check, and the header check and the parser both work on the text
    // asciiToml returns.
    if (std::size_t bad = firstBadUtf8Line(text))
        return SettingsError{file.string() + ":" + std::to_string(bad) + ": not valid UTF-8 text"};
    auto ascii = asciiToml(text);
    if (auto* bad = std::get_if<std::size_t>(&ascii))
        return SettingsError{file.string() + ":" + std::to_string(*bad) +
                             ": characters beyond ASCII belong inside double-quoted strings"};
    if (std::size_t bad = firstHeaderWithoutKey(std::get<std::string>(ascii)))
        return SettingsError{file.string() + ":" + std::to_string(bad) +
                             ": a table header must start with a key name"};
    // A relative path in the file is checked from the folder the file lies in. applySetting has no
    // file to go by and is given the station folder instead.
    const SettingContext context{file.parent_path()};
    toml::table table;
    // Both exceptions become a SettingsError, so callers meet malformed TOML in the same way as a
    // bad value.
    try {
        table = toml::parse(std::get<std::string>(ascii), file.string());
    } catch (const toml::parse_error& e) {
        std::ostringstream msg;
        msg << file.string() << ":" << e.source().begin.line << ": " << e.description();
        return SettingsError{msg.str()};
    } catch (const TomlCheckFailed&) {
        return SettingsError{file.string() + ": malformed TOML the reader cannot follow"};
    }
    for (auto&& [k, node] : table) {
        std::string key(k.str());
        const std::string where = keyPlace(file.string(), node, key);
        if (key == "virtual_line") {
            const toml::table* lines = node.as_table();
            if (!lines) return SettingsError{where + "must be a table, [virtual_line]"};
            if (auto bad = loadLineTable(*lines, file.string(), into)) return bad;
            continue;
        }
        // The keys of a known table are looked up with its name in front: port below [broker]
        // becomes "broker.port". If broker is given a plain value instead, as_table() is null and
        // loadField answers that the setting is unknown.
        if (const toml::table* sub = node.as_table(); sub && isFieldTable(key)) {
            for (auto&& [subKey, subNode] : *sub) {
                const std::string dotted = key + "." + std::string(subKey.str());
                std::ostringstream at;
                at << file.string() << ":" << subNode.source().begin.line << ": key '" << dotted
                   << "': ";
                if (auto bad = loadField(dotted, subNode, at.str(), context, into)) return bad;
            }
            continue;
        }
        if (auto bad = loadField(key, node, where, context, into)) return bad;
    }
    return std::nullopt;
}

std::optional<SettingsError> applySetting(HostSettings& into, const std::string& rawKey,
                                          const std::string& value,
                                          const std::filesystem::path& station) {
    // Lookups use the normalised key, while messages carry rawKey, so users see the option as they
    // typed it.
    std::string key = normalise(rawKey);
    if (key == std::string("virtual_line.") + kClockErrors) {
        // "3:90,5:-30": sign numbers and their seconds; these replace the table's.
        HostSettings::VirtualLine line = into.virtualLine;
        // The work is done on a copy, so a bad item anywhere in the list leaves into untouched.
        // Because of the clear, an empty value removes the errors of single signs altogether.
        line.clockErrors.clear();
        std::stringstream in(value);
        for (std::string item; std::getline(in, item, ',');) {
            const std::size_t colon = item.find(':');
            long long seconds = 0;
            try {
                std::size_t used = 0;
                // Must come before the next line: npos + 1 wraps to 0, and a bare "90" would be
                // read as seconds without a sign.
                if (colon == std::string::npos) throw std::invalid_argument(item);
                seconds = std::stoll(item.substr(colon + 1), &used);
                // For "5:-30" the text after the colon is 5 - 1 - 1 = 3 characters long, and
                // std::stoll must have used all 3.
                if (used != item.size() - colon - 1) throw std::invalid_argument(item);
            } catch (const std::exception&) {
                return SettingsError{"--" + rawKey + ": '" + item +
                                     "' is not SIGN:SECONDS (3:90,5:-30)"};
            }
            if (auto bad = applyClockError(line, item.substr(0, colon), seconds))
                return SettingsError{"--" + rawKey + ": " + *bad};
        }
        into.virtualLine = line;
        return std::nullopt;
    }
    if (key.rfind("virtual_line.", 0) == 0) {
        // 13 is the length of "virtual_line.". The clock errors are dealt with above because this
        // lookup would not find them.
        const LineKey* lk = findLineKey(key.substr(13));
        if (!lk) return SettingsError{"unknown option --" + rawKey};
        if (auto bad = applyLineKey(into.virtualLine, *lk, value))
            return SettingsError{"--" + rawKey + ": " + *bad};
        return std::nullopt;
    }
    const Field* f = findField(key);
    if (!f) return SettingsError{"unknown option --" + rawKey};
    if (f->kind == Kind::Text) {
        // Text from the file has passed this test in loadSettings, but an option comes in raw, and
        // the checks count on valid UTF-8.
        if (firstBadUtf8Line(value)) return SettingsError{"--" + rawKey + ": not valid UTF-8 text"};
        if (auto bad = checkText(*f, value, SettingContext{station}))
            return SettingsError{"--" + rawKey + ": " + *bad};
        into.*(f->text) = value;
        return std::nullopt;
    }
    long long v = 0;
    try {
        std::size_t used = 0;
        v = std::stoll(value, &used);
        // Refuses a number with something behind it, such as "60s", where std::stoll would be
        // content with 60.
        if (used != value.size()) throw std::invalid_argument(value);
    } catch (const std::exception&) {
        return SettingsError{"--" + rawKey + " must be an integer"};
    }
    // The check sees the value at full width; only then may store narrow it for an int member.
    if (auto bad = checkInteger(*f, v)) return SettingsError{"--" + rawKey + ": " + *bad};
    store(into, *f, v);
    return std::nullopt;
}

// Tells whether a value for this key meets a check before it is stored. The key must already have
// its normal form, lower case with underscores, as nothing is normalised here. An unknown key
// gives false.
bool settingIsChecked(const std::string& key) {
    // The [virtual_line] keys are checked by their own table.
    if (key == std::string("virtual_line.") + kClockErrors) return true;
    // Being found is enough, since the rows of that table have no optional check as a Field does.
    if (key.rfind("virtual_line.", 0) == 0) return findLineKey(key.substr(13)) != nullptr;
    const Field* f = findField(key);
    return f && (f->kind == Kind::Text ? f->textCheck != nullptr : f->integerCheck != nullptr);
}

}  // namespace gm::platform
