// The security code: the start-up lock with its three attempts, the master code, the
// maintenance screen, and what reaches the screen and the disk.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/security_code.h"
#include "config/tick_service.h"
#include "console/program_state.h"
#include "host/code_hash.h"
#include "platform/pc.h"
#include "test_support/file_text.h"
#include "test_support/virtual_station.h"
#include "texts/security_texts.h"

namespace gm::config {
namespace {

namespace fs = std::filesystem;
using test::VirtualStation;

// Runs the start-up lock and the maintenance screen on a VirtualStation fed with scripted keys,
// then judges them by exit status, bells, printed text and what is left of PSWD.GMQ. check() and
// maintain() each build a new station, run it and copy the results out for the caller to compare.
// The master code hash is held outside the station, so check() sets it before the run and clears
// it afterwards. The last test leaves the virtual station aside and runs the built program through
// a shell pipe.
const std::string kPrompt(data::SECURITY_PROMPT);
const std::string kInvalid(data::SECURITY_INVALID);
const std::string kTermination(data::SECURITY_TERMINATION);

std::string hashOf(std::string_view code) {
    return *platform::hashCode(code);
}

// The program as start-up has it when the lock is checked: fresh state, the tick service in.
void startLockedStation() {
    resetProgramState();
    installTickService();
    checkSecurityCode();
}

struct Outcome {
    int status;
    std::string transcript;
    std::size_t bells;
    double seconds;  // program time the check took
};

// The start-up check on a station whose \PSWD.GMQ holds `file` (none when nullopt), with the
// master code hash `master`, the operator typing `keys`.
Outcome check(std::optional<std::string> file, const std::string& keys, std::string master = "") {
    VirtualStation s(keys);
    // An empty string still writes a file, of zero bytes. That is a lock which asks and opens to
    // Enter alone, whereas no file means no prompt.
    if (file) s.writeFile("PSWD.GMQ", *file);
    setMasterCodeHash(std::move(master));
    Outcome o{};
    o.status = s.run([] { startLockedStation(); });
    // Cleared for the tests that call startLockedStation() directly and do not set a master hash
    // of their own.
    setMasterCodeHash("");
    o.transcript = s.transcript();
    o.bells = s.bells();
    // The clock's reading is taken as it is, with no start time subtracted, so it is elapsed time
    // only while a station's clock starts at zero.
    o.seconds = std::chrono::duration<double>(s.machine().clock().now()).count();
    return o;
}

constexpr int kAdmitted = 0;
constexpr int kRefused = ExitStatus::kSecurityRefusal;

// Every row is a separate station. Bells count wrong codes and refused keys alike, so a row's
// figure is the sum of both.
TEST(SecurityCheck, TheLockOpensOnlyToTheStoredOrTheMasterCode) {
    const std::string secretHash = hashOf("secret"), masterHash = hashOf("MASTER123");
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* keys;
        std::string master;
        int status;
        std::size_t bells;
    };
    // In the 14th-character row the N is dropped with one beep and the 13 characters before it
    // still match. In "three wrong" the last Enter has nothing typed and still counts as an
    // attempt, hence 3 bells. The 9-character row types exactly the code behind the master hash
    // and is refused all the same, because that code has only 8 characters.
    const Case cases[] = {
        {"no file: no prompt", std::nullopt, "", "", kAdmitted, 0},
        {"empty plain file: Enter opens", std::string(), "Enter", "", kAdmitted, 0},
        {"plain code", std::string("open sesame"), "\"open sesame\" Enter", "", kAdmitted, 0},
        {"plain code, other case", std::string("Sesame"), "\"sesame\" Enter Esc", "", kRefused, 1},
        {"a 14th character beeps", std::string("ABCDEFGHIJKLM"), "\"ABCDEFGHIJKLMN\" Enter", "",
         kAdmitted, 1},
        {"hashed code", secretHash, "\"secret\" Enter", "", kAdmitted, 0},
        {"two wrong and a right", secretHash, "\"wrong\" Enter \"Secret\" Enter \"secret\" Enter",
         "", kAdmitted, 2},
        {"three wrong", secretHash, "\"a\" Enter \"b\" Enter Enter", "", kRefused, 3},
        {"Esc ends it", secretHash, "\"sec\" Esc", "", kRefused, 0},
        {"backspace takes a character back", secretHash, "\"secrex\" Backspace \"t\" Enter", "",
         kAdmitted, 0},
        {"backspace on nothing beeps", secretHash, "Backspace \"secret\" Enter", "", kAdmitted, 1},
        {"control characters beep", secretHash, "Ctrl-A \"secret\" Tab Enter", "", kAdmitted, 2},
        {"master code opens a hashed lock", secretHash, "\"MASTER123\" Enter", masterHash,
         kAdmitted, 0},
        {"master code opens a plain lock", std::string("x"), "\"MASTER123\" Enter", masterHash,
         kAdmitted, 0},
        {"no master code set", secretHash, "\"MASTER123\" Enter Esc", "", kRefused, 1},
        {"master code is 9 characters", secretHash, "\"MASTER12\" Enter Esc", hashOf("MASTER12"),
         kRefused, 1},
        {"Ctrl-P at start-up only beeps", secretHash, "Ctrl-P \"secret\" Enter", "", kAdmitted, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = check(c.file, c.keys, c.master);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.bells, c.bells);
        if (!c.file) {
            EXPECT_EQ(o.transcript, "");
        }
        // Esc and the third wrong code must both finish on the termination text.
        if (c.status == kRefused) {
            EXPECT_TRUE(o.transcript.ends_with(kTermination)) << o.transcript;
        } else if (c.file) {
            EXPECT_TRUE(o.transcript.ends_with("\r\n")) << o.transcript;
            EXPECT_EQ(o.transcript.find(kTermination), std::string::npos);
        }
    }
}

TEST(SecurityCheck, WrongCodesAreAnsweredTwiceThenTerminateAfterAPauseEach) {
    Outcome o = check(hashOf("secret"), "\"a\" Enter \"b\" Enter \"c\" Enter");
    EXPECT_EQ(o.status, kRefused);
    // Comparing the whole transcript fixes the order too: star, bell, then the answer. The third
    // failure gets the termination text in place of the invalid-code text, with no further prompt.
    EXPECT_EQ(o.transcript, kPrompt + "*\a" + kInvalid + kPrompt + "*\a" + kInvalid + kPrompt +
                                "*\a" + kTermination);
    // Ticks divided by the PC timer's 18.2065 per second give seconds. It is a lower bound, so
    // time spent elsewhere in the check does no harm.
    EXPECT_GE(o.seconds,
              2 * kTicksPerSecond / 18.2065);  // the program's second after the first two
}

TEST(SecurityCheck, NoByteOfTheCodeReachesTheScreen) {
    Outcome o = check(hashOf("tOpS3cr#t"), "\"tOpS3cr#t\" Enter");
    EXPECT_EQ(o.status, kAdmitted);
    // Nine characters typed, nine stars. Equality with the full transcript fails on a single
    // echoed character, wherever it appears.
    EXPECT_EQ(o.transcript, kPrompt + "*********\r\n");
}

// The same key on an empty entry removes the file in the maintenance screen, so the entry is left
// empty here to show that the lock does not share that behaviour.
TEST(SecurityCheck, ACtrlPAtStartUpLeavesTheFile) {
    VirtualStation s("Ctrl-P Esc");
    s.writeFile("PSWD.GMQ", "plain");
    EXPECT_EQ(s.run([] { startLockedStation(); }), kRefused);
    EXPECT_EQ(gm::test::fileText(s.folder() / "PSWD.GMQ"), "plain");
}

// An unreadable file must not pass for an absent one, which would let the operator in without a
// prompt.
TEST(SecurityCheck, AFileThatCannotBeReadKeepsTheLockClosedAndSaysWhyAtExit) {
    // Neither case relies on permission bits, so reading fails for root as well. The link's target
    // is its own bare file name, which resolves within the same folder back to the link.
    const struct {
        const char* name;
        void (*make)(const fs::path& file);
        const char* why;
    } cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "Is a directory"},
        {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualStation s("\"anything\" Enter");
        c.make(s.folder() / "PSWD.GMQ");
        EXPECT_EQ(s.run([] { startLockedStation(); }), kRefused);
        // There is no prompt and no star for the scripted keys: the lock refuses before it asks
        // for a code.
        EXPECT_EQ(s.transcript(), std::string(data::SECURITY_UNREADABLE) + kTermination);
        ASSERT_EQ(s.machine().exitNotes().size(), 1u);
        EXPECT_EQ(s.machine().exitNotes()[0],
                  "the security code file cannot be read: " + (s.folder() / "PSWD.GMQ").string() +
                      ": " + c.why);
    }
}

