// The calls a lower library makes into a higher one, connected here where the station is put
// together. Each is declared in the library that calls it; a missing one fails the link.

#include "assembly/station_state.h"
#include "camera/camera_capture.h"
#include "comm/link.h"
#include "config/configuration.h"
#include "config/init_communication.h"
#include "console/program_state.h"
#include "graphic_editor/editor_links.h"
#include "graphic_editor/editor_state.h"
#include "graphic_library/editor_screens.h"
#include "message_help/picture_contents.h"
#include "simulator/sign_screen.h"

namespace gm {

// The start-up and every configuration save set up the link.
void initCommunication() {
    comm::initCommunication();
}

// The exits hang up a modem link (nothing on direct links or while no call is up).
void hangUpLink() {
    comm::hangUpModemLink();
}

namespace config {
void clearSignFrameBuffer() {
    simulator::clearFrameBuffer(stationState.preview.renderer);
}
}  // namespace config

namespace graphics {
// F10: the capture writes into the current field, as high as the graphic and no wider than its
// length. The capture sounds its own bell (once, without the card), so the editor only rebuilds.
void cameraIntoCurrentField() {
    camera::cameraCapture(
        {graphicEditor.currentField(), graphicEditor.height, graphicEditor.length});
}

// "[" and "{" in the graphic editor: the message editor's picture table of contents.
std::optional<int> choosePictureForEditor() {
    return message::choosePictureNumber();
}
void libraryScreenForEditor() {
    library::libraryScreenOnEditor();
}
void fontScreenForEditor() {
    library::fontScreenOnEditor();
}
}  // namespace graphics

}  // namespace gm
