#pragma once

#include <QString>
#include <QStringList>

namespace lanthorn {

/// What the command line asks for before any window opens.
enum class CommandLineRequest {
    Start, ///< start the program; the arguments are its start arguments
    Usage, ///< print how the program is called
    Version, ///< print the version and where the program's files are
};

/// The request of the arguments after the program name: "--help" (or "-h") or "--version" as
/// the first argument; anything else starts the program.
CommandLineRequest ReadCommandLine(const QStringList& arguments);

/// What "--help" prints.
QString UsageText();

/// What "--version" prints, for the program running from programDirectory.
QString VersionText(const QString& programDirectory);

} // namespace lanthorn
