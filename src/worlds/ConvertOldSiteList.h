#pragma once

#include <QString>
#include <QStringList>

namespace lanthorn {

class Program;

/// Converts the site list of earlier releases (section "Sites" with World<i> lines of
/// "name host port user password" and Type<i>) into the site book: entries 0 to `last` get a
/// section of their own and a name after the sites already in the book, World<i> is removed,
/// Total grows by their number and Lines becomes 0. A word missing from an entry is an empty
/// value; an entry with no words at all is dropped. The wrap column and indent come from
/// WrapAt and IndentAt of section "Settings". Nothing happens for a `last` below 0.
///
/// The old lines are removed last, once the new book is complete and Lines is 0: a conversion
/// that cannot be written stops at its first failure (the player is told) and runs again at
/// the next start, with nothing lost. Returns whether everything was written.
bool ConvertOldSiteList(Program& program, int last);

/// The name an old entry whose first word is `word` gets: the word without the characters a
/// site's name cannot hold ("Old site" when none are left), with " site" after a name of one
/// of the program's own sections, and a number after a name that a site in `taken` already
/// has in any letter case, so that no two sites, and no site and the program, share a section.
QString ConvertedSiteName(const QString& word, const QStringList& taken);

} // namespace lanthorn
