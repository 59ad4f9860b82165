#pragma once
// Transmission: bringing a sign's memory in line with the station (update sign data, connected
// menu F1), and sending one message or sequence at once (send immediate).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comm/protocol.h"
#include "console/program_state.h"
#include "store/directory_entry.h"

namespace gm::comm {

// What one update did, for the operator's report (--update) and for tests.
struct UpdateRecord {
    std::vector<std::string> loadedMessages;   // names, in the order they were framed
    std::vector<std::string> loadedSequences;  // file names
    std::vector<int> loadedGraphics;           // numbers 101-200
    std::vector<int> clearedGraphics;
    std::vector<std::string> warnings;  // the warning texts, and final replies other than "OK"
    // What the sign should hold when the update is through: the messages the sign's sequences
    // name that the station has, the sign's sequences, the user graphics those messages use that
    // the station has (as far as the update got).
    std::vector<std::string> neededMessages, neededSequences;
    std::vector<int> neededGraphics;
};

// The transmission's state (one instance, program-wide).
struct TransmissionState {
    std::array<char, 2> signNumber{'0', '1'};                      // "01"-"20", of the current link
    std::array<FlagByte, store::kDirectoryEntries> messageSent{};  // per message table entry
    std::array<FlagByte, store::kGraphicEntries> graphicNeeded{};  // graphic k + 100
    GraphicStamps signGraphicStamps{};
    // Warnings are recorded and answered at once, as an operator pressing a key would: for
    // updates run without anyone at the screen.
    bool unattended = false;
    std::uint32_t signStartTick = 0;  // unattended: the timer tick at which the current sign began
    bool callLeftUp = false;          // send immediate ended with the modem still connected
    // Unattended: each step's progress text, for a log (set for the run only).
    std::function<void(const std::string&)> progressLine;
    // Frames are built whole before their first block goes, apart from the replies: the
    // update's, and send immediate's, which a retry sends again as built.
    LoadFrame frame;
    LoadFrame immediateFrame;
    UpdateRecord record;
};
extern TransmissionState& transmission;

// Connected menu F1, the link up: "SC"; for each of the sign's sequences in table order ("MC"
// before the first) the messages it names, each framed at most once, then the sequence; the
// sequence checker ("CI", "CL"); "GI" and the graphic pass (load missing or changed graphics the
// sent messages need, warn of needed ones the station lacks, clear the others the sign holds).
// False on a NAK or interruption of "SC", "MC", "GI", "PC", a frame or its final reply: the
// caller takes the link failure path; what was loaded stays loaded.
bool updateSignData();

// Send immediate of a message (the editor's review, F9): its "ML" frame from the stored copy
// (the table entry's chain, not the editor's buffer), the MESSAGE TRANSMISSION screen in text
// mode, the sign number question, the call, the frame, the retry question. The caller sets its
// graphics screen again afterwards.
void sendMessageNow(const store::DirectoryEntry& message);
// Send immediate of a sequence (the sequence directory, F9) to its own sign: "SC", then its "SL"
// frame in the immediate form. Only the sequence directory calls it (the message directory
// refuses F9 itself), so it always runs the screen and returns true: the caller enters its
// directory afresh.
bool sendSequenceNow(store::DirectoryEntry& sequence);

// A modem call that send immediate left up is hung up before the next call; the program's exit
// path hangs up too.
void hangUpLeftOverCall();

// The sign number of the current link as two digits: the dialled entry on a modem link, "01" or
// "02" by the current port on a direct one.
void setLinkSignNumber(int sign);

// The picture references of a message record: "[" opens one, digits make a number, any other
// byte ends it ("," separates two, "]" also closes the reference). Each number 101-200 marks
// graphic number - 100 in `needed` (index number - 101); built-in pictures are ignored.
void markPictureReferences(std::span<const std::uint8_t> record,
                           std::array<FlagByte, store::kGraphicEntries>& needed);

}  // namespace gm::comm
