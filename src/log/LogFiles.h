#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <sys/types.h>

namespace lanthorn {

/// A split log goes on in its next part once the file is longer than this many bytes.
inline constexpr std::int32_t kLogSplitSize = 31000;

/// The first lines of a new log file: the date in the locale's short date format, a line end
/// and an empty line.
QByteArray LogHeader(const QDate& date);

/// The name a log goes on under after a split, for part number `part` (0 for the first split).
/// `current` is the name the log is written under now: its base name before the first split,
/// a part's name after that.
///
/// A part's name is the whole base name with "pt" and the part number put before its extension
/// (from the file name's last dot, unless that is its first character): «game.log» goes on in
/// «gamept0.log», «gamept1.log» and so on; «notes» in «notespt0». As the number always follows
/// "pt", a part's name tells its base name and its number, so two different base names never
/// share a part file. Only the file name changes, never the folder it is in.
QString NextLogPartName(const QString& current, int part);

/// The split files an earlier log left under this base name, from the first on, up to the
/// first that is missing.
QStringList EarlierLogParts(const QString& name);

/// Whether a log file is there with something in it. An empty file, a folder or a name that
/// cannot be looked at counts as no file.
bool LogFileExists(const QString& name);

/// Creates the file anew (an existing one is emptied) holding these bytes, and closes it.
/// Raises LanthornError when the file cannot be written.
void CreateLogFile(const QString& name, const QByteArray& bytes);

/// A log file held open between appends, so that a world under a flood of text costs one write
/// per append rather than an open and a close. Nothing is buffered on our side: after every
/// append the file on disk is complete. The next append opens the file again when it is asked
/// for another name, or when the file was deleted, moved away or replaced meanwhile (the append
/// then goes to whatever file is under the name now, created anew when there is none, as a
/// fresh open would).
class LogFileAppender {
public:
    /// Appends the bytes to the named file (creating it when it is not there); returns the
    /// file's length afterwards. Raises LanthornError when the file cannot be written; the file
    /// is closed then, so the next append tries afresh.
    qint64 append(const QString& name, const QByteArray& bytes);
    /// The named file's length now, opening (or creating) it as append does. Raises
    /// LanthornError when the file cannot be opened.
    qint64 length(const QString& name);
    void close();

private:
    /// Makes m_file the file under the name; returns its length.
    qint64 open(const QString& name);

    QFile m_file;
    // Which file m_file is, to notice when its name leads elsewhere.
    QByteArray m_encodedName;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace lanthorn
