#pragma once

#include <QByteArray>

namespace lanthorn {

/// Removes every BEL, then replaces every TAB by four blanks. Returns whether there was a BEL,
/// for the caller to sound the beep.
bool ExpandBellsAndTabs(QByteArray& text);

} // namespace lanthorn
