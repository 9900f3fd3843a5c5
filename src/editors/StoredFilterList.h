#pragma once

#include <QString>
#include <QStringList>

namespace lanthorn {

class Program;

/// The filter lists the player edits, each kept in its own section of the settings file.
enum class FilterListKind { Gags, Triggers, Hilites, Omissions, SpeechFilters };

/// One filter list as its editor changes it. The list in memory (in the program state) mirrors
/// the section: `Lines` = N and the entry keys numbered 1 … N. Every change first reads the
/// section again, so a list changed on disk since it was loaded is never written over; writes
/// the change as one step that stops at the first failed write and tells the player once; and
/// then reads the section again, whether everything was written or not, so memory shows what
/// is stored.
///
/// An entry is given and shown as the values of its keys, in this order:
/// gags `Gag`; triggers `Trig`, `React`, `Stack`; hilites `Hili`, `CHili`, `THili`
/// ("True"/"False"); omissions `Omit`; speech filters `Filter`.
class StoredFilterList {
public:
    StoredFilterList(Program& program, FilterListKind kind);

    /// Reads the list from its section into memory.
    void load();

    /// The number of entries in memory.
    int count() const;
    /// Entry `index` (from 0) in memory, as it would be stored again.
    QStringList entry(int index) const;

    /// Stores the values as a new last entry. The values are stored as given (a stack word
    /// typed as letters stays letters in the file). False when it was not stored.
    bool add(const QStringList& values);

    /// Deletes the entry at `index`, provided the stored list still holds `shown` there (what
    /// the player saw and selected); the entries after it move up one number, `Lines` goes
    /// down by one and the keys beyond the new count stay in the file, where readers ignore
    /// them. False when nothing was deleted.
    bool removeAt(int index, const QStringList& shown);

    /// Deletes the first stored entry whose first value is `text` (the sorted lists find their
    /// entries by text). False when there is none or nothing was deleted.
    bool removeFirst(const QString& text);

private:
    bool rewriteWithout(int index);

    Program& m_program;
    FilterListKind m_kind;
};

} // namespace lanthorn
