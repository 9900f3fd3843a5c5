/*
 * Adds a captioned action to a menu, names it from the Latin-1 name, and sets a shortcut only when
 * one is given.
 */
#include "frame/MenuItem.h"

#include <QAction>
#include <QMenu>

namespace lanthorn {

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace lanthorn
