#pragma once

#include "Deflated.h"
#include "platform/TelnetSession.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace lanthorn::testing {

/// What a telnet session made of a world's bytes: the text, with "<prompt>" where a prompt
/// ended, the answers it sent, and how the compressed stream failed, if it did.
struct TelnetOutcome {
    QByteArray text;
    QByteArray replies;
    QString failure;
    bool operator==(const TelnetOutcome&) const = default;
};

inline void PrintTo(const TelnetOutcome& outcome, std::ostream* os)
{
    *os << "text \"" << outcome.text.toPercentEncoding(" <>").toStdString() << "\", replies "
        << outcome.replies.toHex(' ').toStdString() << ", failure \"" << outcome.failure.toStdString() << '"';
}

using SessionSetup = std::function<void(TelnetSession&)>;

/// Reads out everything the session holds, `room` bytes at a time.
inline void DrainSession(TelnetSession& session, qsizetype room, TelnetOutcome& outcome)
{
    QByteArray buffer(room, '\0');
    while (session.hasPending()) {
        const qsizetype before = session.pendingBytes();
        const qsizetype n = session.read(buffer.data(), room);
        outcome.text += buffer.first(n);
        if (session.promptEnded())
            outcome.text += "<prompt>";
        if (n == 0 && !session.promptEnded() && session.hasPending() && session.pendingBytes() == before) {
            ADD_FAILURE() << "the session holds bytes it does not read";
            break;
        }
    }
    outcome.replies += session.takeReplies();
    outcome.failure = session.failure();
}

/// Feeds the input to a fresh session in the pieces given by the cut positions (byte offsets),
/// reading out after each piece.
inline TelnetOutcome RunSession(const QByteArray& input, const std::vector<qsizetype>& cuts,
    const SessionSetup& setup = {}, qsizetype room = 64 * 1024)
{
    TelnetSession session;
    if (setup)
        setup(session);
    TelnetOutcome outcome;
    qsizetype from = 0;
    auto feed = [&](qsizetype to) {
        session.receive(QByteArrayView(input).sliced(from, to - from));
        DrainSession(session, room, outcome);
        from = to;
    };
    for (const qsizetype cut : cuts)
        feed(cut);
    feed(input.size());
    return outcome;
}

/// Every feeding of the input must give the expected outcome: whole, cut in two at every offset,
/// one byte at a time, and read out through a small room.
inline void ExpectWhateverTheCuts(
    const QByteArray& input, const TelnetOutcome& expected, const char* name, const SessionSetup& setup = {})
{
    EXPECT_EQ(RunSession(input, {}, setup), expected) << name;
    for (qsizetype cut = 1; cut < input.size(); ++cut)
        EXPECT_EQ(RunSession(input, { cut }, setup), expected) << name << ", cut at " << cut;
    std::vector<qsizetype> everyByte;
    for (qsizetype cut = 1; cut < input.size(); ++cut)
        everyByte.push_back(cut);
    EXPECT_EQ(RunSession(input, everyByte, setup), expected) << name << ", byte by byte";
    EXPECT_EQ(RunSession(input, {}, setup, 3), expected) << name << ", read 3 bytes at a time";
}

inline QByteArray TinyMuxFixture(const char* name)
{
    QFile file(QStringLiteral(LANTHORN_TEST_FIXTURES "/tinymux/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace lanthorn::testing
