// F1: PIX EDIT KEY FUNCTIONS over the graphics screen, which comes back exactly as it was.

#include <array>

#include "console/console.h"
#include "data/graphic_editor_texts.h"
#include "editor_steps.h"
#include "message/editor_preview.h"
#include "platform/pc.h"
#include "simulator/sign_screen.h"

namespace gm::graphics::editor {

void showHelp() {
    bios::copyFromVideo(0, graphicEditor.savedScreen);
    console::paintScreen(data::PIX_EDIT_HELP_SCREEN);
    for (;;) {
        const std::uint16_t key = console::readKey();  // Ctrl-C ends the program there
        if (console::charOf(key) == console::Char::Esc) break;
        console::beepAndFlush();
    }
    simulator::initSignScreen(message::editorPreview.renderer());
    console::console.videoModeControl = 0x02;
    bios::copyToVideo(0, graphicEditor.savedScreen);
}

}  // namespace gm::graphics::editor
