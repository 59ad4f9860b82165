#pragma once
// A sequence's schedule as its file name holds it (MMDDhhmm.Sss or $KEYhhmm.Sss) shown as text:
// the directory cell and the editor's field values. Names from outside may be short or hold any
// bytes; the texts then show what is there (NUL as a blank) and never read past the name.

#include <string>

#include "store/directory_entry.h"

namespace gm::directories {

// The cell's 19 characters: a blank; the keyword with "_" as a blank and 5 blanks, or "MM/DD" and
// 3 blanks; "hh:mm" with a leading zero of the hour as a blank; 3 blanks; the sign number with a
// leading zero as a blank.
std::string sequenceCellText(const store::DirectoryEntry& entry);

// The editor's values: the date part (the keyword with "_" as a blank, or "MM/DD"), the time
// "hh:mm" and the sign, leading zeros of hour and sign as blanks. NULs of a free entry are blanks,
// so only the "/" and ":" show.
std::string dateFieldText(const store::DirectoryEntry& entry);
std::string timeFieldText(const store::DirectoryEntry& entry);
std::string signFieldText(const store::DirectoryEntry& entry);

}  // namespace gm::directories
