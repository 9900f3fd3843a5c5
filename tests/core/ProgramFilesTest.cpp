/*
 * Tests FindProgramFiles, which picks the folder holding the program's data when given the
 * program's own folder. Each case builds a temporary tree, makes the program folder and compares
 * cleaned paths. The cases fix the order. The program's folder wins if it holds tile.bmp or a help
 * folder. Otherwise ../share/lanthorn wins if it holds either. With neither, the program's folder
 * is returned.
 */
#include "core/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using lanthorn::FindProgramFiles;

namespace {

/// A folder tree made of the given files (paths relative to the tree, "/" at the end for a
/// folder).
class Tree {
public:
    // Entries ending in a slash become folders. Any other entry becomes an empty file after its
    // parent folders are made, and a file that cannot be created fails the current test.
    explicit Tree(const std::vector<const char*>& entries)
    {
        for (const char* entry : entries) {
            const QString path = m_root.filePath(QString::fromLatin1(entry));
            if (path.endsWith(u'/')) {
                QDir().mkpath(path);
            } else {
                QDir().mkpath(QFileInfo(path).path());
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << entry;
            }
        }
    }
    // Both the argument and the expected result pass through this, so the paths compare as cleaned
    // strings.
    QString path(const char* relative) const { return QDir::cleanPath(m_root.filePath(QString::fromLatin1(relative))); }

private:
    // QTemporaryDir removes the whole tree when the Tree object goes, so each case starts from an
    // empty folder.
    QTemporaryDir m_root;
};

TEST(ProgramFiles, BesideTheProgramFirstThenUnderTheInstallPrefix)
{
    const struct {
        const char* layout;
        const char* programDir;
        std::vector<const char*> entries;
        const char* found;
    } cases[] = {
        { "build tree", "build/bin", { "build/bin/tile.bmp", "build/bin/help/index.html" }, "build/bin" },
        { "build tree with the help only", "build/bin", { "build/bin/help/" }, "build/bin" },
        { "installed", "usr/bin", { "usr/bin/lanthorn", "usr/share/lanthorn/tile.bmp", "usr/share/lanthorn/help/" },
            "usr/share/lanthorn" },
        { "installed with the picture only", "opt/x/bin", { "opt/x/share/lanthorn/tile.bmp" }, "opt/x/share/lanthorn" },
        { "beside wins over installed", "usr/bin", { "usr/bin/tile.bmp", "usr/share/lanthorn/tile.bmp" }, "usr/bin" },
        { "nowhere: the program's folder", "usr/bin", { "usr/bin/lanthorn", "usr/share/lanthorn/" }, "usr/bin" },
        { "a file named help is no help folder", "usr/bin", { "usr/bin/help", "usr/share/lanthorn/help/" },
            "usr/share/lanthorn" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const Tree tree(c.entries);
        // The program folder is made even when no entry lies in it, as in the picture-only case.
        QDir().mkpath(tree.path(c.programDir));
        EXPECT_EQ(FindProgramFiles(tree.path(c.programDir)), tree.path(c.found));
    }
}

} // namespace
