/*
 * Shows a world's WHO answer as a sorted list in a tool window that is hidden, not destroyed, so
 * the same window serves each answer. ShowAnswer fills the list and lifts the window into the
 * topmost band; OK or the close box takes it out of that band, hides it and empties the list.
 * ApplyLook sets the list's font and colours from the WHO settings at construction, on
 * LookChanged, and on an activation that finds tag set.
 */
#include "input/frmWho.h"

#include "core/WhoLook.h"
#include "frame/FontChoices.h"
#include "frame/PickPaletteColour.h"
#include "frame/PlaceInMiddle.h"
#include "frame/SortedListItem.h"
#include "platform/UiServices.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace lanthorn {

frmWho::frmWho(Program& program, UiServices& ui, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , PlayerName(new QListWidget(this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
    , m_program(program)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("frmWho"));
    setAccessibleDescription(QStringLiteral("The players the world listed"));
    setWindowTitle(QStringLiteral("WHO"));
    PlayerName->setObjectName(QStringLiteral("PlayerName"));
    PlayerName->setSortingEnabled(true);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    resize(460, 320);
    // It first comes up without being activated.
    PlaceInMiddle(*this);
    // Applied here so the list already has the WHO look when the first answer arrives.
    ApplyLook();
    connect(cmdOK, &QPushButton::clicked, this, &frmWho::cmdOK_Click);
}

void frmWho::ShowAnswer(const QString& title, const QStringList& rows)
{
    setWindowTitle(title);
    // Cleared first so no row of an earlier answer stays among the new ones.
    PlayerName->clear();
    for (const QString& row : rows)
        SortedListItem::addTo(PlayerName, row);
    m_ui.setAlwaysOnTop(this, true);
    raise();
}

void frmWho::LookChanged()
{
    ApplyLook();
    // The look was just applied, so a pending re-read on the next activation is no longer needed.
    tag.clear();
}

void frmWho::ApplyLook()
{
    const WhoLook look = ReadWhoLook(m_program);
    PlayerName->setFont(QFontOf(look.font));
    SetWidgetColour(PlayerName, ColourRole::Text, ColourFromValue(look.foreColour));
    SetWidgetColour(PlayerName, ColourRole::Background, ColourFromValue(look.backColour));
}

void frmWho::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_ui.setAlwaysOnTop(this, true);
        // A set tag means the look changed since it was last applied; it is read once, then the
        // mark is cleared.
        if (!tag.isEmpty()) {
            ApplyLook();
            tag.clear();
        }
    }
}

void frmWho::closeEvent(QCloseEvent* event)
{
    // The close box does what OK does; the window is kept for the next answer.
    event->ignore();
    cmdOK_Click();
}

void frmWho::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A 15 px margin on each side; the list leaves 50 px below it for the button (30 px) and the
    // bottom margin. At 460 x 320 the list is 430 x 270 and the button sits at y 285, ending 5 px
    // above the bottom. Both clamp to 0 in a tiny window.
    const int width = std::max(0, this->width() - 30);
    const int height = std::max(0, this->height() - 50);
    PlayerName->setGeometry(15, 15, width, height);
    cmdOK->setGeometry(15, height + 15, width, 30);
}

void frmWho::cmdOK_Click()
{
    // The topmost band is left before hiding, so the next ShowAnswer has to put the window there
    // again.
    m_ui.setAlwaysOnTop(this, false);
    hide();
    PlayerName->clear();
}

} // namespace lanthorn
