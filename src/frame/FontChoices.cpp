/*
 * Converts between the settings' font records and QFont, and marks the old fixed-pitch family
 * names as typewriter fonts so that a substitute face also keeps a fixed width.
 */
#include "frame/FontChoices.h"

namespace lanthorn {

QFont QFontOf(const FontChoice& choice)
{
    QFont font(choice.name.trimmed());
    // Case folding lets "Courier New" and "COURIER" both match, and startsWith covers every
    // courier variant, while the other two names must match exactly.
    const QString family = choice.name.trimmed().toCaseFolded();
    if (family.startsWith(QStringLiteral("courier")) || family == QStringLiteral("terminal")
        || family == QStringLiteral("fixedsys")) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    // A size of zero or less keeps QFont's default size, so a record with no size still gives a
    // usable font.
    if (choice.size > 0)
        font.setPointSizeF(choice.size);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    return font;
}

FontChoice FontChoiceOf(const QFont& font)
{
    // A font sized in pixels reports a point size of -1, so its pixel size is stored in the size
    // field instead.
    return { font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : double(font.pixelSize()), font.bold(),
        font.italic() };
}

} // namespace lanthorn
