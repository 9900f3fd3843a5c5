/*
 * Builds the toolbar: six picture buttons, bold status labels with a hidden Cancel Quote button in
 * a grid, and the activity list, side by side in one row. The background colour comes from the
 * settings at construction and from setToolColour afterwards. When the toolbar has the focus, the
 * macro function keys go out as keyDown, and other keys go to the base widget.
 */
#include "frame/frmTool.h"

#include "core/Program.h"
#include "core/ScreenSettings.h"
#include "frame/PickPaletteColour.h"
#include "frame/ToolbarIcons.h"
#include "frame/Twips.h"
#include "input/Macros.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace lanthorn {

namespace {

// Each button shows a 32 by 32 picture with its tip as the accessible name.
QToolButton* pictureButton(const char* name, ToolbarPicture picture, const QString& tip, const QString& description)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(ToolbarIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(tip);
    // The buttons carry pictures only: a screen reader says the name, and Tab reaches them (a
    // click leaves the focus where it was).
    button->setAccessibleName(tip);
    button->setAccessibleDescription(description);
    button->setAutoRaise(false);
    // Tab reaches the button, but a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The label's text is bold in the given colour; its background is set by setToolColour.
QLabel* statusLabel(const char* name, const QColor& colour)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    SetWidgetColour(label, ColourRole::Text, colour);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

frmTool::frmTool(Program& program, QWidget* parent)
    : QWidget(parent)
    , lworlds(new QListWidget)
    , cmdWHO(pictureButton("cmdWHO", ToolbarPicture::Who, QStringLiteral("WHO"),
          QStringLiteral("Asks the current world who is connected")))
    , cmdPause(pictureButton("cmdPause", ToolbarPicture::Pause, QStringLiteral("Pause"),
          QStringLiteral("Pauses the current world's display, or lets it go on")))
    , cmdBack(pictureButton(
          "cmdBack", ToolbarPicture::Mail, QStringLiteral("Mail"), QStringLiteral("Opens the mail composer")))
    , cmdLook(pictureButton(
          "cmdLook", ToolbarPicture::Look, QStringLiteral("Look"), QStringLiteral("Sends look to the current world")))
    , cmdLog(pictureButton("cmdLog", ToolbarPicture::Log, QStringLiteral("Log"),
          QStringLiteral("Starts or stops the current world's log")))
    , cmdConnect(pictureButton(
          "cmdConnect", ToolbarPicture::Connect, QStringLiteral("Connect"), QStringLiteral("Opens the Connect window")))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel Quote")))
    , lblQuote(statusLabel("lblQuote", Qt::red))
    , lblPause(statusLabel("lblPause", Qt::red))
    , lblAnnounce(statusLabel("lblAnnounce", Qt::green))
    , lblHelp(statusLabel("lblHelp", Qt::white))
{
    setObjectName(QStringLiteral("frmTool"));
    setWindowTitle(QStringLiteral("Tools"));
    setAccessibleName(QStringLiteral("Toolbar"));
    // The toolbar is 1200 twips high whatever its content.
    setFixedHeight(TwipsToPixels(1200, this));
    // A click gives the toolbar the keyboard, which keyPressEvent needs to see the macro keys.
    setFocusPolicy(Qt::ClickFocus);

    lworlds->setObjectName(QStringLiteral("lworlds"));
    lworlds->setToolTip(QStringLiteral("Worlds with new activity: double-click to go there"));
    lworlds->setAccessibleName(QStringLiteral("Worlds with new activity"));
    lworlds->setAccessibleDescription(QStringLiteral("Press Enter or double-click on a world to go there"));
    for (QLabel* label : { lblQuote, lblPause, lblAnnounce })
        label->setAccessibleDescription(QStringLiteral("Status"));
    SetWidgetColour(lworlds, ColourRole::Text, Qt::yellow);
    SetWidgetColour(lworlds, ColourRole::Background, Qt::black);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setVisible(false);
    // An ordinary button whatever the toolbar's colour, so that its caption can be read.
    QPalette plain = cmdCancel->palette();
    // Only the button roles are taken from the application palette; the rest of the button's
    // palette stays as it was.
    for (const QPalette::ColorRole role : { QPalette::Button, QPalette::ButtonText })
        plain.setColor(role, QApplication::palette().color(role));
    cmdCancel->setPalette(plain);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QToolButton* button : pictureButtons())
        buttons->addWidget(button);

    // Announce, pause and quote stand in the first column; help stands at the top of the second,
    // and Cancel Quote beside the quote label.
    auto* labels = new QGridLayout;
    labels->setVerticalSpacing(0);
    labels->addWidget(lblAnnounce, 0, 0);
    labels->addWidget(lblPause, 1, 0);
    labels->addWidget(lblQuote, 2, 0);
    labels->addWidget(cmdCancel, 2, 1);
    labels->addWidget(lblHelp, 0, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(10);
    layout->addLayout(buttons);
    // The labels and the activity list share the spare width equally; the buttons keep their own
    // width.
    layout->addLayout(labels, 1);
    layout->addWidget(lworlds, 1);

    // The starting colour is read from the program's settings.
    setToolColour(ReadToolBackColor(program));
}

QList<QToolButton*> frmTool::pictureButtons() const
{
    return { cmdWHO, cmdPause, cmdBack, cmdLook, cmdLog, cmdConnect };
}

void frmTool::setToolColour(int colourValue)
{
    // Only the toolbar and its four labels are recoloured; the list and Cancel Quote keep their
    // own colours.
    const QColor colour = ColourFromValue(colourValue);
    SetWidgetColour(this, ColourRole::Background, colour);
    for (QLabel* label : { lblAnnounce, lblHelp, lblPause, lblQuote })
        SetWidgetColour(label, ColourRole::Background, colour);
}

void frmTool::keyPressEvent(QKeyEvent* event)
{
    // The function keys of the macros run them from the toolbar too.
    const int keyCode = WindowsKeyCode(event);
    if (keyCode >= kFirstMacroKeyCode && keyCode <= kLastMacroKeyCode) {
        // The shift state is always sent as 0, whatever modifiers were held.
        Q_EMIT keyDown(keyCode, 0);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace lanthorn
