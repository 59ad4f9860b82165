/*
 * Runs a viewer for one virtual sign in place of the station program. ShowSign checks the folder
 * and loads the configuration, then Viewer loops: reload the sign's memory, stamp its folder,
 * write the status, and play or show dark until something ends that. Changes are found by
 * lookRound, which the host calls from its key polling, and it compares the sign with the stamp
 * and the shown values that the last reload and status left behind. Every way out goes through
 * quitProgram.
 */
#include "show_sign.h"

#include <cctype>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "comm/link.h"
#include "comm/sign_directory.h"
#include "config/config_file.h"
#include "config/config_record.h"
#include "console/console.h"
#include "console/program_state.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "sign/calendar.h"
#include "sign/virtual_line.h"
#include "sign_playback/virtual_sign_playback.h"
#include "sign_viewer/sign_viewer_texts.h"
#include "sign_viewer_host.h"
#include "simulator/sign_screen.h"
#include "virtual_sign_numbers.h"

namespace gm::app {

namespace {

namespace fs = std::filesystem;

// Compares names in upper case, so a file stored as mq900.cfg is found on a case-sensitive file
// system too. A folder that cannot be opened gives an empty iteration and so false.
bool holdsConfiguration(const fs::path& station) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(station, ec)) {
        std::string name = e.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "MQ900.CFG") return true;
    }
    return false;
}

// What of the sign's folder changes when the sign stores or clears something: the folders (a
// file put in place or removed) and the sign's own state file.
struct FolderStamp {
    std::array<fs::file_time_type, 5> times{};
    bool operator==(const FolderStamp&) const = default;
};

// A part that is missing gets the minimum time, so it compares equal as long as it stays missing
// and differs once it appears.
FolderStamp stampOf(const fs::path& folder) {
    FolderStamp s;
    const std::array<fs::path, 5> parts = {folder, folder / "messages", folder / "sequences",
                                           folder / "graphics", folder / "sign.txt"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::error_code ec;
        s.times[i] = fs::last_write_time(parts[i], ec);
        if (ec) s.times[i] = fs::file_time_type::min();
    }
    return s;
}

void writeAt(std::uint8_t row, std::uint8_t column, std::string_view text, std::uint8_t colour) {
    for (char ch : text) {
        if (column >= data::SIGN_VIEWER_COLUMNS) break;
        bios::setCursorPosition(row, column++);
        bios::writeCharAttr(static_cast<std::uint8_t>(ch), colour);
    }
}

// Cuts or pads the text to the full width, so that a shorter line wipes out the rest of a longer
// one written before.
void writeRow(std::uint8_t row, const std::string& text, std::uint8_t colour) {
    std::string line = text.substr(0, data::SIGN_VIEWER_COLUMNS);
    line.resize(data::SIGN_VIEWER_COLUMNS, ' ');
    writeAt(row, 0, line, colour);
}

// mm/dd/yy hh:mm, as the station shows dates and times.
std::string clockText(sign::SignSeconds t) {
    // For example, second 47100 of the day gives 47100 / 3600 = 13 and 47100 / 60 % 60 = 785 % 60
    // = 5, shown as 13:05.
    const sign::CivilDate d = sign::civilFromDays(sign::dayOfSeconds(t));
    const std::int64_t s = sign::secondOfDay(t);
    char text[20];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d", d.month, d.day, d.year % 100,
                  static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60));
    return text;
}

enum class Reach { Reached, NotInDirectory, NotCabled };

class Viewer {
  public:
    // The initialisers depend on the order in which the members are declared: playback_ uses name_
    // and host_, so both must come before it. A sign without a virtual name gets an empty folder
    // and number 0, and reach_ then records why, for the playing row.
    Viewer(int sign, const fs::path& signsFolder)
        : sign_(sign),
          name_(virtualSignOfStationNumber(sign)),
          playback_(config::configuration, name_ ? signsFolder / *name_ : fs::path(),
                    name_ ? numberOf(*name_) : 0, host_,
                    [] { return platform::Machine::current().stationSeconds(); }) {
        reach_ = name_                ? Reach::Reached
                 : comm::directLink() ? Reach::NotCabled
                                      : Reach::NotInDirectory;
        if (name_) folder_ = signsFolder / *name_;
    }

    [[noreturn]] void run() {
        simulator::SignRenderer& r = playback_.player().renderer;
        simulator::setUpSignScreen(r);
        writeRow(data::SIGN_VIEWER_LEGEND_ROW, std::string(data::SIGN_VIEWER_LEGEND),
                 data::SIGN_VIEWER_LEGEND_COLOUR);
        // From here on the host's tick calls lookRound while keys are polled; a true answer
        // reaches the player as an Esc key.
        host_.follow(r.pacing, [this] { return lookRound(); });
        for (;;) {
            playback_.reload();
            // Taken anew on each pass; with an old stamp lookRound would report the same change
            // again and stop each round at once.
            stamp_ = stampOf(folder_);
            const sign_playback::SignShowing& now = playback_.showing();
            showStatus(now);
            if (now.lit()) {
                playLit();
            } else {
                showDark();
            }
        }
    }

  private:
    // "direct-2" has a prefix of 7 characters, so substr(7) leaves "2" and the result is 2; other
    // names are looked up as dialled signs.
    static int numberOf(const std::string& name) {
        if (name.rfind("direct-", 0) == 0) return std::stoi(name.substr(7));
        return stationNumberOfDialledSign(name);
    }