TEST(SecurityCheck, APlainFormFileReadAtStartIsLeftToItsOwnerOnly) {
    VirtualStation s("\"plain\" Enter");
    s.writeFile("PSWD.GMQ", "plain");
    ::chmod((s.folder() / "PSWD.GMQ").c_str(), 0644);
    EXPECT_EQ(s.run([] { startLockedStation(); }), kAdmitted);
    struct stat st {};
    ASSERT_EQ(::stat((s.folder() / "PSWD.GMQ").c_str(), &st), 0);
    // The mask drops the file-type bits of st_mode. From 0644 the group's and others' read bits
    // must go, and the owner's write bit with them.
    EXPECT_EQ(st.st_mode & 0777, 0400u);
}

// What the maintenance screen left behind. With no file on disk, `file` stays nullopt and the mode
// and attributes stay 0.
struct Maintained {
    std::optional<std::string> file;  // nullopt: no file
    unsigned hostMode = 0;
    std::uint8_t attributes = 0;
    std::size_t bells = 0;
    std::string transcript;
};

Maintained maintain(std::optional<std::string> file, const std::string& keys) {
    VirtualStation s(keys);
    if (file) {
        s.writeFile("PSWD.GMQ", *file);
        // Replaces the whole mode with 0400, so the screen has to overwrite or remove a file that
        // is not writable even by its owner.
        fs::permissions(s.folder() / "PSWD.GMQ", fs::perms::owner_read);  // read-only, as kept
    }
    Maintained m;
    s.run([&] {
        securityMaintenance();
        // Read through the DOS layer while the program still runs; the hidden attribute has no
        // counterpart in the host's mode bits read below.
        if (auto a = dos::attributes(data::SECURITY_FILE)) m.attributes = *a;
    });
    fs::path host = s.folder() / "PSWD.GMQ";
    if (fs::exists(host)) {
        m.file = gm::test::fileText(host);
        struct stat st {};
        stat(host.c_str(), &st);
        m.hostMode = st.st_mode & 0777;
    }
    m.bells = s.bells();
    m.transcript = s.transcript();
    return m;
}

