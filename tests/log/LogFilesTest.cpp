/*
 * Checks the log file helpers: how part file names are made from a base name, the dated header a
 * new log begins with, when a log file counts as existing, and how logs are created, appended to
 * and fail. Part names are chained, each made from the one before, so the name tests feed every
 * result back in. The file tests run in a temporary directory of their own, and reading a file
 * that cannot be read gives the text <missing>. Write failures come out as LanthornError carrying
 * a number and a description.
 */
#include "log/LogFiles.h"

#include "FileBytes.h"
#include "QtPrinters.h"
#include "core/LanthornError.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

TEST(NextLogPartName, PutsPtAndThePartNumberBetweenTheWholeBaseNameAndItsExtension)
{
    // pt and the number go before the last dot of the file name only: a dot in a directory, or a
    // leading dot as in .log, is no extension. Each step replaces the part suffix the step before
    // added, so gamept0.log with part 1 gives gamept1.log, while a base that already ends in pt3
    // keeps it and gets gamept3pt0.log.
    const struct {
        const char* base;
        QStringList parts; // in order, each name made from the one before
    } cases[] = {
        { "/logs/game.log", { "/logs/gamept0.log", "/logs/gamept1.log", "/logs/gamept2.log" } },
        { "/logs/abcdefgh.log", { "/logs/abcdefghpt0.log", "/logs/abcdefghpt1.log" } },
        { "/logs/a.log", { "/logs/apt0.log", "/logs/apt1.log" } },
        { "/logs/mylogfile", { "/logs/mylogfilept0", "/logs/mylogfilept1" } },
        { "/logs/.log", { "/logs/.logpt0", "/logs/.logpt1" } },
        { "/my.logs/game", { "/my.logs/gamept0", "/my.logs/gamept1" } },
        { "/logs/day.2.txt", { "/logs/day.2pt0.txt", "/logs/day.2pt1.txt" } },
        { "/logs/gamept3.log", { "/logs/gamept3pt0.log", "/logs/gamept3pt1.log" } },
    };
    for (const auto& c : cases) {
        QString name = QString::fromLatin1(c.base);
        for (int part = 0; part < c.parts.size(); ++part) {
            name = NextLogPartName(name, part);
            EXPECT_EQ(name, c.parts[part]) << c.base << " part " << part;
        }
    }
}

TEST(NextLogPartName, TwoDifferentBaseNamesNeverShareAPartFile)
{
    // Twenty bases, several looking like another base's part names, such as gamept0.log next to
    // game.log.
    const QStringList bases = { "/logs/abc.log", "/logs/xyz.log", "/logs/abcdefgh.log", "/logs/abcdexyz.log",
        "/logs/game.log", "/logs/gold.log", "/logs/g.log", "/logs/gamept0.log", "/logs/gamept1.log", "/logs/gamept.log",
        "/logs/game", "/logs/game.txt", "/logs/gam.log", "/logs/gamep.log", "/logs/.log", "/logs/a.b.log",
        "/logs/ab.log", "/logs/abpt0.log", "/other/game.log", "/logs/game.log.log" };
    QHash<QString, QString> baseOfPart;
    for (const QString& base : bases) {
        QString name = base;
        for (int part = 0; part < 25; ++part) {
            name = NextLogPartName(name, part);
            // Every part stays in its base's directory, the text up to and including the last
            // slash.
            EXPECT_TRUE(name.startsWith(base.left(base.lastIndexOf(u'/') + 1))) << name.toStdString();
            const auto taken = baseOfPart.constFind(name);
            if (taken != baseOfPart.cend() && *taken != base)
                ADD_FAILURE() << name.toStdString() << " is a part of " << taken->toStdString() << " and of "
                              << base.toStdString();
            baseOfPart.insert(name, base);
        }
    }
    // 500 distinct names for 20 bases of 25 parts each: no name repeats, not even within one base.
    EXPECT_EQ(baseOfPart.size(), bases.size() * 25);
}

TEST(LogHeader, IsTheShortDateFollowedByAnEmptyLine)
{
    const QLocale before;
    // The guard puts the previous default locale back when the test ends, so later tests are not
    // affected.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The short date follows the default locale, month/day/year for the US here and zero-padded
    // day.month.year for Germany below, then two CRLFs.
    EXPECT_EQ(LogHeader(QDate(2024, 3, 7)), QByteArray("3/7/24\r\n\r\n"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(LogHeader(QDate(2024, 3, 7)), QByteArray("07.03.24\r\n\r\n"));
}

class LogFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(WriteFileBytes(path(name), bytes)); }
    QByteArray read(const QString& name) const { return ReadFileBytes(path(name), "<missing>"); }
};

