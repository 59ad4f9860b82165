// The message editor's entries. The editor's screen is not part of the station yet: until it is,
// both return at once and the operator is back in the directory.

#include "message/message_editor.h"

namespace gm::message {

void createMessage(std::string_view) {}

void reviewMessage(store::DirectoryEntry&) {}

}  // namespace gm::message
