/*
 * Handles the file side of logging: creating a log with its date header, appending through a file
 * kept open, naming split parts, and turning any failure into a LanthornError with a fixed number
 * and wording. openError works out the cause of a failed open from what the name leads to, and
 * writeError does the same for a failed write. Part names are built by putting "pt" and a number
 * before the extension, and baseOfPart reverses that. LogFileAppender reopens its file only when
 * the name or the file behind it has changed.
 */
#include "log/LogFiles.h"

#include "core/LanthornError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <sys/stat.h>

namespace lanthorn {

namespace {

// The file errors the log reports, numbered and worded as the program always has.
constexpr int kBadFileName = 52;
constexpr int kDeviceError = 57;
constexpr int kDiskFull = 61;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccessError = 75;
constexpr int kPathNotFound = 76;

const QString kSource = QStringLiteral("LogWriter");

// The checks run in order: empty name, a folder, a missing folder, no write permission (on the
// file, or on its folder when the file is not there), and otherwise a general access error.
LanthornError openError(const QString& name)
{
    if (name.isEmpty())
        return { kBadFileName, QStringLiteral("Bad file name or number"), kSource };
    const QFileInfo info(name);
    if (info.isDir())
        return { kPathFileAccessError, QStringLiteral("Path/File access error"), kSource };
    if (!info.absoluteDir().exists())
        return { kPathNotFound, QStringLiteral("Path not found"), kSource };
    const bool writable = info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
    if (!writable)
        return { kPermissionDenied, QStringLiteral("Permission denied"), kSource };
    return { kPathFileAccessError, QStringLiteral("Path/File access error"), kSource };
}

LanthornError writeError(const QFile& file)
{
    // A resource error is reported as a full disk; every other write failure counts as a device
    // error.
    if (file.error() == QFileDevice::ResourceError)
        return { kDiskFull, QStringLiteral("Disk full"), kSource };
    return { kDeviceError, QStringLiteral("Device I/O error"), kSource };
}

void writeAll(QFile& file, const QByteArray& bytes)
{
    // A short write and a failed flush both count as a failure.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw writeError(file);
}

} // namespace

QByteArray LogHeader(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat).toUtf8() + "\r\n\r\n";
}

namespace {

const QString kPartMark = QStringLiteral("pt");

/// Where a name's extension starts (its size when it has none) and where its file name starts.
struct NameParts {
    qsizetype fileStart;
    qsizetype extension;
};

NameParts partsOf(const QString& name)
{
    // fileStart is the position after the last slash, or 0 when there is none. A dot at the start
    // of the file name, or one inside a folder name, marks no extension. For "a.b/notes" the dot
    // is at 1 and fileStart is 4, so the extension starts at the end.
    const qsizetype fileStart = name.lastIndexOf(u'/') + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    return { fileStart, dot > fileStart ? dot : name.size() };
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// The base name of a part's name: "pt" and the number before the extension taken out.
QString baseOfPart(const QString& part)
{
    const NameParts at = partsOf(part);
    qsizetype digits = at.extension;
    // Walks back over the digits just before the extension. For "gamept12.log" the extension is at
    // 8, the digits start at 6 and the mark at 4; "pt" is there, so the result is "game.log".
    while (digits > at.fileStart && isDigit(part[digits - 1]))
        --digits;
    const qsizetype mark = digits - kPartMark.size();
    // With no digits, no room for "pt", or no "pt" before the digits, the name is not a part's and
    // is returned unchanged.
    if (digits == at.extension || mark < at.fileStart || part.mid(mark, kPartMark.size()) != kPartMark)
        return part;
    return part.left(mark) + part.mid(at.extension);
}

QString partOf(const QString& base, int part)
{
    const NameParts at = partsOf(base);
    // For example, partOf("game.log", 0) gives "gamept0.log", and partOf("notes", 2) gives
    // "notespt2".
    return base.left(at.extension) + kPartMark + QString::number(part) + base.mid(at.extension);
}

} // namespace

QString NextLogPartName(const QString& current, int part)
{
    // Part 0 treats current as the base name as it stands. Later parts first strip the current
    // part's marker: ("gamept0.log", 1) becomes "game.log", then "gamept1.log".
    return partOf(part == 0 ? current : baseOfPart(current), part);
}

QStringList EarlierLogParts(const QString& name)
{
    QStringList parts;
    // Counts from part 0 and stops at the first name that is not a regular file, so parts after a
    // gap are not listed.
    for (int part = 0;; ++part) {
        const QString file = partOf(name, part);
        if (!QFileInfo(file).isFile())
            return parts;
        parts.append(file);
    }
}

bool LogFileExists(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QFileInfo info(name);
    // A file with no bytes counts as no log.
    return info.isFile() && info.size() > 0;
}

void CreateLogFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    // Truncate empties an existing file before the header goes in.
    if (name.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw openError(name);
    writeAll(file, bytes);
}

qint64 LogFileAppender::open(const QString& name)
{
    // One look at the name tells whether the open file is still the one it leads to (not
    // deleted, moved away or replaced) and how long it is.
    struct stat named { };
    // The same file only if it is open under this name and a stat of the name gives the same
    // device and inode. A deleted or moved file fails the stat or the match, so it is opened again
    // under the name.
    const bool same = m_file.isOpen() && m_file.fileName() == name && ::stat(m_encodedName.constData(), &named) == 0
        && named.st_dev == m_device && named.st_ino == m_inode;
    if (!same) {
        close();
        m_file.setFileName(name);
        // Unbuffered hands each write straight to the system; fstat on the new handle records
        // which file was opened and its size.
        if (name.isEmpty() || !m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)
            || ::fstat(m_file.handle(), &named) != 0) {
            close();
            throw openError(name);
        }
        m_encodedName = QFile::encodeName(name);
        m_device = named.st_dev;
        m_inode = named.st_ino;
    }
    // The length before any write: from stat of the name when the file was kept, or from fstat of
    // the fresh handle.
    return qint64(named.st_size);
}

qint64 LogFileAppender::length(const QString& name)
{
    return open(name);
}

qint64 LogFileAppender::append(const QString& name, const QByteArray& bytes)
{
    const qint64 before = open(name);
    try {
        writeAll(m_file, bytes);
    } catch (const LanthornError&) {
        // Closed so that the next open starts from the name again rather than from a handle that
        // failed.
        close();
        throw;
    }
    // The length after the append, counted from the length before plus the bytes written.
    return before + bytes.size();
}

void LogFileAppender::close()
{
    m_file.close();
}

} // namespace lanthorn
