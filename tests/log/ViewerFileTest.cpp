/*
 * Checks the conversion between a viewer file's bytes and its text, and the file read and write
 * built on that conversion. DecodeViewerText turns bytes into text plus the TextEncoding it
 * detected. EncodeViewerText goes back the other way and takes the encoding by reference, because
 * it may change it. ReadViewerFile and WriteViewerFile wrap those two around a file, and the
 * round-trip case passes the read encoding straight into the write. Failures surface as
 * LanthornError with a description, and a failed save must leave both the file and the caller's
 * encoding untouched.
 */
#include "log/ViewerFile.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "core/LanthornError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

TEST(ViewerFile, ReadsUtf8WhenTheBytesAreValidAndLatin1Otherwise)
{
    // Each row gives input bytes and the text and encoding expected; every expected text uses a
    // lone \n, because each kind of line end in the bytes becomes one.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
    } cases[] = {
        { "empty", "", "", TextEncoding::Utf8 },
        { "plain ASCII", "a\r\nb\r\n", "a\nb\n", TextEncoding::Utf8 },
        { "UTF-8", "caf\xC3\xA9 \xE2\x82\xAC\r\n", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC\n"),
            TextEncoding::Utf8 },
        { "UTF-8 with its mark", "\xEF\xBB\xBFhi\r\n", "hi\n", TextEncoding::Utf8WithBom },
        { "Latin-1", "caf\xE9\xA0ok\r\n", QString::fromLatin1("caf\xE9\xA0ok\n"), TextEncoding::Latin1 },
        { "cut UTF-8 sequence", "ab\xC3", QString::fromLatin1("ab\xC3"), TextEncoding::Latin1 },
        { "overlong form", "\xC0\xAF", QString::fromLatin1("\xC0\xAF"), TextEncoding::Latin1 },
        { "line ends of any kind", "a\nb\rc\r\n\r\nd", "a\nb\nc\n\nd", TextEncoding::Utf8 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A leading mark is dropped from the text and recorded as Utf8WithBom, and bytes that are
        // not valid UTF-8, whether cut short or an overlong form, are read whole as Latin-1 rather
        // than failing; in the last row \n, \r and \r\n each become one \n, so "a\nb\rc\r\n\r\nd"
        // reads as "a\nb\nc\n\nd".
        const ViewerText read = DecodeViewerText(c.bytes);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.encoding, c.encoding);
    }
}

TEST(ViewerFile, SavesCrLfLineEndsAndOneMoreInTheEncodingItWasRead)
{
    // Each row gives the text, the encoding passed in, the bytes expected, and the encoding the
    // variable must hold afterwards.
    const struct {
        const char* name;
        QString text;
        TextEncoding encoding;
        QByteArray bytes;
        TextEncoding encodingAfter;
    } cases[] = {
        { "empty text", "", TextEncoding::Utf8, "\r\n", TextEncoding::Utf8 },
        { "UTF-8", QString::fromUtf8("\xE2\x82\xAC\n2"), TextEncoding::Utf8, "\xE2\x82\xAC\r\n2\r\n",
            TextEncoding::Utf8 },
        { "UTF-8 with its mark", "x", TextEncoding::Utf8WithBom, "\xEF\xBB\xBFx\r\n", TextEncoding::Utf8WithBom },
        { "Latin-1", QString::fromLatin1("caf\xE9\xA0\n"), TextEncoding::Latin1, "caf\xE9\xA0\r\n\r\n",
            TextEncoding::Latin1 },
        { "Latin-1 text given a character it cannot hold", QString::fromUtf8("\xC3\xA9 \xE2\x82\xAC"),
            TextEncoding::Latin1, "\xC3\xA9 \xE2\x82\xAC\r\n", TextEncoding::Utf8 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy is needed because c is const and EncodeViewerText may rewrite the encoding; every
        // \n is written as \r\n and one more \r\n follows, so empty text saves as "\r\n" and
        // Latin-1 text ending in \n ends in two, while text Latin-1 cannot hold is written as
        // UTF-8 and the encoding becomes Utf8.
        TextEncoding encoding = c.encoding;
        EXPECT_EQ(EncodeViewerText(c.text, encoding), c.bytes);
        EXPECT_EQ(encoding, c.encodingAfter);
    }
}

TEST(ViewerFile, AFileReadAndSavedUnchangedKeepsItsBytesAndGainsTheClosingLineEnd)
{
    QTemporaryDir dir;
    // The first file is not valid UTF-8 and the second is, so both encodings round-trip; reading
    // turns the final \r\n into \n, and saving writes that as \r\n plus its own closing \r\n,
    // hence bytes + "\r\n".
    for (const QByteArray& bytes : { QByteArray("8/17/96\r\n\r\nAlice says, \"caf\xE9\"\r\n"),
             QByteArray("8/17/96\r\n\r\nAlice says, \"caf\xC3\xA9\"\r\n") }) {
        const QString path = dir.filePath(QStringLiteral("world.log"));
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        ViewerText read = ReadViewerFile(path);
        WriteViewerFile(path, read.text, read.encoding);
        EXPECT_EQ(ReadFileBytes(path), bytes + "\r\n");
    }
}

TEST(ViewerFile, FilesThatCannotBeReadOrWrittenRaiseTheSystemsReason)
{
    QTemporaryDir dir;
    TextEncoding encoding = TextEncoding::Utf8;
    // A missing file and a directory must both fail to read; ADD_FAILURE records a read that did
    // not throw, and the catch checks that the error carries a description.
    for (const QString& path : { dir.filePath(QStringLiteral("missing.log")), dir.path() }) {
        try {
            ReadViewerFile(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const LanthornError& error) {
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
    // Writing into a folder that does not exist, or onto the directory itself, must throw as well.
    EXPECT_THROW(WriteViewerFile(dir.filePath(QStringLiteral("no/such/folder.log")), "x", encoding), LanthornError);
    EXPECT_THROW(WriteViewerFile(dir.path(), "x", encoding), LanthornError);
}

TEST(ViewerFile, ASaveThatFailsLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("world.log"));
    ASSERT_TRUE(WriteFileBytes(path, "old text\r\n"));
    TextEncoding encoding = TextEncoding::Latin1;
    QString reason;
    {
        // The limit exists only inside this block, so only the save below runs under it and is
        // expected to fail.
        const FileSizeLimit fullDisk(4);
        try {
            // This text holds a character Latin-1 cannot hold, so a save that succeeded would
            // switch encoding to Utf8; the last check therefore tells a failed save apart from a
            // completed one.
            WriteViewerFile(path, QString::fromUtf8("new \xE2\x82\xAC text"), encoding);
        } catch (const LanthornError& error) {
            reason = error.description();
        }
    }
    EXPECT_FALSE(reason.isEmpty()) << "the failure is reported";
    // The description must be the system's reason, not the generic "Unknown error" text.
    EXPECT_NE(reason, "Unknown error");
    EXPECT_EQ(ReadFileBytes(path), "old text\r\n");
    EXPECT_EQ(encoding, TextEncoding::Latin1) << "nothing was saved, so nothing changed";
}

} // namespace