    // Rounds of the running sequence until something changes or a key ends the viewer.
    void playLit() {
        for (;;) {
            std::optional<message::PlaybackExit> exit =
                playback_.playRound([this](const sign_playback::SignShowing& s) { showStatus(s); });
            // A value means that the round was broken off, by a key or by lookRound. endIfAsked
            // does not return for Esc or F10; otherwise run() reloads the sign and starts over.
            if (exit) {
                endIfAsked();
                return;
            }
            const sign_playback::SignShowing& now = playback_.showing();
            if (!now.lit() || now.sequence != shownSequence_) return;
        }
    }

    // A dark sign until its memory or what runs changes, or a key ends the viewer.
    void showDark() {
        simulator::SignRenderer& r = playback_.player().renderer;
        simulator::resetSimSign(r);
        simulator::renderAllLines(r, simulator::LineSource::LINE_BUFFERS);
        simulator::showFrameNow(r);
        // The empty body is deliberate: peekKey itself does the work, running the tick and the
        // look round, and yields a key once one ends the viewer or a change is due.
        while (!host_.peekKey()) {
        }
        // takeKey must follow peekKey, to remove the key or clear the host's stop flag. Ctrl-C is
        // tested here because the host does not set ended() for it.
        if (console::charOf(host_.takeKey()) == console::Char::CtrlC) quitProgram();
        endIfAsked();
    }

    void endIfAsked() {
        if (host_.ended()) quitProgram();
    }

    // Every half second: the memory on disk, the minute of the sign's clock, a change due.
    bool lookRound() {
        // The tests that need a reload or another picture come first and stop the playing. A new
        // minute alone, such as the clock going from 119 to 120 seconds, rewrites the status and
        // lets the picture run on.
        if (!(stampOf(folder_) == stamp_)) return true;
        const sign_playback::SignShowing& now = playback_.showing();
        if (now.running.nextChange && now.clock >= *now.running.nextChange) return true;
        if (now.sequence != shownSequence_ || now.lit() != shownLit_) return true;
        if (now.clock / 60 != shownMinute_) showStatus(now);
        return false;
    }

    // Remembers what it has put on the screen, since lookRound and playLit compare against these
    // fields to detect a change. A sign out of reach gets its number without clock or state.
    void showStatus(const sign_playback::SignShowing& s) {
        shownMinute_ = s.clock / 60;
        shownSequence_ = s.sequence;
        shownLit_ = s.lit();
        std::string status = std::string(data::SIGN_VIEWER_SIGN_LABEL) + std::to_string(sign_);
        if (reach_ == Reach::Reached) {
            status += "  " + clockText(s.clock) + "  ";
            status += s.lit() ? data::SIGN_VIEWER_LIT : data::SIGN_VIEWER_DARK;
            if (s.running.immediate) status += " " + std::string(data::SIGN_VIEWER_IMMEDIATE);
        }
        writeRow(data::SIGN_VIEWER_STATUS_ROW, status, data::SIGN_VIEWER_STATUS_COLOUR);
        writeRow(data::SIGN_VIEWER_PLAYING_ROW, playingText(s), data::SIGN_VIEWER_PLAYING_COLOUR);
    }

    std::string playingText(const sign_playback::SignShowing& s) const {
        switch (reach_) {
            case Reach::NotInDirectory: return std::string(data::SIGN_VIEWER_NOT_IN_DIRECTORY);
            case Reach::NotCabled: return std::string(data::SIGN_VIEWER_NOT_CABLED);
            case Reach::Reached: break;
        }
        // The order matters: the most basic lack is named first, and the later lines can count on
        // a sequence name being there.
        if (s.holdsNothing) return std::string(data::SIGN_VIEWER_NOTHING_HELD);
        if (s.sequence.empty()) return std::string(data::SIGN_VIEWER_NO_SEQUENCE);
        if (s.running.state == sign::SignState::On && s.playlist.empty())
            return s.sequence + "  " + std::string(data::SIGN_VIEWER_NO_MESSAGES);
        return s.sequence + (s.message.empty() ? "" : "  " + s.message);
    }

    int sign_;
    std::optional<std::string> name_;
    SignViewerHost host_;
    sign_playback::VirtualSignPlayback playback_;
    Reach reach_ = Reach::Reached;
    fs::path folder_;
    FolderStamp stamp_;
    std::int64_t shownMinute_ = -1;
    std::string shownSequence_;
    bool shownLit_ = false;
};

}  // namespace

std::unique_ptr<ShowSign> ShowSign::fromOptions(const HostOptions& options, const fs::path& station,
                                                const platform::HostSettings& settings) {
    auto show = std::make_unique<ShowSign>(
        options.showSign, sign::virtualLineSettings(settings, station).signsFolder);
    // An ordinary run (sign 0) passes without the configuration check; program() then returns an
    // empty program.
    if (!show->wanted() || holdsConfiguration(station)) return show;
    std::cerr << "glowmarquee: --show-sign needs the station's configuration (MQ900.CFG) in "
              << station.string() << ": start the station once and save its configuration\n";
    return nullptr;
}

StationProgram ShowSign::program() {
    if (!wanted()) return {};
    // The program keeps a pointer to this object, which must live until it has run.
    return [this](std::string_view) { run(); };
}

void ShowSign::run() {
    // Ctrl-C and the end of a key script end the viewer through the station's quit path.
    savedCtrlCVector = pc::setBreakVector(&quitProgram);
    ctrlCHandlerInstalled = true;
    // The configuration and, for a link that is not direct, the sign directory are loaded before
    // the Viewer is made, because its constructor looks up the sign and hands the configuration to
    // the playback.
    config::readConfigFile(config::configuration);
    if (!comm::directLink()) comm::loadSignDirectoryFile();
    Viewer viewer(sign_, signsFolder_);
    viewer.run();
}

}  // namespace gm::app
