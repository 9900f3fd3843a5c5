/*
 * Turns a quoted line into the bytes sent to the world, and reads the quote window's delay box
 * into milliseconds.
 */
#include "input/QuoteFormat.h"

#include "core/SettingsValues.h"

#include <QRegularExpression>

namespace lanthorn {

QByteArray QuoteWireLine(const QString& prefix, const QByteArray& line)
{
    QByteArray wire;
    if (prefix == kQuoteSay)
        wire = "say ";
    else if (prefix == kQuoteEmit)
        wire = "@emit ";
    else if (prefix != kQuoteRaw)
        wire = prefix.toUtf8() + ' ';
    return wire + line + "\n\r";
}

std::optional<QuoteDelay> ReadQuoteDelay(const QString& text)
{
    // The pattern admits only a plain signed decimal with spaces around it, so text such as "1e3"
    // or "5s" gets no delay.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (text.trimmed().isEmpty())
        return QuoteDelay { 1000, true };
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const double seconds = NumericValue(text.trimmed());
    if (seconds == 0)
        return QuoteDelay { 1000, true };
    if (seconds < 0 || seconds > 60 || seconds * 1000 < 1)
        return std::nullopt;
    // Example: "0.5" gives 500 ms and "60" gives 60000. "0.0005" is under a millisecond and was
    // refused above.
    return QuoteDelay { int(ToLong(seconds * 1000)), false };
}

} // namespace lanthorn
