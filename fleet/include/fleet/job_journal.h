#pragma once
// What an agent keeps in its folder so that a job is done once, across redelivery and restarts
// (FOLDER is the agent's station folder's "fleet" folder):
//   pending/NNNNNNNNNNNNNNNN.job  a job taken and not yet finished, in arrival order
//   done/ID.json                  a finished job's result, given again for a redelivered id
//   outbox/ID.json                a result the broker has not yet acknowledged
// Every file is written to a temporary name, synced and renamed, so a kill leaves the old state
// or the new one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gm::fleet {

struct PendingJob {
    std::uint64_t order = 0;  // arrival order
    int sign = 0;             // the topic's sign
    std::string id;
    std::string payload;  // the job's JSON text as it came
};

class JobJournal {
  public:
    explicit JobJournal(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Makes the folders; "" or why not.
    std::string open();
    std::vector<PendingJob> pending() const;
    bool isPending(const std::string& id) const;
    // Records a taken job; false when it cannot be kept (the job is then not taken).
    bool addPending(PendingJob& job);
    void removePending(const PendingJob& job);

    std::optional<std::string> doneResult(const std::string& id) const;
    // The result of a finished job: done and waiting in the outbox.
    bool recordDone(const std::string& id, const std::string& result);
    // Results not yet acknowledged by the broker: (id, result text).
    std::vector<std::pair<std::string, std::string>> outbox() const;
    void acknowledged(const std::string& id);

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::uint64_t nextOrder_ = 1;
};

// Writes `text` to `file` through a temporary file that is synced with its folder before the
// rename.
bool saveAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace gm::fleet
