/*
 * Feeds a parsed key script to the program and writes screen dumps as text, attributes and PNG.
 * Each request for a key enters keyWanted, which takes tokens from next_ onward until one gives
 * the program something to look at or a hold stops it. The holds (a wait, an awaited text, a click
 * still down) are kept in members, so the function can return and carry on at the next request.
 * pollInput and waitForInput do not advance the script; they end it when an awaited text has run
 * out of time.
 */
#include "headless/headless_frontend.h"

#include <cstdio>
#include <fstream>

#include "platform/machine.h"
#include "platform/screen_image.h"

namespace gm::headless {

using platform::Machine;

bool dumpScreen(Machine& m, const std::filesystem::path& dir, const std::string& name) {
    const platform::Video& v = m.video();
    bool ok = true;
    {
        std::ofstream txt(dir / (name + ".txt"), std::ios::binary | std::ios::trunc);
        for (const std::string& row : platform::screenTextRows(v)) txt << row << '\n';
        // Flushing before the test brings out errors of buffered writes; a file that never opened
        // also counts as failed here.
        ok = ok && static_cast<bool>(txt.flush());
    }
    {
        std::ofstream attr(dir / (name + ".attr"), std::ios::binary | std::ios::trunc);
        for (const auto& row : platform::screenAttributeRows(v)) {
            std::string line;
            char buf[4];
            for (std::size_t i = 0; i < row.size(); ++i) {
                std::snprintf(buf, sizeof buf, "%02X", row[i]);
                if (i) line += ' ';
                line += buf;
            }
            attr << line << '\n';
        }
        ok = ok && static_cast<bool>(attr.flush());
    }
    platform::ScreenImage image;
    platform::renderScreen(v, m.clock().now(), image);
    // writePng stands left of && so that the PNG is still written after a text file has failed.
    ok = platform::writePng(dir / (name + ".png"), image) && ok;
    return ok;
}

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<ScriptToken> script,
                                   std::optional<std::filesystem::path> dumpDir,
                                   platform::Nanos untilTimeout)
    : script_(std::move(script)), untilTimeout_(untilTimeout), dumpDir_(std::move(dumpDir)) {}

void HeadlessFrontEnd::takeShot(Machine& m, const std::string& name) {
    shots_.push_back(name);
    // Without a dump directory the shot is recorded by name alone and nothing is written.
    if (dumpDir_ && !dumpScreen(m, *dumpDir_, name)) failed_.push_back(name);
}

std::optional<platform::Nanos> HeadlessFrontEnd::deadline() const {
    if (untilText_) return holdUntil_ ? std::min(*holdUntil_, untilGivesUpAt_) : untilGivesUpAt_;
    return holdUntil_;
}

bool HeadlessFrontEnd::untilTextShown(Machine& m) {
    // The screen is read again only when something was drawn since.
    if (m.video().generation() == untilCheckedGeneration_) return untilShown_;
    // The generation and the answer are kept as a pair: while nothing new is drawn, the early
    // return above gives the earlier result.
    untilCheckedGeneration_ = m.video().generation();
    untilShown_ = false;
    for (const std::string& row : platform::screenTextRows(m.video()))
        if (row.find(*untilText_) != std::string::npos) untilShown_ = true;
    return untilShown_;
}

void HeadlessFrontEnd::checkUntilTimeout(Machine& m) {
    if (!untilText_ || m.clock().now() < untilGivesUpAt_) return;
    if (untilTextShown(m)) return;  // it came in time; the next key request takes the script on
    // Clearing the text makes the failure count once, since later polls return at the first test.
    // Moving next_ to the end keeps the remaining tokens from being typed.
    untilText_.reset();
    next_ = script_.size();
    // The shot comes before breakProgram so that it holds the screen on which the text was
    // missing.
    takeShot(m, "final");
    m.noteScriptFailure("until-timeout", kExitUntilTimeout);
    m.breakProgram();
}

void HeadlessFrontEnd::pollInput(Machine& m) {
    checkUntilTimeout(m);
}

bool HeadlessFrontEnd::waitForInput(Machine& m, platform::Nanos timeout,
                                    std::span<const int> lines) {
    bool readable = FrontEnd::waitForInput(m, timeout, lines);
    checkUntilTimeout(m);
    return readable;
}

void HeadlessFrontEnd::keyWanted(Machine& m) {
    for (;;) {
        // The release goes before any other hold. With click=left wait=1, the first request
        // presses, the second releases, and the third starts the second of waiting.
        if (releasePending_) {
            // The click's buttons come up; the program gets a look at that too.
            releasePending_ = false;
            m.mouse().report(m.mouse().x(), m.mouse().y(), 0);
            return;
        }
        if (holdUntil_) {
            if (m.clock().now() < *holdUntil_) return;
            holdUntil_.reset();
        }
        if (untilText_) {
            if (!untilTextShown(m)) {
                checkUntilTimeout(m);
                return;
            }
            untilText_.reset();
        }
        if (next_ >= script_.size()) {
            // The script is used up and the program wants another key: end it as an operator
            // quitting would, through the program's own quit path.
            takeShot(m, "final");
            m.noteScriptEnd();
            // The code below relies on breakProgram leaving this function, because next_ is no
            // valid index here.
            m.breakProgram();
        }
        const ScriptToken& token = script_[next_++];
        if (auto* key = std::get_if<KeyToken>(&token)) {
            // One key is given per request, so a shot= after it is reached when the program asks
            // again.
            m.keyboard().push(key->key);
            return;
        }
        if (auto* wait = std::get_if<WaitToken>(&token)) {
            // The loop goes round to the hold test above, which returns until the time has come;
            // wait=0 sets no hold and the next token follows at once.
            if (wait->duration.count() > 0) holdUntil_ = m.clock().now() + wait->duration;
            continue;
        }
        if (auto* until = std::get_if<UntilToken>(&token)) {
            untilText_ = until->text;
            untilGivesUpAt_ = m.clock().now() + untilTimeout_;
            // Forgets the answer cached for an earlier text. Otherwise until="A" until="B" on an
            // unchanged screen would take A's result for B.
            untilCheckedGeneration_ = ~0ULL;
            continue;
        }
        if (auto* move = std::get_if<MouseToken>(&token)) {
            m.mouse().report(move->x, move->y, m.mouse().buttons());
            return;
        }
        if (auto* click = std::get_if<ClickToken>(&token)) {
            m.mouse().report(m.mouse().x(), m.mouse().y(), click->buttons);
            releasePending_ = true;
            return;
        }
        // A shot does not use up the request: the loop goes on to the next token.
        takeShot(m, std::get<ShotToken>(token).name);
    }
}

}  // namespace gm::headless
