/*
 * Keeps one IniFile per resolved path under one directory and sends every settings read and write
 * through it. pathOf folds the two known file names to their own spelling, so differently cased
 * names share one cached IniFile in m_files. fileNamed creates that IniFile on first use and keeps
 * it for later calls. A failed read returns the caller's default and records m_lastError and
 * m_lastErrorText; the set of unreadable paths makes takeNewReadFailure report each newly
 * unreadable file once. A write first creates a missing directory owner-only, then records the
 * IniFile's error string if it fails.
 */
#include "core/SettingsFiles.h"

#include "core/LanthornError.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace lanthorn {

SettingsFiles::SettingsFiles(QString directory)
    : m_directory(std::move(directory))
{
}

QString SettingsFiles::defaultDirectory()
{
    // The application is named "Lanthorn" without an organisation, so this is ~/.config/Lanthorn.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString SettingsFiles::pathOf(const QString& file) const
{
    // Callers name the settings file in various letter cases; they all mean the same file.
    const QString folded = file.toCaseFolded();
    // Case folding makes "LANTHORN.INI" and "lanthorn.ini" both resolve to the path spelt as
    // kSettingsFile, so both share one cache entry and one error state.
    if (folded == kSettingsFile.toCaseFolded())
        return QDir(m_directory).filePath(kSettingsFile);
    if (folded == kMailboxFile.toCaseFolded())
        return QDir(m_directory).filePath(kMailboxFile);
    // Any other name is joined as given, so two spellings of it give two paths and two IniFile
    // objects.
    return QDir(m_directory).filePath(file);
}

IniFile& SettingsFiles::fileNamed(const QString& file)
{
    const QString path = pathOf(file);
    // Keyed by full path; the entry stays in the map, so later calls reuse the same IniFile.
    auto it = m_files.find(path);
    if (it == m_files.end())
        it = m_files.emplace(path, std::make_unique<IniFile>(path)).first;
    return *it->second;
}

QString SettingsFiles::ReadIniString(
    const QString& section, const QString& key, const QString& defaultValue, const QString& file)
{
    const QString path = pathOf(file);
    IniFile& ini = fileNamed(file);
    std::optional<QString> value = ini.value(section, key);
    // A found value means the read worked. readError is asked only when no value came back, and an
    // empty reason there means the file, section or key is simply absent.
    const QString reason = value ? QString() : ini.readError();
    if (reason.isEmpty()) {
        // Taking the path out of the set lets a file that became readable again be reported afresh
        // the next time it fails.
        m_unreadable.remove(path);
        return value.value_or(defaultValue);
    }
    m_lastError = ErrorNumber::SettingsReadFailed;
    m_lastErrorText = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
    // Only the first failure since the file was last readable sets m_newReadFailure; later failed
    // reads of it update m_lastErrorText but not the one-time notice.
    if (!m_unreadable.contains(path)) {
        m_unreadable.insert(path);
        m_newReadFailure = m_lastErrorText;
    }
    return defaultValue;
}

QString SettingsFiles::readFailure(const QString& file)
{
    return fileNamed(file).readError();
}

bool SettingsFiles::WriteIniString(
    const QString& section, const std::optional<QString>& key, const std::optional<QString>& value, const QString& file)
{
    QDir dir(m_directory);
    if (!dir.exists()) {
        // mkpath also creates missing parent folders. If it fails, nothing is written and the
        // error text names the folder.
        if (!QDir().mkpath(m_directory)) {
            m_lastError = ErrorNumber::SettingsWriteFailed;
            m_lastErrorText = QStringLiteral("The folder %1 could not be created.").arg(m_directory);
            return false;
        }
        // Permissions are set only on a folder this call created; a folder that already exists
        // keeps its own.
        QFile::setPermissions(m_directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    IniFile& ini = fileNamed(file);
    bool ok = false;
    // A missing key means the whole section goes. The value is looked at only when a key is given.
    if (!key)
        ok = ini.removeSection(section);
    else if (!value)
        ok = ini.removeKey(section, *key);
    else
        ok = ini.setValue(section, *key, *value);
    if (!ok) {
        m_lastError = ErrorNumber::SettingsWriteFailed;
        m_lastErrorText = ini.errorString();
    }
    return ok;
}

} // namespace lanthorn
