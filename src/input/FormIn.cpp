/*
 * Builds the input window: a single plain-text box filling a margin-free layout, with Tab moving
 * the focus instead of typing a tab, and with its font and colours taken from the program state.
 */
#include "input/FormIn.h"

#include "core/Program.h"
#include "frame/FontChoices.h"
#include "frame/PickPaletteColour.h"
#include "input/SendHistory.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace lanthorn {

FormIn::FormIn(Program& program, QWidget* parent)
    : QWidget(parent)
    , txtOutBound(new QPlainTextEdit(this))
    , m_program(program)
{
    setObjectName(QStringLiteral("FormIn"));
    txtOutBound->setObjectName(QStringLiteral("txtOutBound"));
    txtOutBound->setTabChangesFocus(true);
    txtOutBound->setAccessibleName(QStringLiteral("Input line"));
    txtOutBound->setAccessibleDescription(
        QStringLiteral("What you type here is sent to the current world when you press Enter"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtOutBound);
    ApplyInputColours();
    // A SendHistory over the program state, used only for this call, resets the history cursor
    // when the input window is built.
    SendHistory(program.state).ResetCursor();
}

void FormIn::ApplyInputColours()
{
    // The font comes from DefaultFont, the background from Screen.SendColor and the text colour
    // from Screen.SendText.
    txtOutBound->setFont(QFontOf(m_program.state.DefaultFont));
    SetWidgetColour(txtOutBound, ColourRole::Background, ColourFromValue(m_program.state.Screen.SendColor));
    SetWidgetColour(txtOutBound, ColourRole::Text, ColourFromValue(m_program.state.Screen.SendText));
}

} // namespace lanthorn
