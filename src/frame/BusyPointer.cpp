/*
 * Switches the application's override pointer to the wait cursor and back: show replaces an
 * existing override in place instead of stacking another, and restore pops every stacked override.
 */
#include "frame/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace lanthorn {

void BusyPointer::show()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void BusyPointer::restore()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace lanthorn
