#pragma once

#include <QRect>

namespace lanthorn {

class Program;

/// Whether the settings hold a placement of the main frame, which the first exit stores.
bool WindowPlacementStored(Program& program);

/// Where the main frame opens while no placement is stored: three quarters of the screen's
/// available area, at most 1280 x 960 pixels, centred on it.
QRect FirstFrameGeometry(const QRect& available);

} // namespace lanthorn
