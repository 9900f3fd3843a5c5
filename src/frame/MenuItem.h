#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;

namespace lanthorn {

/// Adds an item to a menu under the name tests and handlers find it by, with its shortcut.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});

} // namespace lanthorn
