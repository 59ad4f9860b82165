/*
 * Joins the script text from the option and its file, parses it, then sees to the report and the
 * dump folder. An unreadable file, a script that does not parse or a report that cannot be written
 * prints its reason and returns nothing.
 */
#include "key_script_option.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "output_files.h"

namespace gm::app {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file sets failbit on `s`, but str() still gives "", so it counts as an empty
    // script.
    return s.str();
}

}  // namespace

std::optional<KeyScriptOption> keyScript(const HostOptions& options) {
    KeyScriptOption script;
    std::optional<std::string> text = options.keys;
    if (options.keysFile) {
        auto fileText = readFile(*options.keysFile);
        if (!fileText) {
            std::cerr << "glowmarquee: cannot read key script " << *options.keysFile << "\n";
            return std::nullopt;
        }
        // The blank keeps the option's last token and the file's first from running together.
        text = text ? *text + " " + *fileText : *fileText;
    }
    if (text) {
        auto result = headless::parseKeyScript(*text);
        if (auto* e = std::get_if<headless::ScriptError>(&result)) {
            std::cerr << "glowmarquee: key script: " << e->message << "\n";
            return std::nullopt;
        }
        script.given = true;
        script.tokens = std::get<std::vector<headless::ScriptToken>>(result);
    }
    if (options.report) {
        // Asked now because the report is written only when the program ends.
        if (auto why = whyCannotWrite(*options.report)) {
            std::cerr << "glowmarquee: cannot write report " << *options.report << ": " << *why
                      << "\n";
            return std::nullopt;
        }
    }
    std::error_code ec;
    if (options.dumpDir) fs::create_directories(*options.dumpDir, ec);
    return script;
}

}  // namespace gm::app
