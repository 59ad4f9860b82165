// The station's one state object, and the names each subsystem reads it by.

#include "assembly/station_state.h"

#include <memory>

#include "config/dial_method.h"
#include "config/logo.h"
#include "config/security_code.h"
#include "config/tick_service.h"
#include "directories/user_graphic_directory.h"
#include "frame/startup.h"
#include "graphic_library/editor_screens.h"

namespace gm {

// Holds the station's whole mutable state in one global object and gives the subsystems their own
// names for its members. The names are references, so a write through one is seen at once through
// stationState and through any other name for the same member. Nothing is copied, and the object
// owns all the storage. reset() rebuilds that object where it stands, which keeps the references
// usable afterwards.
StationState stationState;

// Pointers or iterators into the contents of strings and vectors, such as logoNotice or
// loadedFontTable, do not survive this call.
void StationState::reset() {
    std::destroy_at(this);
    // The new object must occupy the same address, because the references below are never bound
    // again.
    std::construct_at(this);
}

// Each binding is a constant: the reference is fixed before any code runs.
ProgramFlags& programFlags = stationState.program;
FlagByte& diagnosticMode = stationState.program.diagnosticMode;
FlagByte& dataChanged = stationState.program.dataChanged;
FlagByte& mousePresent = stationState.program.mousePresent;
std::uint16_t& primaryPort = stationState.program.primaryPort;
std::uint16_t& secondaryPort = stationState.program.secondaryPort;
std::uint16_t& modemDivisor = stationState.program.modemDivisor;
std::uint16_t& directDivisor = stationState.program.directDivisor;
std::uint8_t& keyboardReadFunction = stationState.program.keyboardReadFunction;
std::uint16_t& graphicKeyA = stationState.program.graphicKeyA;
std::uint16_t& graphicKeyB = stationState.program.graphicKeyB;
// A reset() discards this saved handler, so code that has to restore it must do so first.
pc::Handler& savedTickVector = stationState.program.savedTickVector;
pc::Handler& savedCtrlCVector = stationState.program.savedCtrlCVector;
bool& tickServiceInstalled = stationState.program.tickServiceInstalled;
bool& ctrlCHandlerInstalled = stationState.program.ctrlCHandlerInstalled;
// mode() is called just once, for this binding; assigning to editorMode then changes the preview
// interpreter's own mode.
EditorMode& editorMode = stationState.preview.interpreter.mode();

namespace console {
ConsoleState& console = stationState.console;
}

namespace config {
// Settings written here are lost on reset() and must be made again.
ConfigRecord& configuration = stationState.configuration;
char& dialMethod = stationState.dialMethod;
// The tick service decrements the preview's countdowns: the station's waits share them.
std::uint8_t& holdTimer = stationState.preview.renderer.pacing.holdTimer;
// Eight bits hold at most 255 counts; storing 256 would leave 0.
std::uint8_t& stepTimer = stationState.preview.renderer.pacing.stepTimer;
std::uint8_t& linkTimer = stationState.linkTimer;
std::string& logoNoticeSetting = stationState.logoNotice;
std::string& masterCodeHash = stationState.masterCodeHash;
}  // namespace config

namespace camera {
CaptureSettings& captureSettings = stationState.captureSettings;
}

namespace comm {
LinkState& linkState = stationState.link;
}  // namespace comm

namespace store {
RamDisk& ramDisk = stationState.ramDisk;
DirectoryTable& messageTable = stationState.messageTable;
DirectoryTable& sequenceTable = stationState.sequenceTable;
GraphicTable& graphicTable = stationState.graphicTable;
DirectoryCursor& directoryCursor = stationState.directoryCursor;
}  // namespace store

namespace message {
// Separate from stationState.preview, which holds editorMode and the hold and step timers.
EditorPreview& editorPreview = stationState.editorPreview;
HelpScreenState& helpScreenState = stationState.helpScreens;
namespace editor {
EditorState& state = stationState.editor;
}
}  // namespace message

namespace directories {
DirectoryState& directoryState = stationState.directoryState;
SequenceEditorState& sequenceEditor = stationState.sequenceEditor;
std::uint16_t& selectedGraphic = stationState.selectedGraphic;
std::uint16_t& editorGraphic = stationState.editorGraphic;
}  // namespace directories

namespace graphics {
GraphicEditorState& graphicEditor = stationState.graphicEditor;
std::vector<std::uint8_t>& library::loadedFontTable = stationState.loadedFontTable;
}  // namespace graphics

namespace frame {
bool& startupHeadingShown = stationState.startupHeadingShown;
}  // namespace frame

namespace comm {
SignDirectory& signDirectory = stationState.signDirectory;
CommMenuState& commMenus = stationState.commMenus;
// One reset() rebuilds this together with linkState, signDirectory and commMenus.
TransmissionState& transmission = stationState.transmission;
}  // namespace comm

}  // namespace gm
