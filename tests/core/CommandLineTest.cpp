/*
 * Checks how ReadCommandLine sorts an argument list and what VersionText prints. Only the first
 * argument decides the request. --help or -h gives Usage, and --version gives Version even with
 * more after it. Anything else starts the program, including a host followed by --help. The
 * version test builds a temporary prefix with bin and share/lanthorn/help, which gives both the
 * found wording and the not-found wording.
 */
#include "core/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lanthorn;

namespace {

TEST(CommandLine, HelpAndVersionFirstAnythingElseStarts)
{
    const struct {
        QStringList arguments;
        CommandLineRequest request;
    } cases[] = {
        { {}, CommandLineRequest::Start },
        { { "mush.example.org", "4201" }, CommandLineRequest::Start },
        { { "telnet://mush.example.org:4201" }, CommandLineRequest::Start },
        { { "--help" }, CommandLineRequest::Usage },
        { { "-h" }, CommandLineRequest::Usage },
        { { "--version" }, CommandLineRequest::Version },
        { { "--version", "ignored" }, CommandLineRequest::Version },
        { { "mush.example.org", "--help" }, CommandLineRequest::Start },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(ReadCommandLine(c.arguments), c.request);
    }
}

TEST(CommandLine, VersionNamesWhereTheProgramsFilesAreOrSaysTheyAreMissing)
{
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    root.mkpath("bin");
    root.mkpath("share/lanthorn/help");
    const QString bin = root.filePath("bin");
    EXPECT_EQ(VersionText(bin).toStdString(),
        "Lanthorn Version 2.2.6\nProgram files: " + root.filePath("share/lanthorn").toStdString() + "\n");

    // Removing only the help folder is enough for the not-found text, and that text names both
    // places looked in: bin first, then share/lanthorn.
    root.rmpath("share/lanthorn/help");
    EXPECT_EQ(VersionText(bin).toStdString(),
        "Lanthorn Version 2.2.6\nProgram files: not found (looked in " + bin.toStdString() + " and "
            + root.filePath("share/lanthorn").toStdString() + ")\n");
}

} // namespace
