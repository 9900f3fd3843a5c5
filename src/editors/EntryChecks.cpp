/*
 * Checks what the player typed for a filter list before it is stored. Each check answers the
 * refusal message, or nothing when the text can be stored.
 */
#include "editors/EntryChecks.h"

#include "incoming/WildcardPattern.h"

namespace lanthorn {

std::optional<QString> LineBreakRefusal(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return std::nullopt;
    return QStringLiteral("The text holds a line break, which cannot be stored. Please keep it to one line.");
}

std::optional<QString> PatternRefusal(const QString& pattern, const QString& sentence)
{
    try {
        // Compiling the pattern is the whole check. The compiled object is discarded, and any
        // LanthornError it throws becomes the refusal.
        WildcardPattern compiled(pattern.toUtf8());
    } catch (const LanthornError& error) {
        // The error number and description are appended directly, with no separator added here, so
        // any spacing must come from the caller's sentence.
        return sentence + QString::number(error.number()) + error.description();
    }
    return std::nullopt;
}

std::optional<QString> TypedPatternRefusal(const QString& pattern, const QString& sentence)
{
    // A line break is refused before compiling, so a pattern with both faults gets the line-break
    // message.
    if (auto refusal = LineBreakRefusal(pattern))
        return refusal;
    return PatternRefusal(pattern, sentence);
}

} // namespace lanthorn
