/*
 * Turns the arguments after the program name into a request, and builds the texts that the help
 * and version requests print. ReadCommandLine looks only at the first argument, so a flag placed
 * after an address starts the program. VersionText names the directory that holds the program
 * files, or, when that directory lacks them, both places it searched.
 */
#include "core/CommandLine.h"

#include "core/Program.h"
#include "core/ProgramFiles.h"

namespace lanthorn {

CommandLineRequest ReadCommandLine(const QStringList& arguments)
{
    // With no arguments, value(0) gives an empty string, which matches no flag, so the program
    // starts.
    const QString first = arguments.value(0);
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h"))
        return CommandLineRequest::Usage;
    if (first == QStringLiteral("--version"))
        return CommandLineRequest::Version;
    return CommandLineRequest::Start;
}

QString UsageText()
{
    return QStringLiteral("Usage: lanthorn [HOST PORT | telnet://HOST[:PORT]]\n"
                          "\n"
                          "Lanthorn is a client for MUSH and MUD worlds. Given an address, it opens the\n"
                          "Connect window with a new site there.\n"
                          "\n"
                          "  -h, --help     show this text\n"
                          "      --version  show the version and where the program's files are\n");
}

QString VersionText(const QString& programDirectory)
{
    const QString files = FindProgramFiles(programDirectory);
    const QString where = HoldsProgramFiles(files)
        ? files
        : QStringLiteral("not found (looked in %1 and %2)")
              .arg(programDirectory, InstalledFilesDirectory(programDirectory));
    return kVersionText + QStringLiteral("\nProgram files: ") + where + u'\n';
}

} // namespace lanthorn
