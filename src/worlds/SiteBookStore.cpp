/*
 * Loads the site book from the settings into the program state's site list, and writes site
 * sections and the list of site names back through a SettingsWrite. LoadSiteBook reads Total and
 * each Site<i> name, then LoadSite reads that name's section. A key that does not convert falls
 * back to its default, and each site's damaged or out-of-range keys are remembered by index.
 * m_count holds the number of sites loaded and bounds names, firstIndexOf, lastIndexOf and
 * DeleteSite. repair later resets the remembered values of one site to usable ones.
 */
#include "worlds/SiteBookStore.h"

#include "core/LanthornError.h"
#include "core/Palette.h"
#include "core/Program.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"
#include "worlds/SiteSaveRules.h"

namespace lanthorn {

namespace {

// An index is valid exactly when the palette has a colour for it.
bool IsPaletteIndex(int index)
{
    return PaletteColour(index).has_value();
}

/// Reads one key of a site section; a value that does not convert takes the default and its
/// key is remembered as damaged.
class SiteReader {
public:
    // The section is kept by reference, so the reader must not outlive the string it was given;
    // LoadSite keeps both in one scope.
    SiteReader(Program& program, const QString& section)
        : m_program(program)
        , m_section(section)
    {
    }

    QString text(const QString& key, const QString& defaultValue)
    {
        return m_program.ReadIniString(m_section, key, defaultValue);
    }

    // If the stored text fails to convert, the key is added to damaged and the default is
    // converted instead. If that fails too, a value-initialised result (0 or false) is returned.
    // For example, FontSize "x" with default "10" gives 10 and lists FontSize as damaged.
    template <typename Convert> auto value(const QString& key, const QString& defaultValue, Convert convert)
    {
        using Result = decltype(convert(QString()));
        try {
            return convert(text(key, defaultValue));
        } catch (const LanthornError&) {
            damaged.append(key);
        }
        try {
            return convert(defaultValue);
        } catch (const LanthornError&) {
            return Result {}; // a default taken from damaged program settings
        }
    }

    int integer(const QString& key, const QString& defaultValue) { return value(key, defaultValue, IntegerValue); }
    int port(const QString& key, const QString& defaultValue) { return value(key, defaultValue, LongValue); }
    bool boolean(const QString& key, const QString& defaultValue) { return value(key, defaultValue, BooleanText); }

