#pragma once
// Everything the station remembers while it runs, in one object: the program flags, the
// configuration, the RAMDISK and its directory tables, the simulated sign, the message
// interpreter and editor, the directories' selections and editors, the sign directory and the
// communications screens and transmission.
// Reading this struct tells what the station keeps; nothing else in the station code is mutable
// and global (the test station_state_only checks the libraries' symbols).
//
// Station code reads and writes its part directly, as the station's own steps tell it, through
// the names its subsystem's header declares (`store::ramDisk`, `config::configuration`,
// `dataChanged`, ...): each is a reference to a member below, bound in station_state.cpp. The
// libraries below this one never see this header, so their layers stay as they are.
//
// A new subsystem adds its state in three lines (see README.md): a member here with its initial
// value, an `extern T& name;` in its own header, and the binding in station_state.cpp.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assembly/station_sign_host.h"
#include "camera/capture_settings.h"
#include "comm/communications_screen.h"
#include "comm/link_state.h"
#include "comm/sign_directory.h"
#include "comm/transmission.h"
#include "config/config_record.h"
#include "console/console.h"
#include "console/program_state.h"
#include "directories/directory_page.h"
#include "directories/sequence_editor_state.h"
#include "graphic_editor/editor_state.h"
#include "host/settings.h"
#include "message/editor_preview.h"
#include "message/editor_state.h"
#include "message/sign_player.h"
#include "message_help/help_screen_state.h"
#include "simulator/editor_mode.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"
#include "store/table_services.h"

namespace gm {

struct StationState {
    // --- console/: the program-wide flags and settings (command tail, vectors taken over) and
    // the console's own state (display page, cursor shape, the key that is waiting).
    ProgramFlags program;
    console::ConsoleState console;

    // --- config/: MQ900.CFG as loaded or edited; the dial method a modem link kind chose; the
    // three tick countdowns the timer tick decrements; the installation's logo notice (UTF-8).
    config::ConfigRecord configuration;
    char dialMethod = 'T';
    // The communications' tick countdown; the other two are the preview's (below).
    std::uint8_t linkTimer = 0;
    std::string logoNotice = platform::HostSettings{}.logoNotice;
    std::string masterCodeHash;  // Argon2id hash of the master security code; empty: none
    // The camera capture's soak, level, mode and window, kept between uses for the whole run.
    camera::CaptureSettings captureSettings;

    // --- store/: the RAMDISK (four 64 KB areas of linked blocks), the directory tables of
    // messages, sequences and user graphics, and the table cursor.
    store::RamDisk ramDisk;
    store::DirectoryTable messageTable;
    store::DirectoryTable sequenceTable;
    store::GraphicTable graphicTable;
    store::DirectoryCursor directoryCursor;

    // --- simulator/ and message/: the station's preview, the simulated sign the editors draw on
    // (its lines, frame buffer and cursor; the renderer's state, the mode it follows and the hold
    // and step countdowns the timer tick decrements; the interpreter's memory between bytes), on
    // the virtual PC with the RAMDISK's user graphics, for the configured sign.
    StationSignHost signHost;
    message::SignPlayer preview{configuration, signHost};

    // --- message/: the message editor's buffer, and the editors' connection to the sign (the
    // interpreter on the preview; tests may put theirs in its place).
    message::editor::EditorState editor;
    message::EditorPreview editorPreview = message::defaultEditorPreview(preview);
    // The editors' F1 screens: the screen they opened over, the contents' highlight and choice.
    message::HelpScreenState helpScreens;

    // --- directories/: the message directory's page and cursor; the sequence editor's fields
    // and saved screen; the user graphic selected in the graphic directory and the one handed to
    // the graphic editor.
    directories::DirectoryState directoryState;
    directories::SequenceEditorState sequenceEditor;
    std::uint16_t selectedGraphic = 0;
    std::uint16_t editorGraphic = 0;

    // --- graphics/: the graphic editor's work area, cursor, sizes, modes, block and font, and
    // the configured sign it puts back on leaving.
    graphics::GraphicEditorState graphicEditor;
    // The glyph table of a font the font screen loaded (the editor's font points into it).
    std::vector<std::uint8_t> loadedFontTable;

    // --- comm/: the time limit of a wait on the line (a host setting) and the receive spinner.
    comm::LinkState link;

    // --- frame/: whether the start-up heading is shown.
    bool startupHeadingShown = false;

    // --- comm/: the sign directory (read at start-up on modem links, edited on the modem
    // screen); the communications screens' selection, link time and status lines; the
    // transmission's flags, the sign's graphic stamps, the frames being sent and what the last
    // update did.
    comm::SignDirectory signDirectory;
    comm::CommMenuState commMenus;
    comm::TransmissionState transmission;

    // Everything back to its value at program load, in place (the names stay bound).
    void reset();
};

// The station's state. One for the process: the station runs on one thread.
extern StationState stationState;

}  // namespace gm
