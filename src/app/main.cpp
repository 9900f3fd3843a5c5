#include "core/CommandLine.h"
#include "core/Program.h"
#include "platform/QtServices.h"
#include "shell/Shell.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <cstdio>

namespace {

/// The program's icon, as the desktop shows it, for every window of the program.
QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/%1x%1.png").arg(size));
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine.append(QString::fromLocal8Bit(argv[i]));
    switch (lanthorn::ReadCommandLine(commandLine)) {
    case lanthorn::CommandLineRequest::Usage:
        std::fputs(lanthorn::UsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case lanthorn::CommandLineRequest::Version: {
        // No window: the version is asked for where there may be no display.
        const QCoreApplication core(argc, argv);
        std::fputs(lanthorn::VersionText(QCoreApplication::applicationDirPath()).toLocal8Bit().constData(), stdout);
        return 0;
    }
    case lanthorn::CommandLineRequest::Start:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lanthorn"));
    QApplication::setDesktopFileName(QStringLiteral(LANTHORN_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());

    lanthorn::QtServices services;
    lanthorn::Program program(lanthorn::SettingsFiles::defaultDirectory(), services);
    // The text after the program name, as one line: "host port" or a telnet link opens a new
    // site at that address.
    const QString arguments = QApplication::arguments().mid(1).join(u' ');
    bool ended = false;
    lanthorn::Shell shell(program, services, arguments, [&ended] {
        ended = true;
        QCoreApplication::exit(0);
    });
    services.setHelpHandler(
        [&shell](lanthorn::HelpCommand command, int topic) { shell.showHelpWindow(command, topic); });
    shell.start();
    // A start-up that gave up (its settings cannot be read) ends before the event loop runs,
    // where exit() would not reach.
    if (ended)
        return 1;
    return QApplication::exec();
}
