// glowmarquee: the station on the virtual PC.
//
// Reads the host options and settings, builds the machine, picks the front-end, runs the station
// program until it terminates, then gives the host back and writes the automation report.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "config/logo.h"
#include "config/security_code.h"
#include "frame/station.h"
#include "headless/headless_frontend.h"
#include "hash_code.h"
#include "host_options.h"
#include "leftover_saves.h"
#include "camera.h"
#include "link_doctor.h"
#include "output_files.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "ports.h"

#ifdef GM_HAVE_SDL
#include "sdl/sdl_frontend.h"
#endif
#ifdef GM_HAVE_TTY
#include "tty/tty_frontend.h"
#endif

namespace {

using namespace gm;
namespace fs = std::filesystem;

constexpr int kExitBadOptions = 2;

void onSignal(int) { platform::Machine::requestBreak(); }

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool writeReport(const fs::path& file, const platform::Machine& m, const platform::ExitInfo& info,
                 const std::vector<std::string>& shots) {
    std::ostringstream j;
    j << "{\n  \"bells\": " << m.bellTimes().size() << ",\n  \"bell_times\": [";
    for (std::size_t i = 0; i < m.bellTimes().size(); ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", m.bellTimes()[i]);
        j << (i ? ", " : "") << buf;
    }
    j << "],\n  \"ended\": " << jsonString(info.ended) << ",\n";
    if (info.internalError) j << "  \"internal_error\": " << *info.internalError << ",\n";
    j << "  \"exit_status\": " << info.status << ",\n  \"shots\": [";
    for (std::size_t i = 0; i < shots.size(); ++i) j << (i ? ", " : "") << jsonString(shots[i]);
    j << "]\n}\n";
    std::ofstream out(file, std::ios::trunc);
    out << j.str();
    return static_cast<bool>(out.flush());
}

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool displayReachable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::parseHostOptions(argc, argv);
    if (!parsed.options) {
        (parsed.status == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.status;
    }
    app::HostOptions opt = *parsed.options;
    if (opt.hashCode) return app::printCodeHash();

    std::error_code ec;
    if (!fs::is_directory(opt.station, ec)) {
        std::cerr << "glowmarquee: station folder " << opt.station << " does not exist\n";
        return kExitBadOptions;
    }
    fs::path station = fs::absolute(opt.station);
    fs::path settingsFile = station / platform::kSettingsFileName;
    platform::HostSettings settings;
    if (auto err = platform::loadSettings(settingsFile, settings)) {
        std::cerr << "glowmarquee: " << err->message << "\n";
        return kExitBadOptions;
    }
    for (const auto& [key, value] : opt.settings) {
        if (auto err = platform::applySetting(settings, key, value, station)) {
            std::cerr << "glowmarquee: " << err->message << "\n";
            return kExitBadOptions;
        }
    }

    if (opt.checkLink) return app::checkLinks(settings, {station, opt.commandTail, opt.clock == "virtual"}, std::cout);

    // The key script, checked before anything is taken over.
    std::vector<headless::ScriptToken> script;
    std::optional<std::string> scriptText = opt.keys;
    if (opt.keysFile) {
        auto text = readFile(*opt.keysFile);
        if (!text) {
            std::cerr << "glowmarquee: cannot read key script " << *opt.keysFile << "\n";
            return kExitBadOptions;
        }
        scriptText = scriptText ? *scriptText + " " + *text : *text;
    }
    if (scriptText) {
        auto result = headless::parseKeyScript(*scriptText);
        if (auto* e = std::get_if<headless::ScriptError>(&result)) {
            std::cerr << "glowmarquee: key script: " << e->message << "\n";
            return kExitBadOptions;
        }
        script = std::get<std::vector<headless::ScriptToken>>(result);
    }
    if (opt.report) {
        if (auto why = app::whyCannotWrite(*opt.report)) {
            std::cerr << "glowmarquee: cannot write report " << *opt.report << ": " << *why << "\n";
            return kExitBadOptions;
        }
    }
    if (opt.dumpDir) fs::create_directories(*opt.dumpDir, ec);

    // The front-end. In auto mode: the window where a display is reachable and SDL can open one,
    // the terminal where standard input and output are one, headless otherwise (and for scripts).
    std::string frontName = settings.frontend;
    bool autoFront = frontName == "auto";
    bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    std::unique_ptr<platform::FrontEnd> frontEnd;
    headless::HeadlessFrontEnd* headlessFe = nullptr;
    if (autoFront) frontName = scriptText ? "headless" : displayReachable() ? "sdl" : onTerminal ? "tty" : "headless";
#ifdef GM_HAVE_SDL
    if (frontName == "sdl") {
        std::string error;
        frontEnd = sdl::makeSdlFrontEnd(settings.scale, error);
        if (!frontEnd && !autoFront) {
            std::cerr << "glowmarquee: cannot open the window: " << error << "\n";
            return kExitBadOptions;
        }
        if (!frontEnd) frontName = onTerminal ? "tty" : "headless";
    }
#else
    if (autoFront && frontName == "sdl") frontName = onTerminal ? "tty" : "headless";
#endif
#ifdef GM_HAVE_TTY
    if (frontName == "tty") {
        std::string error;
        frontEnd = tty::makeTtyFrontEnd(error);
        if (!frontEnd && !autoFront) {
            std::cerr << "glowmarquee: cannot use the terminal: " << error << "\n";
            return kExitBadOptions;
        }
        if (!frontEnd) frontName = "headless";
    }
#else
    if (autoFront && frontName == "tty") frontName = "headless";
#endif
    if (frontName == "headless") {
        auto fe = std::make_unique<headless::HeadlessFrontEnd>(
            script, opt.dumpDir, std::chrono::nanoseconds{static_cast<std::int64_t>(opt.untilTimeoutSeconds * 1e9)});
        headlessFe = fe.get();
        frontEnd = std::move(fe);
    }
    if (!frontEnd) {
        std::cerr << "glowmarquee: front-end '" << frontName << "' is not built in\n";
        return kExitBadOptions;
    }

    platform::MachineSetup setup;
    if (opt.clock == "virtual")
        setup.clock = std::make_unique<platform::VirtualClock>();
    else
        setup.clock = std::make_unique<platform::RealClock>();
    setup.startDirectory = station;
    setup.drives.root = settings.resolve(station, settings.root);
    if (!settings.driveB.empty()) setup.drives.others['B'] = settings.resolve(station, settings.driveB);
    if (!settings.driveA.empty()) setup.drives.others['A'] = settings.resolve(station, settings.driveA);
    if (opt.start) {
        setup.stationStart = app::parseStationTime(*opt.start);
    } else if (opt.clock == "virtual") {
        setup.stationStart = app::parseStationTime("2026-01-01 00:00:00");
    }
    setup.clockOffsetSeconds = settings.clockOffsetSeconds;
    setup.mouse = opt.mouseGiven ? opt.mouse
                                 : (frontName == "sdl" ? platform::MouseKind::Driver : platform::MouseKind::None);
    fs::path rel = fs::relative(station, setup.drives.root, ec);
    if (ec || rel.empty() || *rel.begin() == "..") {
        std::cerr << "glowmarquee: the station folder must lie inside the root folder " << setup.drives.root << "\n";
        return kExitBadOptions;
    }

    app::removeLeftoverSaves(station);  // before anything is loaded from the folder
    platform::Machine machine(std::move(setup));
    app::Ports ports(machine, settings, station);
    std::string cameraNotice = app::attachCamera(machine, settings, station);
    bool realClock = opt.clock != "virtual" && !opt.start;
    machine.onClockOffsetChanged = [settingsFile, realClock](std::int64_t offset) {
        if (realClock) platform::saveClockOffset(settingsFile, offset);
    };
    std::ofstream transcript;
    if (opt.transcript) {
        transcript.open(*opt.transcript, std::ios::binary | std::ios::trunc);
        if (!transcript) {
            std::cerr << "glowmarquee: cannot write transcript " << *opt.transcript << "\n";
            return kExitBadOptions;
        }
        machine.onConsoleOutput = [&transcript](std::uint8_t b) {
            transcript.put(static_cast<char>(b));
            transcript.flush();
        };
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);  // the terminal front-end installs its own, restoring first
    machine.setFrontEnd(frontEnd.get());
    frontEnd->start(machine);
    std::string tail = opt.commandTail;
    config::setLogoNotice(settings.logoNotice);
    config::setMasterCodeHash(settings.masterCodeHash);
    int status = machine.run([&tail] { frame::runStation(tail); });
    platform::ExitInfo info = machine.exitInfo(status);
    status = info.status;  // a failed script's own status
    frontEnd->stop(machine, info);
    machine.setFrontEnd(nullptr);

    if (opt.report) {
        std::vector<std::string> shots = headlessFe ? headlessFe->shots() : std::vector<std::string>{};
        if (!writeReport(*opt.report, machine, info, shots)) {
            std::cerr << "glowmarquee: cannot write report " << *opt.report << "\n";
            if (status == 0) status = app::kExitReportNotWritten;
        }
    }
    for (const std::string& line : ports.reports()) std::cerr << "glowmarquee: " << line << "\n";
    if (!cameraNotice.empty()) std::cerr << "glowmarquee: " << cameraNotice << "\n";
    for (const std::string& line : machine.grabber().reports()) std::cerr << "glowmarquee: " << line << "\n";
    if (headlessFe)
        for (const auto& name : headlessFe->failedDumps())
            std::cerr << "glowmarquee: could not write screen dump " << name << "\n";
    return status;
}