TEST(SecurityMaintenance, ANewCodeIsWrittenHashedHiddenReadOnlyAndTheOwnersOnly) {
    for (std::optional<std::string> before :
         {std::optional<std::string>(), std::optional<std::string>("old")}) {
        SCOPED_TRACE(before ? "over a plain-form file" : "no file before");
        Maintained m = maintain(before, "\"N3w code\" Enter");
        ASSERT_TRUE(m.file);
        EXPECT_TRUE(platform::isCodeHash(*m.file)) << *m.file;
        // A file of up to kSecurityCodeMax bytes is taken as the code itself, so a hash must be
        // longer to be read as one.
        EXPECT_GT(m.file->size(), kSecurityCodeMax);
        EXPECT_TRUE(platform::codeMatchesHash("N3w code", *m.file));
        EXPECT_FALSE(platform::codeMatchesHash("n3w code", *m.file));
        EXPECT_EQ(m.hostMode, 0400u);
        EXPECT_EQ(m.attributes & (platform::FileAttr::kHidden | platform::FileAttr::kReadOnly),
                  platform::FileAttr::kHidden | platform::FileAttr::kReadOnly);
        EXPECT_EQ(m.transcript.find("N3w"), std::string::npos);
        // The next start-up opens to it.
        EXPECT_EQ(check(*m.file, "\"N3w code\" Enter").status, kAdmitted);
    }
}

