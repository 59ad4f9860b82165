/*
 * Prints the start-up progress line one mark at a time, with startupHeadingShown carrying from
 * call to call whether the heading is already out.
 */
#include "frame/startup.h"

#include "console/console.h"
#include "console/program_state.h"
#include "texts/startup_texts.h"

namespace gm::frame {

void restartStartupProgress() {
    startupHeadingShown = false;
}

void printStartupProgress(int code) {
    if (!startupHeadingShown) {
        console::printText(data::LOADING_HEADING);
        console::printText(data::VERSION_TEXT);
        startupHeadingShown = true;
    }
    if (!isSet(diagnosticMode)) {
        console::printText(data::PROGRESS_DOT);
        return;
    }
    std::string_view text;
    // A code outside the table leaves the text empty and so gets entry 0, just as an empty entry
    // inside it does.
    if (code >= 0 && code < static_cast<int>(data::STARTUP_PROGRESS_TEXTS.size()))
        text = data::STARTUP_PROGRESS_TEXTS[static_cast<std::size_t>(code)];
    console::printText(text.empty() ? data::STARTUP_PROGRESS_TEXTS[0] : text);
}

}  // namespace gm::frame
