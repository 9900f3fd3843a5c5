#include "worlds/ConvertOldSiteList.h"

#include "core/GetWord.h"
#include "core/LanthornError.h"
#include "core/Program.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"
#include "worlds/SiteBookStore.h"

namespace lanthorn {

bool ConvertOldSiteList(Program& program, int last)
{
    SettingsWrite write(program, QStringLiteral("the sites of the old site list"));
    const QString& sites = kSitesSection;
    const QString settings = QStringLiteral("Settings");
    const QString wrap = NumberText(NumericValue(program.ReadIniString(settings, QStringLiteral("WrapAt"), "80")));
    const QString indent = NumberText(NumericValue(program.ReadIniString(settings, QStringLiteral("IndentAt"), "3")));

    for (int i = 0; i <= last; ++i) {
        const QString number = QString::number(i);
        const QString line = program.ReadIniString(sites, QStringLiteral("World") + number, QStringLiteral(" "));
        int type = 0;
        try {
            type = IntegerValue(program.ReadIniString(sites, QStringLiteral("Type") + number, QStringLiteral("0")));
        } catch (const LanthornError&) {
            type = 0; // an unreadable type converts as the default, MUSH
        }

        // The words keep no blanks at their ends: a middle word carries its following blank,
        // which would end up in the host name or the login.
        const QString name = GetWord(line, 1);
        const auto word = [&](int n) { return GetWord(line, n).trimmed(); };
        const auto set = [&](const QString& key, const QString& value) { write.set(name, key, value); };
        set(QStringLiteral("Host"), word(2));
        set(QStringLiteral("Port"), word(3));
        set(QStringLiteral("UserId"), word(4));
        // An entry without a fifth word gives the whole line here, as the word routine does.
        set(QStringLiteral("Password"), word(5));
        set(QStringLiteral("Type"), QString::number(type));
        set(QStringLiteral("WordWrap"), QStringLiteral("True"));
        set(QStringLiteral("WrapAt"), wrap);
        set(QStringLiteral("Indent"), indent);
        write.set(sites, SiteKey(i), name);
    }
    write.set(sites, QStringLiteral("Total"), QString::number(last + 1));
    write.set(sites, QStringLiteral("Lines"), QStringLiteral("0"));
    for (int i = 0; i <= last; ++i)
        write.removeKey(sites, QStringLiteral("World") + QString::number(i));
    return write.finish();
}

} // namespace lanthorn
