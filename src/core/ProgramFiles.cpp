#include "core/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lanthorn {

namespace {

/// Where an installed program's files are, seen from the folder the program is installed in
/// (the build sets it from its install layout, normally "../share/lanthorn").
const QString kInstalledFiles = QStringLiteral(LANTHORN_INSTALLED_FILES);

} // namespace

bool HoldsProgramFiles(const QString& directory)
{
    const QDir dir(directory);
    return QFileInfo(dir.filePath(QStringLiteral("help"))).isDir()
        || QFileInfo(dir.filePath(QStringLiteral("tile.bmp"))).isFile();
}

QString InstalledFilesDirectory(const QString& programDirectory)
{
    return QDir::cleanPath(QDir(programDirectory).filePath(kInstalledFiles));
}

QString FindProgramFiles(const QString& programDirectory)
{
    const QString beside = QDir(programDirectory).path();
    if (HoldsProgramFiles(beside))
        return beside;
    const QString installed = InstalledFilesDirectory(programDirectory);
    if (HoldsProgramFiles(installed))
        return installed;
    return beside;
}

QString ProgramFilesDirectory()
{
    return FindProgramFiles(QCoreApplication::applicationDirPath());
}

} // namespace lanthorn
