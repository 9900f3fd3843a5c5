/*
 * Groups settings writes under one name, sends them through Program::WriteIniString and stops at
 * the first failure, keeping its reason in m_failure. set, removeKey and removeSection all chain
 * through write. finish reports the failure to the player at most once, naming the group, the
 * file's native path and any consequence sentence.
 */
#include "core/SettingsWrite.h"

#include "core/Program.h"

#include <QDir>

namespace lanthorn {

SettingsWrite::SettingsWrite(Program& program, QString what, QString file)
    : m_program(program)
    , m_what(std::move(what))
    , m_file(std::move(file))
{
}

SettingsWrite& SettingsWrite::setConsequence(QString consequence)
{
    m_consequence = std::move(consequence);
    return *this;
}

SettingsWrite& SettingsWrite::set(const QString& section, const QString& key, const QString& value)
{
    return write(section, key, value);
}

SettingsWrite& SettingsWrite::removeKey(const QString& section, const QString& key)
{
    return write(section, key, std::nullopt);
}

SettingsWrite& SettingsWrite::removeSection(const QString& section)
{
    return write(section, std::nullopt, std::nullopt);
}

SettingsWrite& SettingsWrite::write(
    const QString& section, const std::optional<QString>& key, const std::optional<QString>& value)
{
    // Once m_failure is set, ok() is false and every later write is skipped without touching the
    // file.
    if (ok() && !m_program.WriteIniString(section, key, value, m_file)) {
        m_failure = m_program.settings.lastErrorText();
        // An empty reason would leave ok() true, so a fixed text keeps the failure recorded and
        // stops the later writes.
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("The file could not be written.");
    }
    return *this;
}

bool SettingsWrite::finish()
{
    if (ok())
        return true;
    // m_told keeps a second finish() from showing the warning again; that call still returns
    // false.
    if (!m_told) {
        m_told = true;
        QString text = failureText(m_what, QDir::toNativeSeparators(m_program.settings.pathOf(m_file)), m_failure);
        if (!m_consequence.isEmpty())
            text += QStringLiteral("\n\n") + m_consequence;
        m_program.ShowMessage(text, MessageKind::Warning);
    }
    return false;
}

QString SettingsWrite::failureText(const QString& what, const QString& path, const QString& reason)
{
    return QStringLiteral("Lanthorn could not save %1 in %2.\n\n%3").arg(what, path, reason);
}

} // namespace lanthorn
