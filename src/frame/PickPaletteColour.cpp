/*
 * Implements the colour lists. A list shows the palette's colour names, and choosing one paints a
 * sample widget and records the chosen palette index as decimal text in the list's "tag" property.
 * ShowColourListValue sets that value without any pick, and the helpers below convert between
 * palette indexes, settings colour values and QColor.
 */
#include "frame/PickPaletteColour.h"

#include "core/Palette.h"

#include <QListWidget>

namespace lanthorn {

namespace {

const char* const kTagProperty = "tag";

// The value is kept as decimal text, so ColourListValue returns for example "12", not a number.
void SetColourListValue(QListWidget* list, int paletteIndex)
{
    list->setProperty(kTagProperty, QString::number(paletteIndex));
}

} // namespace

void SetUpColourList(QListWidget* list, QWidget* sample, ColourRole role, std::function<void()> picked)
{
    list->clear();
    for (const ColourName& entry : kColourNames)
        list->addItem(QString::fromLatin1(entry.name));
    // No name is current, and none becomes current by itself when the list takes the focus
    // from the keyboard (which would pick that colour unasked).
    list->setCurrentIndex(QModelIndex());
    // The callback is moved into the lambda and runs only when a pick succeeded. A name that does
    // not map to a palette index does not run it.
    const auto pick = [list, sample, role, picked = std::move(picked)] {
        if (PickPaletteColour(list, sample, role) && picked)
            picked();
    };
    // Clearing the current item emits row -1, and skipping it stops a reset from picking a colour.
    // Using the sample as context ends the connection when the sample is destroyed.
    QObject::connect(list, &QListWidget::currentRowChanged, sample, [pick](int row) {
        if (row >= 0)
            pick();
    });
    // A click on the name that is already current picks it again (its colour may have been
    // replaced by a stored one meanwhile).
    QObject::connect(list, &QListWidget::itemClicked, sample, pick);
}

void ShowColourListValue(QListWidget* list, int paletteIndex)
{
    // With signals blocked, clearing the current item cannot reach the row-changed handler, so
    // showing a stored value never counts as a pick.
    const QSignalBlocker quiet(list);
    SetColourListValue(list, paletteIndex);
    list->setCurrentIndex(QModelIndex());
}

bool PickPaletteColour(QListWidget* list, QWidget* sample, ColourRole role)
{
    const QListWidgetItem* item = list->currentItem();
    if (!item)
        return false;
    // An unknown name gives no index, and the function returns before it changes the sample or the
    // recorded value.
    const std::optional<int> index = PaletteIndexOfName(item->text());
    if (!index)
        return false;
    // The sample is painted before the value is recorded, and both happen only for a valid index.
    SetWidgetColour(sample, role, PaletteQColor(*index));
    SetColourListValue(list, *index);
    return true;
}

QString ColourListValue(const QListWidget* list)
{
    return list->property(kTagProperty).toString();
}

QColor PaletteQColor(int index)
{
    const Rgb rgb = PaletteColour(index).value_or(Rgb {});
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QColor ColourFromValue(int colourValue)
{
    const Rgb rgb = Rgb::fromColourValue(colourValue);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

int ColourValueOf(const QColor& colour)
{
    // QColor components are 0 to 255, so the casts to 8 bits lose nothing.
    return Rgb { std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue()) }.colourValue();
}

void SetWidgetColour(QWidget* widget, ColourRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    // The text colour is set on three palette roles so that labels, edit fields and buttons all
    // show it.
    if (role == ColourRole::Text) {
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        palette.setColor(QPalette::ButtonText, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Base, colour);
        palette.setColor(QPalette::Button, colour);
        // Without auto-fill, a plain widget does not paint its Window colour, so the background
        // change would not show.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

} // namespace lanthorn
