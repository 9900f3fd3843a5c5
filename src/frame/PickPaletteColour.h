#pragma once

#include <QColor>
#include <functional>

class QListWidget;
class QWidget;

namespace lanthorn {

enum class ColourRole { Text, Background };

/// Makes a list one of the program's colour lists: it offers the colour names in their order,
/// and choosing a name, by mouse or keyboard, picks its colour (PickPaletteColour) into the
/// sample's text or background. `picked` runs after each pick (a window marks itself changed).
void SetUpColourList(QListWidget* list, QWidget* sample, ColourRole role, std::function<void()> picked = {});

/// Shows a stored colour: the list records the palette index as its value, and no name is
/// highlighted.
void ShowColourListValue(QListWidget* list, int paletteIndex);

/// The click handler of every colour list: the selected name's palette colour becomes the
/// sample's text or background colour, and its palette index is recorded as the list's value
/// (its "tag" property, decimal text). A name that is not a colour name changes nothing.
/// Returns whether a colour was picked.
bool PickPaletteColour(QListWidget* list, QWidget* sample, ColourRole role);

/// The value a colour list records (its "tag" property), as set by PickPaletteColour or by
/// ShowColourListValue.
QString ColourListValue(const QListWidget* list);

/// A palette index as a QColor (black for indexes outside the palette).
QColor PaletteQColor(int index);

/// A settings colour value (0x00BBGGRR) as a QColor, and back.
QColor ColourFromValue(int colourValue);
int ColourValueOf(const QColor& colour);

/// Sets a widget's text or background colour through its palette (and auto-fill background).
void SetWidgetColour(QWidget* widget, ColourRole role, const QColor& colour);

} // namespace lanthorn
