#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lanthorn {

/// The prefixes of the quote window's options; any other prefix is the player's own.
inline const QString kQuoteRaw = QStringLiteral("Raw");
inline const QString kQuoteSay = QStringLiteral("Say");
inline const QString kQuoteEmit = QStringLiteral("Emit");

/// One quoted line as it goes to the world: "Raw" sends the line as it is, "Say" as
/// "say " + line, "Emit" as "@emit " + line, and any other prefix P as P + " " + line. Every
/// quoted line ends with LF CR (not the CR LF of typed lines).
QByteArray QuoteWireLine(const QString& prefix, const QByteArray& line);

/// The pause between quoted lines, read from the quote window's delay box.
struct QuoteDelay {
    int milliseconds = 1000;
    /// The box reads as zero (empty, "0", "00", "0.0"): that means one second.
    bool readsAsZero = false;
};

/// Reads the delay box: a number of seconds from one millisecond up to 60 (fractions allowed:
/// "0.5" is 500 ms), or zero for one second. Anything else (more than 60, negative, under a
/// millisecond, not a number) has no delay: the player is asked for one between 1 and 60.
std::optional<QuoteDelay> ReadQuoteDelay(const QString& text);

} // namespace lanthorn
