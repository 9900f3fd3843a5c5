#pragma once

#include "core/SettingsFiles.h"

#include <QString>

namespace lanthorn {

class Program;

/// Writes a group of settings the player asked to keep ("the gag list", "the site Moria") as
/// one step. Once a write has failed the rest are skipped, so a list is never stored with one
/// entry written over and the next one missing; finish() tells the player once what was not
/// saved and the system's reason.
///
///     SettingsWrite write(program, QStringLiteral("the gag list"));
///     write.set("Gags", "Lines", "2").set("Gags", "Gag1", first).set("Gags", "Gag2", second);
///     if (!write.finish()) …
class SettingsWrite {
public:
    SettingsWrite(Program& program, QString what, QString file = kSettingsFile);
    SettingsWrite(const SettingsWrite&) = delete;
    SettingsWrite& operator=(const SettingsWrite&) = delete;

    SettingsWrite& set(const QString& section, const QString& key, const QString& value);
    SettingsWrite& removeKey(const QString& section, const QString& key);
    SettingsWrite& removeSection(const QString& section);

    /// A sentence finish() adds to its message, saying what follows from the failure
    /// ("Lanthorn closes now.").
    SettingsWrite& setConsequence(QString consequence);

    /// True while every write so far has succeeded.
    bool ok() const { return m_failure.isEmpty(); }

    /// Tells the player (once) when a write failed; returns whether everything was written.
    bool finish();

    /// The message finish() shows for a failure.
    static QString failureText(const QString& what, const QString& path, const QString& reason);

private:
    SettingsWrite& write(
        const QString& section, const std::optional<QString>& key, const std::optional<QString>& value);

    Program& m_program;
    QString m_what;
    QString m_file;
    QString m_consequence;
    QString m_failure; // the system's reason of the first failure
    bool m_told = false;
};

} // namespace lanthorn
