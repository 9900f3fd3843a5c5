#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lanthorn {

/// The capture of a world's answer to "WHO": the rows between the line that contains
/// "Player Name" (the header) and the line that contains "logged in" (the closing line, which
/// becomes the title). The lines are matched as received, escape sequences included; the rows
/// and the title are kept as the player reads them: without escape sequences, decoded as the
/// display decodes.
///
/// Whether a world's lines are handed here (the capture is armed for it) is the world
/// window's WHO marker; the capture says when that marker is to be taken down.
class WhoCapture {
public:
    /// What a line meant to the capture.
    enum class Step {
        Ignored, // before the header, or an empty row
        Header,
        Row,
        Closed, // the closing line: the answer is complete, the capture is over
        GaveUp, // the row limit was reached without a closing line: the capture is over
    };

    /// A capture that never sees its closing line ends after this many rows.
    static constexpr int kMaxRows = 1000;

    /// A new request: starts fresh, before any header, with no rows.
    void Arm();
    /// The next line of the world (the received text).
    Step Capture(const QByteArray& text);
    /// The capture was cancelled: its rows are dropped.
    void Cancel();

    /// The rows in the order they arrived.
    const QStringList& rows() const { return m_rows; }
    /// The closing line of the last complete answer (empty before the first).
    const QString& title() const { return m_title; }
    /// 0 before the header, 1 after it, 2 after the closing line.
    int whoState() const { return m_whoState; }

private:
    int m_whoState = 0;
    QStringList m_rows;
    QString m_title;
};

} // namespace lanthorn
