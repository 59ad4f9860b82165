#pragma once
// Messages as text from the command line, without a screen:
//   --export-message=NAME|all [--output=FILE|DIR]  a message (every message) in the markup;
//   --compose=NAME --text=... | --text-file=FILE|- [--dry-run]  a message written from its text
//     with the editor's entry rules and save, or refused with the line, column and reason;
//   --review=NAME --record=FILE.gif [--review-seconds=S]  the message played in review on the
//     virtual clock, once or for S seconds, into the recording.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend_choice.h"
#include "host_options.h"
#include "station_run.h"

namespace gm::app {

// Exit status of a refused compose, and of an export or review that found no message.
inline constexpr int kExitRefused = 1;

class MessageTextRun {
  public:
    MessageTextRun(const HostOptions& options, std::filesystem::path station);
    MessageTextRun(const MessageTextRun&) = delete;
    MessageTextRun& operator=(const MessageTextRun&) = delete;

    // The run the options ask for; null (the reason printed) when it cannot run: an unreadable
    // --text-file, a compose or review in a folder without MQ900.CFG.
    static std::unique_ptr<MessageTextRun> fromOptions(const HostOptions& options,
                                                       const std::filesystem::path& station);
    bool wanted() const { return kind_ != Kind::None; }

    // Options for the machine: a review runs on the virtual clock from the station's time now.
    HostOptions machineOptions(const HostOptions& options, std::int64_t clockOffsetSeconds) const;
    // Answers start-up's key waits with Enter; in a timed review, Esc when the time is over.
    std::optional<ChosenFrontEnd> frontEnd();
    StationProgram program();
    // The run's own status once the program ended normally; otherwise the program's.
    int exitStatus(int programStatus) const;

  private:
    enum class Kind { None, Export, Compose, Review };
    [[noreturn]] void run(std::string_view commandTail);
    int exportMessages();
    int compose();
    int review();

    Kind kind_ = Kind::None;
    std::filesystem::path station_;
    std::string name_;  // upper case, or "all"
    std::optional<std::filesystem::path> output_;
    std::string text_, textSource_;
    bool dryRun_ = false;
    std::optional<double> reviewSeconds_;
    bool startedUp_ = false;
    int status_ = 0;
};

}  // namespace gm::app
