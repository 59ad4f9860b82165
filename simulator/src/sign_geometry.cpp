#include "simulator/sign_geometry.h"

#include <algorithm>

namespace gm::simulator {

SignGeometry signGeometry(const config::ConfigRecord& record) {
    SignGeometry g;
    g.configuredLength = record.signLength;
    // The configuration screen keeps L a multiple of 4 and N within 1-4, but the file may hold
    // anything; nothing here may reach outside the line buffers or the FrameBuffer.
    g.length = std::min<int>(record.signLength, LINE_COLUMNS) & ~3;
    g.longerThanShown = record.signLength > LINE_COLUMNS;
    g.lines = std::clamp<int>(record.lineCount, 1, SIGN_LINES);
    g.matrix = record.displayMode == 'M';
    g.origin = (160 - g.length) / 4;
    g.dotRows = g.lines * 8 - (g.lines == 1 || !g.matrix ? 1 : 0);
    g.copyRows = g.dotRows + 8;
    g.lengthBarRow = g.dotRows + 5;
    return g;
}

}  // namespace gm::simulator
