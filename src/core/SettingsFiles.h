#pragma once

#include "core/IniFile.h"

#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace lanthorn {

inline const QString kSettingsFile = QStringLiteral("Lanthorn.ini");
inline const QString kMailboxFile = QStringLiteral("mailbox.dat");

/// The program's settings files (Lanthorn.ini and mailbox.dat), kept together in one
/// directory. ReadIniString and WriteIniString are the only way the program reaches them.
class SettingsFiles {
public:
    /// The directory is created (owner-only) when the first file is written.
    explicit SettingsFiles(QString directory);

    /// The per-user configuration directory of the program (needs the application name set).
    static QString defaultDirectory();

    const QString& directory() const { return m_directory; }
    QString pathOf(const QString& file) const;

    /// The stored value, or defaultValue when the file, section or key is missing. A file that
    /// is there but cannot be read yields defaultValue as well, and the read is recorded as
    /// failed: error number SettingsReadFailed with the file's path and the system's reason.
    QString ReadIniString(
        const QString& section, const QString& key, const QString& defaultValue, const QString& file = kSettingsFile);

    /// Why a file that is there cannot be read, in the system's words; empty when it can be
    /// read or is missing. While it cannot be read, every write to it is refused.
    QString readFailure(const QString& file);

    /// After a read that failed because its file turned unreadable (it was readable, or not yet
    /// looked at, before): the path and the system's reason. Answered once for each time a file
    /// turns unreadable, so the player hears of it once, not for every value.
    std::optional<QString> takeNewReadFailure() { return std::exchange(m_newReadFailure, std::nullopt); }

    /// key absent: the whole section is removed; value absent: the key is removed;
    /// otherwise key=value is written. A write that fails changes nothing on disk, records
    /// the error number 32767 as the last error with the system's reason, and returns false.
    bool WriteIniString(const QString& section, const std::optional<QString>& key, const std::optional<QString>& value,
        const QString& file = kSettingsFile);

    int lastError() const { return m_lastError; }
    /// Why the last failed read or write failed, in the system's words.
    const QString& lastErrorText() const { return m_lastErrorText; }
    void clearLastError()
    {
        m_lastError = 0;
        m_lastErrorText.clear();
    }

private:
    IniFile& fileNamed(const QString& file);

    QString m_directory;
    std::map<QString, std::unique_ptr<IniFile>> m_files;
    int m_lastError = 0;
    QString m_lastErrorText;
    QSet<QString> m_unreadable; // paths of the files whose last read failed
    std::optional<QString> m_newReadFailure;
};

} // namespace lanthorn
