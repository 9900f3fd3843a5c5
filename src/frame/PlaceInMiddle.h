#pragma once

class QWidget;

namespace lanthorn {

/// Puts a window of its own (one with no frame window to open over) in the middle of the
/// screen, at its present size: the window manager may not place a window that comes up
/// without being activated, and would leave it in a corner.
void PlaceInMiddle(QWidget& window);

} // namespace lanthorn
