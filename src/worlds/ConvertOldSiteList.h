#pragma once

namespace lanthorn {

class Program;

/// Converts the site list of earlier releases (section "Sites" with World<i> lines of
/// "name host port user password" and Type<i>) into the site book: entries 0 to `last` get a
/// section of their own and a Site<i> name, World<i> is removed, Total becomes last + 1 and
/// Lines 0. The wrap column and indent come from WrapAt and IndentAt of section "Settings".
///
/// The old lines are removed last, once the new book is complete and Lines is 0: a conversion
/// that cannot be written stops at its first failure (the player is told) and runs again at
/// the next start, with nothing lost. Returns whether everything was written.
bool ConvertOldSiteList(Program& program, int last);

} // namespace lanthorn
