/*
 * Does one job on message texts with no one at the screen: writes stored messages out as text,
 * composes one from text, or plays one for review. fromOptions checks the request and reads the
 * text before a machine exists; machineOptions, frontEnd and program then shape the run. The job
 * itself executes as the station program in run, which leaves its result in status_, and
 * exitStatus merges that with the program's own status afterwards. The front-end and the run share
 * startedUp_, which decides how key waits are answered.
 */
#include "message_text_run.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "console/console.h"
#include "console/program_state.h"
#include "frame/startup.h"
#include "locked_station.h"
#include "message/compose.h"
#include "message/editor_preview.h"
#include "message/markup.h"
#include "message/message_editor.h"
#include "message/message_file.h"
#include "message/message_save.h"
#include "output_files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "station_settings.h"
#include "store/record_files.h"

namespace gm::app {

namespace {

namespace fs = std::filesystem;

// No one is at the screen: start-up's key waits get Enter. In a review of a set time, Esc comes
// once that much program time has passed since the review began.
class TextRunFrontEnd final : public platform::FrontEnd {
  public:
    // `startedUp` is kept by reference to see run() change it, so the MessageTextRun must outlive
    // this front-end.
    TextRunFrontEnd(const bool& startedUp, std::optional<double> seconds)
        : startedUp_(startedUp), seconds_(seconds) {}
    void keyWanted(platform::Machine& m) override {
        if (!startedUp_) {
            if (auto enter = platform::keyByName("Enter")) m.keyboard().push(*enter);
            return;
        }
        // With no set time no key is pushed here; review() then installs the play-once preview.
        if (!seconds_) return;
        // The time starts at the first key wait after start-up, not at construction, so start-up
        // does not use up any of it.
        if (!end_)
            end_ = m.clock().now() + std::chrono::duration_cast<platform::Nanos>(
                                         std::chrono::duration<double>(*seconds_));
        // escaped_ limits this to a single Esc, however many key waits follow the end time.
        if (m.clock().now() >= *end_ && !escaped_) {
            escaped_ = true;
            if (auto esc = platform::keyByName("Esc")) m.keyboard().push(*esc);
        }
    }
    // Empty until the first key wait after start-up has fixed the end time.
    std::optional<platform::Nanos> deadline() const override { return end_; }

