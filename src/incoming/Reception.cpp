/*
 * Strips every BEL byte and turns each TAB into four blanks, in place, reporting whether a BEL was
 * present.
 */
#include "incoming/Reception.h"

#include "incoming/AnsiText.h"

namespace lanthorn {

bool ExpandBellsAndTabs(QByteArray& text)
{
    const bool bell = text.contains(Ctl::Bel);
    if (bell)
        text.removeIf([](char c) { return c == Ctl::Bel; });
    if (text.contains(Ctl::Tab))
        text.replace(Ctl::Tab, QByteArrayView("    "));
    return bell;
}

} // namespace lanthorn
