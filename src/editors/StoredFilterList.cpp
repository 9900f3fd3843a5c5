/*
 * Maps each FilterListKind to its settings section, its key names and its loader, and uses that
 * map to read, count, show, add and delete the entries of the matching list in the program state.
 * Entries are numbered from 1 in the file but indexed from 0 in memory, so the entry at index i is
 * stored under number i + 1. Every change reloads the list before it writes, so it starts from
 * what is actually stored. It writes through one SettingsWrite and reloads again afterwards.
 */
#include "editors/StoredFilterList.h"

#include "core/Program.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"
#include "editors/FilterListLoaders.h"

namespace lanthorn {

namespace {

// Layout fields: the section name, the text naming the list in the failure message, the key
// prefixes in the order an entry's values are given, and the loader that refills the list in
// memory.
struct Layout {
    const char* section;
    const char* what; // for the message when the list could not be saved
    QList<const char*> keys;
    void (*load)(Program&);
};

// SpeechFilters falls through to the trailing return, so the function returns a layout for every
// kind, including values outside the enum.
const Layout& layoutOf(FilterListKind kind)
{
    // These function-local statics are built once, on the first call.
    static const Layout gags { "Gags", "the gag list", { "Gag" }, LoadGagList };
    static const Layout triggers { "Trigs", "the trigger list", { "Trig", "React", "Stack" }, LoadTriggerList };
    static const Layout hilites { "Hili", "the hilite list", { "Hili", "CHili", "THili" }, LoadHiliteList };
    static const Layout omissions { "Omits", "the log omission list", { "Omit" }, LoadLogOmissions };
    static const Layout speech { "SpeechFilters", "the speech filter list", { "Filter" }, LoadSpeechFilters };
    switch (kind) {
    case FilterListKind::Gags:
        return gags;
    case FilterListKind::Triggers:
        return triggers;
    case FilterListKind::Hilites:
        return hilites;
    case FilterListKind::Omissions:
        return omissions;
    case FilterListKind::SpeechFilters:
        break;
    }
    return speech;
}

QString key(const char* name, int number)
{
    return QLatin1String(name) + QString::number(number);
}

} // namespace

StoredFilterList::StoredFilterList(Program& program, FilterListKind kind)
    : m_program(program)
    , m_kind(kind)
{
}

void StoredFilterList::load()
{
    // The loader clears the list in memory and reads it again, so nothing from an earlier load
    // remains.
    layoutOf(m_kind).load(m_program);
}

int StoredFilterList::count() const
{
    const ProgramState& state = m_program.state;
    switch (m_kind) {
    case FilterListKind::Gags:
        return int(state.GagList.size());
    case FilterListKind::Triggers:
        return int(state.TriggerList.size());
    case FilterListKind::Hilites:
        return int(state.HiliteList.size());
    case FilterListKind::Omissions:
        return int(state.LogOmissions.size());
    case FilterListKind::SpeechFilters:
        break;
    }
    return int(state.SpeechFilters.size());
}

// The index is not checked; callers keep it between 0 and count() - 1. Numbers and flags are
// turned back into text: the stack word through QString::number and the whole-line flag through
// BoolText.
QStringList StoredFilterList::entry(int index) const
{
    const ProgramState& state = m_program.state;
    switch (m_kind) {
    case FilterListKind::Gags:
        return { QString::fromUtf8(state.GagList[index].Text) };
    case FilterListKind::Triggers: {
        const TriggerEntry& trigger = state.TriggerList[index];
        return { QString::fromUtf8(trigger.Pattern), QString::fromUtf8(trigger.Reaction),
            QString::number(trigger.StackWord) };
    }
    case FilterListKind::Hilites: {
        const HiliteEntry& hilite = state.HiliteList[index];
        return { QString::fromUtf8(hilite.Text), QString::fromUtf8(hilite.ColorCode), BoolText(hilite.WholeLine) };
    }
    case FilterListKind::Omissions:
        return { QString::fromUtf8(state.LogOmissions[index].Text) };
    case FilterListKind::SpeechFilters:
        break;
    }
    return { QString::fromUtf8(state.SpeechFilters[index].Text) };
}

bool StoredFilterList::add(const QStringList& values)
{
    const Layout& layout = layoutOf(m_kind);
    // There must be one value per key, in the layout's key order; for triggers that is pattern,
    // reaction, stack word.
    Q_ASSERT(values.size() == layout.keys.size());
    load();
    // For example, with three gags stored, the new entry goes under Gag4 and Lines becomes 4.
    const int number = count() + 1;
    const QString section = QLatin1String(layout.section);
    SettingsWrite write(m_program, QLatin1String(layout.what));
    for (qsizetype k = 0; k < layout.keys.size(); ++k)
        write.set(section, key(layout.keys[k], number), values[k]);
    // Lines is set after the entry keys it counts.
    write.set(section, QStringLiteral("Lines"), QString::number(number));
    const bool stored = write.finish();
    // The list is reloaded whether or not the write succeeded, so memory shows what the file
    // holds.
    load();
    return stored;
}

bool StoredFilterList::removeAt(int index, const QStringList& shown)
{
    load();
    // The entry is refused when the freshly loaded entry at that index differs from what the
    // caller showed, for example when the file changed after the window was filled.
    if (index < 0 || index >= count() || entry(index) != shown)
        return false;
    return rewriteWithout(index);
}

bool StoredFilterList::removeFirst(const QString& text)
{
    load();
    for (int i = 0; i < count(); ++i) {
        if (entry(i).constFirst() == text)
            return rewriteWithout(i);
    }
    return false;
}

bool StoredFilterList::rewriteWithout(int index)
{
    // The entries before the deleted one keep their numbers; only those after it move up.
    const Layout& layout = layoutOf(m_kind);
    const QString section = QLatin1String(layout.section);
    SettingsWrite write(m_program, QLatin1String(layout.what));
    // For example, with four entries and index 1, the entries at indexes 2 and 3 (stored as
    // numbers 3 and 4) are written to numbers 2 and 3, and Lines becomes 3. The keys numbered 4
    // stay in the file. The entry being deleted is simply overwritten by the next one.
    for (int i = index + 1; i < count() && write.ok(); ++i) {
        const QStringList values = entry(i);
        for (qsizetype k = 0; k < layout.keys.size(); ++k)
            write.set(section, key(layout.keys[k], i), values[k]);
    }
    // The count comes from the list that was loaded before the rewrite, so it is one less than the
    // number of entries that were stored.
    write.set(section, QStringLiteral("Lines"), QString::number(count() - 1));
    const bool stored = write.finish();
    load();
    return stored;
}

} // namespace lanthorn
