#include "core/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lanthorn {

namespace {

/// Where an installed program's files are, seen from the folder the program is installed in
/// (the build sets it from its install layout, normally "../share/lanthorn").
const QString kInstalledFiles = QStringLiteral(LANTHORN_INSTALLED_FILES);

bool holdsProgramFiles(const QDir& dir)
{
    return QFileInfo(dir.filePath(QStringLiteral("help"))).isDir()
        || QFileInfo(dir.filePath(QStringLiteral("tile.bmp"))).isFile();
}

} // namespace

QString FindProgramFiles(const QString& programDirectory)
{
    const QDir beside(programDirectory);
    if (holdsProgramFiles(beside))
        return beside.path();
    const QDir installed(QDir::cleanPath(beside.filePath(kInstalledFiles)));
    if (holdsProgramFiles(installed))
        return installed.path();
    return beside.path();
}

QString ProgramFilesDirectory()
{
    return FindProgramFiles(QCoreApplication::applicationDirPath());
}

} // namespace lanthorn