    QStringList damaged;

private:
    Program& m_program;
    const QString& m_section;
};

} // namespace

// Key of the i-th name in the Sites section: 3 gives "Site3".
QString SiteKey(int i)
{
    return QStringLiteral("Site") + QString::number(i);
}

SiteBookStore::SiteBookStore(Program& program)
    : m_program(program)
{
}

int SiteBookStore::LoadSiteBook()
{
    QList<SiteRecord>& sites = m_program.state.Sites;
    // The list restarts as one empty record, so index 0 exists even for an empty book; m_damaged
    // and m_count restart to match.
    sites = { SiteRecord {} };
    m_damaged = { {} };
    m_count = 0;

    int total = 0;
    try {
        total = IntegerValue(m_program.ReadIniString(kSitesSection, QStringLiteral("Total"), QStringLiteral("0")));
    } catch (const LanthornError&) {
        // A count beyond any list the program writes: there is no book to trust.
        total = 0;
    }
    // A Total of zero or below leaves that single empty record and a count of 0.
    if (total < 1)
        return 0;

    // Sized before the loop so that LoadSite can fill Sites[i] and m_damaged[i] by index.
    sites.resize(total);
    m_damaged.resize(total);
    for (int i = 0; i < total; ++i) {
        // A missing name reads as a blank, and that blank is then used as the section name.
        const QString name = m_program.ReadIniString(kSitesSection, SiteKey(i), QStringLiteral(" "));
        sites[i].Name = name;
        LoadSite(name, i);
    }
    m_count = total;
    return total;
}

void SiteBookStore::LoadSite(const QString& name, int i)
{
    const ProgramState& state = m_program.state;
    const FontChoice& font = state.DefaultFont;
    const QString blank = QStringLiteral(" ");
    SiteReader read(m_program, name);
    SiteRecord& site = m_program.state.Sites[i];

    site.Host = read.text(QStringLiteral("Host"), blank);
    site.Port = read.port(QStringLiteral("Port"), blank);
    site.UserId = read.text(QStringLiteral("UserID"), blank);
    site.Password = read.text(QStringLiteral("Password"), blank);
    site.Type = read.integer(QStringLiteral("Type"), QStringLiteral("0"));
    site.WordWrap = read.boolean(QStringLiteral("WordWrap"), QStringLiteral("False"));
    site.WrapAt = read.integer(QStringLiteral("WrapAt"), QStringLiteral("80"));
    site.Indent = read.integer(QStringLiteral("Indent"), QStringLiteral("2"));
    // Font and colour keys default to the program's default font and screen colours, so a site
    // without them follows the program settings.
    site.Font = read.text(QStringLiteral("Font"), font.name);
    site.FontSize = read.integer(QStringLiteral("FontSize"), NumberText(font.size));
    site.FontBold = read.boolean(QStringLiteral("FontBold"), BoolText(font.bold));
    site.FontItalic = read.boolean(QStringLiteral("FontItalic"), BoolText(font.italic));
    site.TFColor = read.integer(QStringLiteral("TFColor"), QString::number(state.Screen.TFColor));
    site.TBColor = read.integer(QStringLiteral("TBColor"), QString::number(state.Screen.TBColor));
    site.BoldANSI = read.integer(QStringLiteral("BoldANSI"), QStringLiteral("1"));
    site.Encoding
        = WorldEncodingFromName(read.text(QStringLiteral("Encoding"), WorldEncodingName(WorldEncoding::Utf8)));
    site.Compress = read.boolean(QStringLiteral("Compress"), QStringLiteral("True"));
    // Stored as a number, and any non-zero value counts as on.
    site.Silent = read.integer(QStringLiteral("Silent"), QStringLiteral("0")) != 0;
    site.TLS = read.boolean(QStringLiteral("TLS"), QStringLiteral("False"));
    site.TLSPin = read.text(QStringLiteral("TLSPin"), QString()).trimmed();
    site.Reconnect = read.boolean(QStringLiteral("Reconnect"), QStringLiteral("False"));

    // Values that were read but that the Connect window cannot show.
    const auto check = [&](const QString& key, bool valid) {
        // A key is listed only once, even when it failed to convert and its default is also out of
        // range.
        if (!valid && !read.damaged.contains(key))
            read.damaged.append(key);
    };
    // Values that fell back to defaults are checked too, since those defaults come from program
    // settings that may themselves be out of range.
    check(QStringLiteral("Type"), site.Type == kSiteTypeMush || site.Type == kSiteTypeMud);
    check(QStringLiteral("FontSize"), site.FontSize >= 1);
    check(QStringLiteral("TFColor"), IsPaletteIndex(site.TFColor));
    check(QStringLiteral("TBColor"), IsPaletteIndex(site.TBColor));

    // Grows the list when LoadSite is called for an index past the loaded sites.
    if (m_damaged.size() <= i)
        m_damaged.resize(i + 1);
    m_damaged[i] = read.damaged;
}

void SiteBookStore::SaveSite(SettingsWrite& settings, const QString& name, const SiteFields& fields)
{
    const auto write = [&](const QString& key, const QString& value) { settings.set(name, key, value); };
    write(QStringLiteral("Host"), fields.Host);
    write(QStringLiteral("Port"), fields.Port);
    write(QStringLiteral("UserId"), fields.UserId);
    write(QStringLiteral("Password"), fields.Password);
    // A MUD site writes no wrap keys.
    if (fields.Type == kSiteTypeMud) {
        // The wrap keys belong to MUSH sites; values stored earlier stay where they are.
        write(QStringLiteral("Type"), QStringLiteral("1"));
    } else {
        write(QStringLiteral("Type"), QStringLiteral("0"));
        write(QStringLiteral("WordWrap"), BoolText(fields.WordWrap));
        write(QStringLiteral("WrapAt"), fields.WrapAt);
        write(QStringLiteral("Indent"), fields.Indent);
    }
    write(QStringLiteral("Font"), fields.Font.name);
    write(QStringLiteral("FontSize"), NumberText(fields.Font.size));
    write(QStringLiteral("FontBold"), BoolText(fields.Font.bold));
    write(QStringLiteral("FontItalic"), BoolText(fields.Font.italic));
    write(QStringLiteral("TFColor"), fields.TFColor);
    write(QStringLiteral("TBColor"), fields.TBColor);
    // Written as 1 or 0 because the loader reads BoldANSI and Silent as integers, not as booleans.
    write(QStringLiteral("BoldANSI"), fields.BoldANSI ? QStringLiteral("1") : QStringLiteral("0"));
    // Written after the older keys, which older files hold alone.
    write(QStringLiteral("Encoding"), WorldEncodingName(fields.Encoding));
    write(QStringLiteral("Compress"), BoolText(fields.Compress));
    write(QStringLiteral("Silent"), fields.Silent ? QStringLiteral("1") : QStringLiteral("0"));
    write(QStringLiteral("TLS"), BoolText(fields.TLS));
    write(QStringLiteral("TLSPin"), fields.TLSPin);
    write(QStringLiteral("Reconnect"), BoolText(fields.Reconnect));
}

// The new name takes index m_count, and Total becomes one above it. m_count itself is not changed
// here.
void SiteBookStore::AddSiteName(SettingsWrite& write, const QString& name)
{
    write.set(kSitesSection, SiteKey(m_count), name);
    write.set(kSitesSection, QStringLiteral("Total"), QString::number(m_count + 1));
}

// Rewrites the Site<i> names in order without every entry equal to name, and returns how many
// matched. For example, names A, B, A with A deleted give Site0 = B, Total 1 and a result of 2.
int SiteBookStore::DeleteSite(SettingsWrite& write, const QString& name)
{
    const QList<SiteRecord>& sites = m_program.state.Sites;
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        if (sites[i].Name == name) {
            // A site named like one of the program's own sections shares that section, so the
            // section is kept.
            if (!IsProgramSection(name))
                write.removeSection(name);
        } else {
            write.set(kSitesSection, SiteKey(kept), sites[i].Name);
            ++kept;
        }
    }
    write.set(kSitesSection, QStringLiteral("Total"), QString::number(kept));
    return m_count - kept;
}

