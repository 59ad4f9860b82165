// MESSAGE HELP: the help text printed on a cleared text screen; Esc goes back to the message.

#include "message_help/message_help.h"

#include "console/console.h"
#include "data/message_help_text.h"
#include "message_help/saved_screen.h"

namespace gm::message {

void showMessageHelp() {
    openOverEditorScreen();
    console::printText(data::messageHelpText());
    // Compared on the character: Esc closes; Ctrl-C quits inside readKey.
    while (console::charOf(console::readKey()) != console::Char::Esc) console::beepAndFlush();
    giveEditorScreenBack();
}

}  // namespace gm::message