TEST(SecurityMaintenance, EscOrEnterAloneChangeNothingAndCtrlPRemovesOnlyOnAnEmptyEntry) {
    struct Case {
        const char* keys;
        bool kept;
        std::size_t bells;
    };
    // Enter alone must not store an empty code, although an empty file is a valid lock. In the
    // last row the "a" makes the entry non-empty, so Ctrl-P only beeps and the file stays.
    const Case cases[] = {
        {"\"typed\" Esc", true, 0},    {"Enter", true, 0}, {"Esc", true, 0}, {"Ctrl-P", false, 0},
        {"\"a\" Ctrl-P Esc", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Maintained m = maintain(std::string("plain"), c.keys);
        EXPECT_EQ(m.file.has_value(), c.kept);
        if (c.kept) {
            EXPECT_EQ(*m.file, "plain");
        }
        EXPECT_EQ(m.bells, c.bells);
    }
}

TEST(SecurityMaintenance, TheScreenShowsTheTitleAndThePrompt) {
    // With neither Enter nor Esc in the script, nothing is printed after the two stars.
    VirtualStation s("\"ab\"");
    s.run([&] { securityMaintenance(); });
    // The script ran out at the prompt; the transcript holds what was printed.
    EXPECT_EQ(s.transcript(), std::string(data::SECURITY_MAINTENANCE_TITLE) +
                                  std::string(data::SECURITY_NEW_CODE_PROMPT) + "**");
}

TEST(HashCodeOption, PrintsAHashOfANineCharacterCodeAndRefusesOthers) {
    // `input`: printf's format, so "\\r" is a carriage return.
    auto run = [](const std::string& input, std::string& out) {
        // The input sits inside single quotes and is printf's format, so a quote or a percent sign
        // in it would not arrive unchanged. Error output is discarded, leaving only standard
        // output in `out`.
        std::string command = "printf '" + input + "\\n' | '" + GM_BINARY_DIR +
                              "/app/glowmarquee' --hash-code 2>/dev/null";
        FILE* p = popen(command.c_str(), "r");
        char buf[256];
        // Callers reuse `out`, so without this a refused run would still show the previous hash.
        out.clear();
        while (fgets(buf, sizeof buf, p)) out += buf;
        int raw = pclose(p);
        // A pipeline's status is that of its last command, here the program and not printf. Death
        // by a signal gives -1, which cannot be mistaken for the 0 or 2 expected below.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    std::string out;
    ASSERT_EQ(run("MASTER123", out), 0);
    ASSERT_TRUE(out.ends_with("\n"));
    // The newline is not part of the hash string and would spoil the checks that follow.
    out.pop_back();
    EXPECT_TRUE(platform::isCodeHash(out)) << out;
    EXPECT_TRUE(platform::codeMatchesHash("MASTER123", out));
    EXPECT_EQ(out.find("MASTER123"), std::string::npos);
    EXPECT_EQ(run("SHORT", out), 2);
    EXPECT_EQ(out, "");
    // A line ended as on DOS and Windows.
    ASSERT_EQ(run("MASTER123\\r", out), 0);
    out.pop_back();
    EXPECT_TRUE(platform::codeMatchesHash("MASTER123", out));
    // With the carriage return this is nine bytes, but only eight belong to the code. Refusal
    // shows that the return is dropped before the length is judged.
    EXPECT_EQ(run("MASTER12\\r", out), 2);
}

}  // namespace
}  // namespace gm::config