QStringList SiteBookStore::names() const
{
    QStringList out;
    for (int i = 0; i < m_count; ++i)
        out.append(m_program.state.Sites[i].Name);
    return out;
}

// Exact, case-sensitive match over the loaded sites; -1 when none matches.
int SiteBookStore::firstIndexOf(const QString& name) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_program.state.Sites[i].Name == name)
            return i;
    }
    return -1;
}

int SiteBookStore::lastIndexOf(const QString& name) const
{
    for (int i = m_count - 1; i >= 0; --i) {
        if (m_program.state.Sites[i].Name == name)
            return i;
    }
    return -1;
}

// An index outside the loaded sites has no damaged keys.
QStringList SiteBookStore::damagedKeys(int i) const
{
    return i >= 0 && i < m_damaged.size() ? m_damaged[i] : QStringList();
}

// Only values still invalid are reset; a key damaged only by a failed conversion already holds its
// default and is left as it is.
void SiteBookStore::repair(int i)
{
    if (i < 0 || i >= m_damaged.size())
        return;
    SiteRecord& site = m_program.state.Sites[i];
    for (const QString& key : std::as_const(m_damaged[i])) {
        if (key == u"TFColor" && !IsPaletteIndex(site.TFColor)) {
            // Text colour falls back to palette index 0, background to 15.
            site.TFColor = 0;
        } else if (key == u"TBColor" && !IsPaletteIndex(site.TBColor)) {
            site.TBColor = 15;
        } else if (key == u"FontSize" && site.FontSize < 1) {
            // Rounded as a stored size is when it is read.
            int size = 10;
            try {
                // The default font size is rounded to an integer; if that fails, or the result is
                // below 1, the size becomes 10.
                size = ToInteger(m_program.state.DefaultFont.size);
            } catch (const LanthornError&) {
            }
            site.FontSize = size >= 1 ? size : 10;
        } else if (key == u"Type" && site.Type != kSiteTypeMud) {
            site.Type = kSiteTypeMush;
        }
    }
    // The list is cleared even for keys left unchanged, so the site reports no damage afterwards.
    m_damaged[i].clear();
}

} // namespace lanthorn
