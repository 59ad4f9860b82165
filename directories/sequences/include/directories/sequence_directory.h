#pragma once
// MESSAGE SEQUENCING (main menu F3): the paged list of the sequence table, and SEQUENCE EDITING,
// the editor of one sequence's schedule and message list.

#include "store/directory_entry.h"

namespace gm::directories {

// Runs the directory until ESC; Ctrl-C ends the program. The page and cell start at the first
// entry each time; the table's marks are cleared and its first entry marked.
void sequenceDirectory();

// Prints a sequence's cell text at the cursor (see sequenceCellText).
void printSequenceCell(const store::DirectoryEntry& entry);

// Shows the record of `entry` from row 16, column 0: its bytes up to the NUL (at most 320, across
// its blocks), the rest of the 320 cells blank, in the colours already there. nullptr: all blank.
void showSequenceRecord(const store::DirectoryEntry* entry);

// The editor in mode "E" on `entry` (nullptr, on an empty list: empty values) and in mode "C".
// Both return after F5 (saved or not), ESC or F10; a save leaves directoryCursor on the saved
// sequence.
void editSequence(const store::DirectoryEntry* entry);
void createSequence();

}  // namespace gm::directories
