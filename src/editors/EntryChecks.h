#pragma once

#include <QString>
#include <optional>

namespace lanthorn {

/// Checks of what the player typed for a filter list, made before anything is stored. Each
/// answers the message that tells why the text cannot be stored, or nothing when it can.

/// An entry is one line: a reaction with a line break would send extra command lines to the
/// world, and a pattern with one could never match a received line.
std::optional<QString> LineBreakRefusal(const QString& text);

/// A wildcard pattern that cannot be compiled: the matcher's own sentence for the list
/// (`sentence`), followed directly by the error number and description, as the line chain
/// reports a stored pattern that is invalid.
std::optional<QString> PatternRefusal(const QString& pattern, const QString& sentence);

/// Both checks of a typed pattern, the line break first.
std::optional<QString> TypedPatternRefusal(const QString& pattern, const QString& sentence);

} // namespace lanthorn