TEST_F(LogFileTest, OnlyAFileWithSomethingInItExists)
{
    write("full.log", "x");
    write("empty.log", {});
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.log"));
    // Only a non-empty regular file counts: an empty file, a missing one, a folder, a file under a
    // missing folder and an empty name all give false.
    const struct {
        QString name;
        bool exists;
    } cases[] = {
        { path("full.log"), true },
        { path("empty.log"), false },
        { path("missing.log"), false },
        { path("folder.log"), false },
        { path("nowhere/full.log"), false },
        { QString(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogFileExists(c.name), c.exists) << c.name.toStdString();
}

TEST_F(LogFileTest, CreatingEmptiesAnExistingFileAndAppendingAddsAtTheEnd)
{
    write("game.log", "an old log that is much longer");
    // Creating writes over the old, longer content rather than after it.
    CreateLogFile(path("game.log"), "new\r\n");
    EXPECT_EQ(read("game.log"), "new\r\n");
    LogFileAppender appender;
    // append returns the file's size after writing: 5 bytes already there plus 6 gives 11, and for
    // fresh.log 7, then 7 + 8 = 15.
    EXPECT_EQ(appender.append(path("game.log"), "more\r\n"), 11);
    EXPECT_EQ(read("game.log"), "new\r\nmore\r\n") << "on disk at once, nothing held back";
    EXPECT_EQ(appender.append(path("fresh.log"), "first\r\n"), 7) << "another name, another file";
    EXPECT_EQ(appender.append(path("fresh.log"), "second\r\n"), 15);
    EXPECT_EQ(read("fresh.log"), "first\r\nsecond\r\n");
    // Writing to fresh.log left game.log untouched.
    EXPECT_EQ(read("game.log"), "new\r\nmore\r\n");
}

TEST_F(LogFileTest, AFileDeletedMovedOrReplacedWhileOpenIsWrittenUnderItsName)
{
    LogFileAppender appender;
    appender.append(path("game.log"), "one\r\n");
    ASSERT_TRUE(QFile::remove(path("game.log")));
    // After the file is removed, the next append makes it again under the same name, so the size
    // starts over at 5.
    EXPECT_EQ(appender.append(path("game.log"), "two\r\n"), 5);
    EXPECT_EQ(read("game.log"), "two\r\n");
    ASSERT_TRUE(QFile::rename(path("game.log"), path("kept.log")));
    appender.append(path("game.log"), "three\r\n");
    EXPECT_EQ(read("game.log"), "three\r\n");
    // After a rename the appender writes to a new game.log, and the renamed file keeps only what
    // it had.
    EXPECT_EQ(read("kept.log"), "two\r\n");
    ASSERT_TRUE(QFile::remove(path("game.log")));
    write("game.log", "replaced\r\n");
    appender.append(path("game.log"), "four\r\n");
    // A file put in place of the removed one is appended to, after its own content.
    EXPECT_EQ(read("game.log"), "replaced\r\nfour\r\n");
}

TEST_F(LogFileTest, FilesThatCannotBeWrittenRaiseNumberedErrors)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.log"));
    // Writing into a folder gives 75, under a missing folder 76, and with an empty name 52;
    // CreateLogFile and LogFileAppender must raise the same error for each.
    const struct {
        QString name;
        int number;
        const char* description;
    } cases[] = {
        { path("folder.log"), 75, "Path/File access error" },
        { path("nowhere/game.log"), 76, "Path not found" },
        { QString(), 52, "Bad file name or number" },
    };
    using Write = std::function<void(const QString&)>;
    const Write writes[] = {
        [](const QString& name) { CreateLogFile(name, "x"); },
        [](const QString& name) { LogFileAppender().append(name, "x"); },
    };
    for (const auto& c : cases) {
        for (const Write& attempt : writes) {
            try {
                attempt(c.name);
                // Reached only when no error was thrown.
                ADD_FAILURE() << "wrote " << c.name.toStdString();
            } catch (const LanthornError& error) {
                EXPECT_EQ(error.number(), c.number) << c.name.toStdString();
                EXPECT_EQ(error.description(), QString::fromLatin1(c.description));
            }
        }
    }
    // The failed writes did not create the missing folder.
    EXPECT_FALSE(QFile::exists(path("nowhere")));
}

} // namespace