  private:
    const bool& startedUp_;
    std::optional<double> seconds_;
    std::optional<platform::Nanos> end_;
    bool escaped_ = false;
};

std::string upperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::optional<std::string> readAll(std::istream& in) {
    std::ostringstream text;
    // An empty input sets failbit on `text`, not on `in`, so it comes back as an empty string and
    // not as a failure.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The message files of .\MESSAGE, by name, as the directory search finds them.
std::vector<std::string> messageNames() {
    std::vector<std::string> names;
    // Without the folder the list is empty, and an export of all then reports 0 messages.
    if (dos::changeDirectory(store::MESSAGE_DIRECTORY) != dos::DosError::None) return names;
    for (auto found = dos::findFirst("*.MSG", 0); found; found = dos::findNext()) {
        std::string_view file = found->name;
        // Cuts at the first dot, so HELLO.MSG gives HELLO; a name that starts with a dot would
        // give an empty name and is left out.
        if (file.find('.') != 0) names.emplace_back(file.substr(0, file.find('.')));
    }
    // Undoes the change into the message folder, so that later DOS paths start from the same
    // directory as before.
    dos::changeDirectory("..");
    return names;
}

// The message's text form, or the reason there is none.
std::optional<std::string> messageText(const std::string& name, std::string& why) {
    message::MessageBuffer buffer;
    const message::RecordRead read =
        message::readMessageFile(message::messageFilePath(name), buffer);
    switch (read.status) {
        case message::ReadStatus::Read: return message::writeMarkup(buffer);
        case message::ReadStatus::DosFailed:
            why = "no message " + name + " (MESSAGE\\" + name + ".MSG)";
            return std::nullopt;
        case message::ReadStatus::NoEndCode:
            why = "MESSAGE\\" + name + ".MSG is not a message: no end code in its first 480 bytes";
            return std::nullopt;
    }
    return std::nullopt;
}

bool writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test, because a full disk may show only when the buffer is written out.
    return static_cast<bool>(out.flush());
}

std::string stationTimeNow(std::int64_t clockOffsetSeconds) {
    const std::time_t host = std::time(nullptr);
    std::tm local{};
    localtime_r(&host, &local);
    // Adds the zone and the station's offset by hand, so gmtime_r must split the sum; localtime_r
    // would add the zone twice. Host 12:00:00 UTC with a zone of +3600 and an offset of -60 gives
    // 12:59:00.
    const std::time_t station = host + local.tm_gmtoff + clockOffsetSeconds;
    std::tm tm{};
    gmtime_r(&station, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

}  // namespace

MessageTextRun::MessageTextRun(const HostOptions& options, fs::path station)
    : station_(std::move(station)) {
    if (options.exportMessage) {
        kind_ = Kind::Export;
        // Only lower-case "all" means all messages; "ALL" is taken as the name of one message.
        name_ = *options.exportMessage == "all" ? "all" : upperCase(*options.exportMessage);
        output_ = options.output;
    } else if (options.compose) {
        kind_ = Kind::Compose;
        name_ = upperCase(*options.compose);
        dryRun_ = options.dryRun;
    } else if (options.review) {
        kind_ = Kind::Review;
        name_ = upperCase(*options.review);
        reviewSeconds_ = options.reviewSeconds;
    }
}

// Returns a run even when no message option was given; a null pointer means refused, with the
// reason already printed.
std::unique_ptr<MessageTextRun> MessageTextRun::fromOptions(const HostOptions& options,
                                                            const fs::path& station) {
    auto run = std::make_unique<MessageTextRun>(options, station);
    if (!run->wanted()) return run;
    if (run->name_ != "all" && !message::isValidMessageName(run->name_)) {
        std::cerr << "glowmarquee: " << run->name_
                  << " is not a message name: 1 to 8 letters, digits or _\n";
        return nullptr;
    }
    // Export returns before the configuration check, since it only decodes files and skips
    // start-up.
    if (run->kind_ == Kind::Export) {
        if (run->name_ == "all" && !run->output_) {
            std::cerr << "glowmarquee: --export-message=all needs --output=DIR\n";
            return nullptr;
        }
        // Only a single output file is tested here; for "all" the output is a folder, which
        // exportMessages makes.
        if (run->output_ && run->name_ != "all")
            if (auto why = whyCannotWrite(*run->output_)) {
                std::cerr << "glowmarquee: cannot write " << run->output_->string() << ": " << *why
                          << "\n";
                return nullptr;
            }
        return run;
    }
    if (!hasConfigurationFile(station)) {
        std::cerr << "glowmarquee: --" << (run->kind_ == Kind::Compose ? "compose" : "review")
                  << " needs the station's configuration (MQ900.CFG) in " << station.string()
                  << ": the sign's lines and model decide what a message may hold\n";
        return nullptr;
    }
    if (run->kind_ == Kind::Compose) {
        if (options.text) {
            run->text_ = *options.text;
            run->textSource_ = "--text";
        } else {
            std::optional<std::string> text;
            // Without --text this relies on textFile being set. "-" reads standard input.
            if (*options.textFile == "-") {
                text = readAll(std::cin);
                run->textSource_ = "<stdin>";
            } else {
                std::ifstream in(*options.textFile, std::ios::binary);
                // A file that does not open leaves `text` empty and so meets the same refusal as a
                // failed read.
                if (in) text = readAll(in);
                run->textSource_ = options.textFile->string();
            }
            if (!text) {
                std::cerr << "glowmarquee: cannot read " << run->textSource_ << "\n";
                return nullptr;
            }
            run->text_ = std::move(*text);
        }
    }
    return run;
}

HostOptions MessageTextRun::machineOptions(const HostOptions& options,
                                           std::int64_t clockOffsetSeconds) const {
    HostOptions o = options;
    if (kind_ == Kind::Review) {
        o.clock = "virtual";
        // A given --start is kept; otherwise the virtual clock begins at the station's present
        // time, offset included.
        if (!o.start) o.start = stationTimeNow(clockOffsetSeconds);
    }
    return o;
}

std::optional<ChosenFrontEnd> MessageTextRun::frontEnd() {
    return ChosenFrontEnd{std::make_unique<TextRunFrontEnd>(startedUp_, reviewSeconds_), "text",
                          nullptr};
}

StationProgram MessageTextRun::program() {
    if (!wanted()) return {};
    // The program holds `this`, so the run must stay alive until the station program has ended.
    return [this](std::string_view tail) { run(tail); };
}

void MessageTextRun::run(std::string_view commandTail) {
    if (kind_ == Kind::Export) {
        // Reading files needs nothing of start-up; nothing is loaded, nothing is written there.
        startedUp_ = true;
        status_ = exportMessages();
        // Must not return, or start-up would follow. The exit code is 0 even after a failed
        // export, because the result travels in status_.
        restoreVectorsAndExit(0);
    }
    frame::runStartUpWithoutLink(commandTail);
    // Set only after start-up's key waits are over; from here Enter is no longer pushed, so it
    // cannot interfere with a review.
    startedUp_ = true;
    status_ = kind_ == Kind::Compose ? compose() : review();
    quitProgram();
}

int MessageTextRun::exportMessages() {
    std::string why;
    if (name_ != "all") {
        std::optional<std::string> text = messageText(name_, why);
        if (!text) {
            std::cerr << "glowmarquee: " << why << "\n";
            return kExitRefused;
        }
        if (!output_) {
            // Standard output carries nothing but the message text; reasons go to stderr, so the
            // output can be redirected.
            std::cout << *text << std::flush;
            return 0;
        }
        if (writeFile(*output_, *text)) return 0;
        std::cerr << "glowmarquee: cannot write " << output_->string() << "\n";
        return kExitRefused;
    }
    std::error_code ec;
    fs::create_directories(*output_, ec);
    // This test decides, not the error code above: a folder that was already there is as good as a
    // new one.
    if (!fs::is_directory(*output_, ec)) {
        std::cerr << "glowmarquee: cannot make the folder " << output_->string() << "\n";
        return kExitRefused;
    }
    int status = 0, written = 0;
    for (const std::string& name : messageNames()) {
        std::optional<std::string> text = messageText(name, why);
        const fs::path file = *output_ / (name + ".txt");
        if (!text || !writeFile(file, *text)) {
            std::cerr << "glowmarquee: " << (text ? "cannot write " + file.string() : why) << "\n";
            // One bad message does not stop the others; the status remembers the failure to the
            // end.
            status = kExitRefused;
        } else {
            ++written;
        }
    }
    // What was done, as --compose says it: an empty station writes nothing, and says so.
    std::cerr << "glowmarquee: " << written << (written == 1 ? " message" : " messages")
              << " written into " << output_->string() << "\n";
    return status;
}

int MessageTextRun::compose() {
    const message::ComposeOutcome out = message::composeMessage(name_, text_, dryRun_);
    if (out.refusal) {
        std::cerr << "glowmarquee: ";
        // A refusal with a place reads like a compiler message, as in --text:1:5: followed by the
        // reason; one without a place has the reason alone.
        if (out.refusal->place)
            std::cerr << textSource_ << ":" << out.refusal->place->line << ":"
                      << out.refusal->place->column << ": ";
        std::cerr << out.refusal->reason << "\nglowmarquee: MESSAGE\\" << name_
                  << ".MSG not written\n";
        return kExitRefused;
    }
    std::cerr << "glowmarquee: " << name_ << ": " << out.record.size() << " bytes"
              << (dryRun_        ? " would be written"
                  : out.replaced ? " written over the old message"
                                 : " written")
              << "\n";
    return 0;
}

int MessageTextRun::review() {
    store::DirectoryEntry* entry = message::findMessageEntry(name_);
    if (!entry) {
        std::cerr << "glowmarquee: no message " << name_ << " in the station\n";
        return kExitRefused;
    }
    // Takes the player out of the shared preview before that is replaced, since both the new
    // preview and the restored one are built on it.
    message::SignPlayer& sign = *message::editorPreview.sign;
    // With a set time the current preview stays, and the front-end's Esc marks the end.
    if (!reviewSeconds_) message::editorPreview = message::playOnceEditorPreview(sign);
    message::reviewMessage(*entry);
    message::editorPreview = message::defaultEditorPreview(sign);
    return 0;
}

int MessageTextRun::exitStatus(int programStatus) const {
    if (!wanted()) return programStatus;
    noteLockedStation(programStatus, kind_ == Kind::Compose ? "nothing written" : "");
    // The program's own failure comes first, as status_ may never have been set when start-up
    // stopped. A program status of 0 with a refused text gives kExitRefused.
    return programStatus != 0 ? programStatus : status_;
}

}  // namespace gm::app
