/*
 * Reads and edits an INI settings file while keeping each line's raw bytes, so comments, spacing,
 * unknown lines and the CRLF or LF style survive a rewrite. Each access calls refresh, which stats
 * the file and parses it again only when size, inode or times changed. Parsing splits the file
 * into sections of lines, and reindex maps case-folded names to section positions and to each
 * key's first line. setValue, removeKey and removeSection edit the lines in memory, then save
 * writes the whole file through QSaveFile. A file that could not be read refuses every edit.
 */
#include "core/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace lanthorn {

namespace {

const QByteArray kEscapedSuffix = "[escaped]";

// Bytes that are not valid UTF-8 are read as Latin-1, so every byte still yields a character.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

QString fold(const QString& name)
{
    return name.toCaseFolded();
}

// A trailing CR is stripped too, so keys and headers from a CRLF file carry no CR; a leading CR is
// kept.
QByteArray trimmedBlanks(const QByteArray& bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\t'))
        ++begin;
    while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t' || bytes[end - 1] == '\r'))
        --end;
    return bytes.mid(begin, end - begin);
}

/// Writes everything or fails with the system's reason: a write that took only part of the
/// bytes is followed by another, which then fails and says why (a full disk).
bool writeAll(QSaveFile& file, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return file.error() == QFileDevice::NoError;
}

QByteArray withoutCarriageReturn(const QByteArray& raw)
{
    return raw.endsWith('\r') ? raw.left(raw.size() - 1) : raw;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

bool IniFile::isStorableName(const QString& name)
{
    // Brackets, '=' and line breaks would change how the line parses when read back. Surrounding
    // blanks would be trimmed away, so the name read back would not match.
    if (name.isEmpty() || name.trimmed() != name)
        return false;
    for (QChar c : name) {
        if (c == u'[' || c == u']' || c == u'=' || c == u'\r' || c == u'\n')
            return false;
    }
    return true;
}

namespace {

// A value with CR or LF is stored with them (and the backslash) escaped.
QByteArray escapeValue(const QString& value)
{
    // For example, the value a, LF, b is stored as the four bytes a, backslash, n, b.
    QByteArray out;
    const QByteArray utf8 = value.toUtf8();
    out.reserve(utf8.size() + 8);
    for (char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescapeValue(const QByteArray& stored)
{
    QByteArray out;
    out.reserve(stored.size());
    // A backslash before any other byte, or at the end, is kept as it is. Decoding follows
    // unescaping because the escapes are plain ASCII.
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '\\' && i + 1 < stored.size()) {
            const char next = stored[i + 1];
            if (next == '\\' || next == 'r' || next == 'n') {
                out += next == '\\' ? '\\' : (next == 'r' ? '\r' : '\n');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return decode(out);
}

} // namespace

IniFile::DiskState IniFile::diskState() const
{
    // A missing file or directory counts as absent with no error, and reads as an empty file. Any
    // other stat failure keeps its errno. A found file reports its size, inode, and modification
    // and change times to the nanosecond.
    struct stat info { };
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0) {
        DiskState missing;
        if (errno != ENOENT && errno != ENOTDIR)
            missing.error = errno;
        return missing;
    }
    return { true, 0, qint64(info.st_size), qint64(info.st_ino), qint64(info.st_mtim.tv_sec),
        qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec), qint64(info.st_ctim.tv_nsec) };
}

bool IniFile::refresh()
{
    // One stat per read: a file changed on disk (by hand, or by another copy of the program)
    // is read again.
    const DiskState disk = diskState();
    // The parsed content is reused only after a successful load of a file whose state has not
    // changed since then.
    if (m_loaded && disk == m_disk)
        return true;

    QByteArray content;
    m_readError.clear();
    if (disk.error != 0) {
        m_readError = QString::fromLocal8Bit(std::strerror(disk.error));
    } else if (disk.exists) {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            m_readError = file.errorString();
    }
    if (!m_readError.isEmpty()) {
        // Nothing of the file is known; the next access tries again.
        parse({});
        m_loaded = false;
        return false;
    }
    parse(content);
    m_loaded = true;
    m_disk = disk;
    return true;
}

QString IniFile::readError()
{
    refresh();
    return m_readError;
}

// Returns true and sets m_error when the file cannot be read. Saving at that point would replace
// the whole file with only what was edited.
bool IniFile::refuseUnreadable()
{
    if (refresh())
        return false;
    m_error = QStringLiteral("The file cannot be read (%1), so Lanthorn leaves it as it is.").arg(m_readError);
    return true;
}

void IniFile::parse(const QByteArray& content)
{
    // The first section has no header and holds the lines before any header. It is always present,
    // so last() below always has a section to append to.
    m_sections.clear();
    m_sections.append(Section {});
    m_crlf = false;
    if (content.isEmpty()) {
        reindex();
        return;
    }

    // The first line's ending decides the style for new lines. Lines already in the file keep
    // whatever CR they have in raw.
    const qsizetype firstFeed = content.indexOf('\n');
    if (firstFeed > 0 && content[firstFeed - 1] == '\r')
        m_crlf = true;

    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype feed = content.indexOf('\n', start);
        if (feed < 0)
            feed = content.size();
        QByteArray raw = content.mid(start, feed - start);
        start = feed + 1;

        const QByteArray trimmed = trimmedBlanks(raw);
        if (trimmed.startsWith('[')) {
            qsizetype close = trimmed.indexOf(']');
            Section section;
            section.hasHeader = true;
            section.header = raw;
            // The name runs from after '[' to the first ']', or to the end when there is none. For
            // example, "[Setup] ; x" gives Setup.
            section.nameFolded = fold(decode(trimmed.mid(1, close < 0 ? -1 : close - 1)));
            m_sections.append(std::move(section));
            continue;
        }

        Line line;
        line.raw = std::move(raw);
        const qsizetype equals = line.raw.indexOf('=');
        // A line with no '=', or with '=' first, has no key. It is kept only as raw text, like a
        // comment or a blank line.
        if (equals > 0) {
            QByteArray key = trimmedBlanks(line.raw.left(equals));
            if (key.endsWith(kEscapedSuffix)) {
                key.chop(kEscapedSuffix.size());
                line.escaped = true;
            }
            if (!key.isEmpty())
                line.keyFolded = fold(decode(key));
        }
        m_sections.last().lines.append(std::move(line));
    }
    reindex();
}

void IniFile::reindexSection(Section& section)
{
    section.firstLineOfKey.clear();
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        const QString& key = section.lines[i].keyFolded;
        // Only the first line of a repeated key is indexed, so value reads it and setValue
        // replaces it.
        if (!key.isEmpty() && !section.firstLineOfKey.contains(key))
            section.firstLineOfKey.insert(key, i);
    }
}

void IniFile::reindex()
{
    m_sectionIndex.clear();
    // Several sections may share a name. Each name lists the positions of all its sections in file
    // order.
    for (int i = 0; i < m_sections.size(); ++i) {
        reindexSection(m_sections[i]);
        if (m_sections[i].hasHeader)
            m_sectionIndex[m_sections[i].nameFolded].append(i);
    }
}

std::optional<QString> IniFile::value(const QString& section, const QString& key)
{
    refresh();
    const QString sectionFolded = fold(section);
    const QString keyFolded = fold(key);
    // The first section of that name holding the key wins. Without one, or after a failed read,
    // which leaves no sections with headers, the result is nullopt.
    for (int index : sectionsNamed(sectionFolded)) {
        const Section& found = m_sections[index];
        const auto at = found.firstLineOfKey.constFind(keyFolded);
        if (at == found.firstLineOfKey.cend())
            continue;
        const Line& line = found.lines[*at];
        // The value starts after the first '=', since stored keys cannot contain one. Blanks
        // around the value are kept; only a CRLF file's CR is removed.
        const QByteArray stored = withoutCarriageReturn(line.raw.mid(line.raw.indexOf('=') + 1));
        return line.escaped ? unescapeValue(stored) : decode(stored);
    }
    return std::nullopt;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    m_error.clear();
    if (!isStorableName(section) || !isStorableName(key)) {
        m_error = QStringLiteral("The name cannot be stored in a settings file.");
        return false;
    }
    if (refuseUnreadable())
        return false;

    const bool escape = value.contains(u'\r') || value.contains(u'\n');
    const auto makeLine = [&](const QByteArray& spelling) {
        Line line;
        line.keyFolded = fold(key);
        line.escaped = escape;
        // For example, the key Notes with the value a, LF, b gives the line Notes[escaped]=a\nb. A
        // plain value is written as UTF-8 unchanged.
        line.raw = spelling + (escape ? kEscapedSuffix : QByteArray()) + '='
            + (escape ? escapeValue(value) : value.toUtf8());
        if (m_crlf)
            line.raw += '\r';
        return line;
    };

    const QList<int> named = sectionsNamed(fold(section));
    bool replaced = false;
    for (int index : named) {
        Section& found = m_sections[index];
        const auto at = found.firstLineOfKey.constFind(fold(key));
        if (at == found.firstLineOfKey.cend())
            continue;
        Line& existing = found.lines[*at];
        // Keep the key as the file already spells it.
        QByteArray spelling = trimmedBlanks(existing.raw.left(existing.raw.indexOf('=')));
        if (existing.escaped)
            spelling.chop(kEscapedSuffix.size());
        existing = makeLine(spelling);
        replaced = true;
        break;
    }
    Line line = makeLine(key.toUtf8());
    if (!replaced) {
        if (named.isEmpty()) {
            // A new section goes at the end of the file, with its header spelled as the caller
            // gave it.
            Section created;
            created.hasHeader = true;
            created.nameFolded = fold(section);
            created.header = '[' + section.toUtf8() + ']' + (m_crlf ? "\r" : "");
            m_sections.append(std::move(created));
            m_sections.last().lines.append(std::move(line));
            reindex();
        } else {
            // Append after the last key of the section, before any blank lines that separate it
            // from the next section.
            QList<Line>& lines = m_sections[named.first()].lines;
            qsizetype at = lines.size();
            while (at > 0 && trimmedBlanks(lines[at - 1].raw).isEmpty())
                --at;
            lines.insert(at, std::move(line));
            reindexSection(m_sections[named.first()]);
        }
    }
    return save();
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    m_error.clear();
    if (refuseUnreadable())
        return false;
    const QString keyFolded = fold(key);
    bool removed = false;
    for (int index : sectionsNamed(fold(section))) {
        // Every line of the key goes, in every section of that name, not only the first. When
        // nothing matched, nothing is written and the result is true.
        if (m_sections[index].lines.removeIf([&](const Line& line) { return line.keyFolded == keyFolded; }) > 0) {
            removed = true;
            reindexSection(m_sections[index]);
        }
    }
    return removed ? save() : true;
}

bool IniFile::removeSection(const QString& section)
{
    m_error.clear();
    if (refuseUnreadable())
        return false;
    const QList<int> named = sectionsNamed(fold(section));
    if (named.isEmpty())
        return true;
    // Because the positions are in file order, removing from the back leaves the ones still to
    // remove unshifted.
    for (auto it = named.crbegin(); it != named.crend(); ++it)
        m_sections.removeAt(*it);
    reindex();
    return save();
}

bool IniFile::save()
{
    QByteArray content;
    // Each line is written with '\n'. CRLF lines keep their CR from raw, and a file without a
    // final line feed gains one.
    for (const Section& section : std::as_const(m_sections)) {
        if (section.hasHeader) {
            content += section.header;
            content += '\n';
        }
        for (const Line& line : section.lines) {
            content += line.raw;
            content += '\n';
        }
    }

    // Unbuffered, so that a short write (a full disk) is seen here and not lost in a flush.
    QSaveFile file(m_path);
    // The file is made readable and writable by its owner only. Nothing replaces the old file
    // unless commit succeeds.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && writeAll(file, content)
        && file.commit();
    if (!written) {
        m_error = file.errorString();
        file.cancelWriting();
        m_loaded = false; // what is in memory was not stored: read the file again next time
        return false;
    }
    // Recording the written file's state stops the next refresh from parsing again what memory
    // already holds.
    m_disk = diskState();
    return true;
}

} // namespace lanthorn
