#include "worlds/ConvertOldSiteList.h"

#include "core/GetWord.h"
#include "core/LanthornError.h"
#include "core/Program.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"
#include "worlds/SiteBookStore.h"
#include "worlds/SiteSaveRules.h"

#include <algorithm>

namespace lanthorn {

namespace {

bool IsTaken(const QString& name, const QStringList& taken)
{
    return taken.contains(name, Qt::CaseInsensitive);
}

} // namespace

QString ConvertedSiteName(const QString& word, const QStringList& taken)
{
    QString base = word;
    base.remove(u'[').remove(u']').remove(u'=');
    base = base.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Old site");
    if (IsProgramSection(base))
        base += QStringLiteral(" site");
    QString name = base;
    for (int n = 2; SiteNameRefusal(name) || IsTaken(name, taken); ++n)
        name = base + u' ' + QString::number(n);
    return name;
}

bool ConvertOldSiteList(Program& program, int last)
{
    if (last < 0)
        return true;
    SettingsWrite write(program, QStringLiteral("the sites of the old site list"));
    const QString& sites = kSitesSection;
    const QString settings = QStringLiteral("Settings");
    const QString wrap = NumberText(NumericValue(program.ReadIniString(settings, QStringLiteral("WrapAt"), "80")));
    const QString indent = NumberText(NumericValue(program.ReadIniString(settings, QStringLiteral("IndentAt"), "3")));

    // The sites already in the book stay; the old entries are added after them.
    int total = 0;
    try {
        total = std::max(0, IntegerValue(program.ReadIniString(sites, QStringLiteral("Total"), QStringLiteral("0"))));
    } catch (const LanthornError&) {
        total = 0; // a count the book cannot have, as the site book reads it
    }
    QStringList names;
    for (int i = 0; i < total; ++i)
        names.append(program.ReadIniString(sites, SiteKey(i), QStringLiteral(" ")));

    for (int i = 0; i <= last; ++i) {
        const QString number = QString::number(i);
        const QString line = program.ReadIniString(sites, QStringLiteral("World") + number, QStringLiteral(" "));
        if (line.trimmed().isEmpty())
            continue; // nothing to convert
        int type = 0;
        try {
            type = IntegerValue(program.ReadIniString(sites, QStringLiteral("Type") + number, QStringLiteral("0")));
        } catch (const LanthornError&) {
            type = 0; // an unreadable type converts as the default, MUSH
        }

        // A word the entry does not have is empty. The words keep no blanks at their ends: a
        // middle word carries its following blank, which would end up in the host or the login.
        const int words = WordCount(line);
        const auto word = [&](int n) { return n <= words ? GetWord(line, n).trimmed() : QString(); };
        const QString name = ConvertedSiteName(word(1), names);
        const auto set = [&](const QString& key, const QString& value) { write.set(name, key, value); };
        set(QStringLiteral("Host"), word(2));
        set(QStringLiteral("Port"), word(3));
        set(QStringLiteral("UserId"), word(4));
        set(QStringLiteral("Password"), word(5));
        set(QStringLiteral("Type"), QString::number(type));
        set(QStringLiteral("WordWrap"), QStringLiteral("True"));
        set(QStringLiteral("WrapAt"), wrap);
        set(QStringLiteral("Indent"), indent);
        write.set(sites, SiteKey(int(names.size())), name);
        names.append(name);
    }
    write.set(sites, QStringLiteral("Total"), QString::number(names.size()));
    write.set(sites, QStringLiteral("Lines"), QStringLiteral("0"));
    for (int i = 0; i <= last; ++i)
        write.removeKey(sites, QStringLiteral("World") + QString::number(i));
    return write.finish();
}

} // namespace lanthorn
