/*
 * Centres a window on the primary screen's available area. Without a primary screen, the window
 * stays where it is.
 */
#include "frame/PlaceInMiddle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lanthorn {

void PlaceInMiddle(QWidget& window)
{
    // The window moves by the offset between the two centres. The window keeps its size, and the
    // available geometry leaves out taskbars and docks.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace lanthorn
