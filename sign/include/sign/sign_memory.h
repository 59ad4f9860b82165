#pragma once
// What one virtual sign holds, kept in files so that it forgets nothing between runs:
//   FOLDER/sign.txt                 clock offset, temperature offset, user count, when an
//                                   immediate sequence arrived
//   FOLDER/messages/NAME.MSG        the 18 entry bytes, then the message record
//   FOLDER/sequences/MMDDhhmm.Snn   the 18 entry bytes, then the sequence record
//   FOLDER/graphics/USERnnn.GL      the 33 header bytes, then the column data
// The folder is made when the sign first stores something. Files written whole (a temporary file
// renamed over the old one); unreadable ones are left where they are and ignored.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "sign/load_frame.h"
#include "sign/schedule.h"

namespace gm::sign {

// A sign's capacity.
inline constexpr std::size_t kMaxMessages = 64;
inline constexpr std::size_t kMaxSequences = 64;
inline constexpr std::size_t kMaxGraphics = 100;
inline constexpr std::size_t kMemoryBytes = 32 * 1024;

class SignMemory {
  public:
    explicit SignMemory(std::filesystem::path folder);

    enum class Stored { Ok, TableFull, MemoryFull, WriteFailed };
    // Takes an object, replacing one of the same name or number.
    Stored store(const StoredObject&);

    bool clearMessages();
    bool clearSequences();  // and the immediate sequence's arrival with them
    bool clearGraphics();
    bool clearGraphic(int number);  // absent is no error
    bool clearAll();

    // The sign's clock as its difference from the station's; set once CL has been received.
    bool setClock(std::int64_t offsetSeconds);
    bool setTemperatureOffset(int degrees);
    bool setUserCount(std::uint32_t count);
    // When the immediate sequence it holds arrived, by its own clock; none: the schedule rules.
    bool setImmediateSince(std::optional<SignSeconds> signClock);

    const std::map<std::string, StoredMessage>& messages() const { return messages_; }
    const std::map<std::string, StoredSequence>& sequences() const { return sequences_; }
    const std::map<int, StoredGraphic>& graphics() const { return graphics_; }
    std::int64_t clockOffset() const { return clockOffset_; }
    bool clockSet() const { return clockSet_; }
    SignClock clock() const { return SignClock{clockOffset_, clockSet_}; }
    std::optional<SignSeconds> immediateSince() const { return immediateSince_; }
    // What the sign runs its schedule from: its sequences, `signNumber` (0: not known) and the
    // immediate sequence's arrival.
    SignSchedule schedule(int signNumber) const;
    bool holdsMessage(const std::string& name) const { return messages_.count(name) != 0; }
    int temperatureOffset() const { return temperatureOffset_; }
    std::uint32_t userCount() const { return userCount_; }
    std::size_t bytesUsed() const;
    const std::filesystem::path& folder() const { return folder_; }
    // Why the last write or removal that failed did, in the host's words.
    const std::string& fault() const { return fault_; }

  private:
    void load();
    bool saveState();
    bool put(const std::filesystem::path& file, const std::string& bytes);
    bool drop(const std::filesystem::path& file);
    std::size_t sizeOf(const StoredObject&) const;

    std::filesystem::path folder_;
    std::map<std::string, StoredMessage> messages_;
    std::map<std::string, StoredSequence> sequences_;
    std::map<int, StoredGraphic> graphics_;
    std::int64_t clockOffset_ = 0;
    bool clockSet_ = false;
    int temperatureOffset_ = 0;
    std::uint32_t userCount_ = 0;
    std::optional<SignSeconds> immediateSince_;
    std::string fault_;
};

}  // namespace gm::sign
