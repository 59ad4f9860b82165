// glowmarquee: the station on the virtual PC.
//
// Reads the host options and settings and the key script, picks the front-end, builds the
// machine and its ports, runs the station program until it terminates, then gives the host back
// and writes the automation report (--check-link instead talks to the ports and stops). Each step
// is one file of this folder; a step that refuses prints why and the program stops with
// kExitBadOptions before the screen is taken over.

#include <iostream>

#include "camera.h"
#include "convert_font.h"
#include "fleet_run.h"
#include "frontend_choice.h"
#include "hash_code.h"
#include "host_options.h"
#include "key_script_option.h"
#include "leftover_saves.h"
#include "link_doctor.h"
#include "link_setup.h"
#include "machine_setup.h"
#include "message_text_run.h"
#include "ports.h"
#include "run_report.h"
#include "show_sign.h"
#include "sign_recording.h"
#include "station_outputs.h"
#include "station_run.h"
#include "station_settings.h"
#include "timeline_run.h"
#include "transcript.h"
#include "update_run.h"

int main(int argc, char** argv) {
    using namespace gm;
    auto parsed = app::parseHostOptions(argc, argv);
    if (!parsed.options) {
        (parsed.status == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.status;
    }
    const app::HostOptions& options = *parsed.options;
    if (options.hashCode) return app::printCodeHash();
    if (options.convertFont ||
        (options.output && !options.exportMessage && options.timelineSigns.empty()))
        return app::convertFontFile(options.convertFont, options.output);

    auto station = app::stationFolder(options);
    if (!station) return app::kExitBadOptions;
    auto settings = app::hostSettings(options, *station);
    if (!settings) return app::kExitBadOptions;
    if (!app::outputsKeepOffStationFiles(options, *settings, *station)) return app::kExitBadOptions;
    if (app::fleetRunWanted(options)) return app::runFleet(options, *settings, *station, argv[0]);
    if (options.checkLink)
        return app::checkLinks(
            *settings, {*station, options.commandTail, options.clock == "virtual"}, std::cout);
    auto script = app::keyScript(options);
    if (!script) return app::kExitBadOptions;
    auto updates = app::UpdateRun::fromOptions(options, *settings, *station);  // --update
    if (!updates) return app::kExitBadOptions;
    auto texts = app::MessageTextRun::fromOptions(options, *station);  // messages as text
    if (!texts) return app::kExitBadOptions;
    auto viewer = app::ShowSign::fromOptions(options, *station, *settings);  // --show-sign
    if (!viewer) return app::kExitBadOptions;
    auto timeline = app::TimelineRun::fromOptions(options, *settings, *station);  // nor here
    if (!timeline) return app::kExitBadOptions;
    auto front = updates->wanted()    ? updates->frontEnd()
                 : texts->wanted()    ? texts->frontEnd()
                 : timeline->wanted() ? timeline->frontEnd()
                                      : app::chooseFrontEnd(*settings, options, *script);
    if (!front) return app::kExitBadOptions;
    auto setup = app::machineSetup(texts->machineOptions(options, settings->clockOffsetSeconds),
                                   *settings, *station, front->name);
    if (!setup) return app::kExitBadOptions;
    timeline->chooseClock(*setup, *settings);

    app::removeLeftoverSaves(*station);  // before anything is loaded from the folder
    app::Transcript transcript;          // outlives the machine that writes into it
    platform::Machine machine(std::move(*setup));
    // Messages as text and the timeline never call a sign: their ports stay closed.
    std::optional<app::Ports> ports;
    if (!texts->wanted() && !timeline->wanted()) ports.emplace(machine, *settings, *station);
    const std::string cameraNotice = app::attachCamera(machine, *settings, *station);
    app::keepClockOffset(machine, options, *station);
    if (!transcript.start(options.transcript, machine)) return app::kExitBadOptions;
    app::SignRecording recording;
    if (!recording.start(options.record, machine)) return app::kExitBadOptions;

    app::LinkSetup link = app::setUpLink(*settings, machine, *station);
    if (!link.error.empty()) {
        std::cerr << "glowmarquee: " << link.error << "\n";
        return app::kExitBadOptions;
    }

    platform::ExitInfo info =
        updates->finish(app::runStationProgram(machine, *front->frontEnd, options, *settings,
                                               viewer->wanted()     ? viewer->program()
                                               : texts->wanted()    ? texts->program()
                                               : timeline->wanted() ? timeline->program()
                                                                    : updates->program()));
    app::endLink(link, machine);
    // The run's own outcome (a refused text, the timeline written) is settled before the report,
    // so the report's exit status is the process's.
    info.status = recording.finish(machine, timeline->finish(texts->exitStatus(info.status)));
    const int status =
        app::reportRun(options, machine, info, front->headless, updates->reportMembers());
    if (ports)
        for (const std::string& line : ports->reports())
            std::cerr << "glowmarquee: " << line << "\n";
    if (!cameraNotice.empty()) std::cerr << "glowmarquee: " << cameraNotice << "\n";
    for (const std::string& line : machine.grabber().reports())
        std::cerr << "glowmarquee: " << line << "\n";
    app::noteFailedDumps(front->headless);
    for (const std::string& line : machine.exitNotes())
        std::cerr << "glowmarquee: " << line << "\n";
    return status;
}
