#pragma once

#include <QString>

namespace lanthorn {

/// Where the files that come with the program are (the help folder, tile.bmp, sites.ini),
/// given the folder the program runs from: beside the program when they are there (the build
/// tree, or a program unpacked into one folder), otherwise share/lanthorn under the prefix the
/// program is installed in. When neither holds them, the program's own folder, so that
/// messages about a missing file name the place the program looked first.
QString FindProgramFiles(const QString& programDirectory);

/// FindProgramFiles for the running program.
QString ProgramFilesDirectory();

/// Whether a folder holds the program's files (its help folder or its picture).
bool HoldsProgramFiles(const QString& directory);

/// Where an installed program looks for its files, given the folder the program runs from.
QString InstalledFilesDirectory(const QString& programDirectory);

} // namespace lanthorn
