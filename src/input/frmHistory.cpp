/*
 * A tool window that lists the sent lines from SendHistory. Double-clicking a row puts its text at
 * the start of the input box and hides the window. The list is filled when the window is shown or
 * activated and emptied when it is hidden, so it shows the history as it stood at that moment.
 */
#include "input/frmHistory.h"

#include "core/Program.h"
#include "frame/Twips.h"
#include "input/SendHistory.h"
#include "platform/UiServices.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace lanthorn {

namespace {
// The size in twips, 7200 by 4800, which the constructor converts to pixels with TwipsToPixels.
constexpr double kWidth = 7200;
constexpr double kHeight = 4800;
} // namespace

frmHistory::frmHistory(Program& program, UiServices& ui, QPlainTextEdit* inputBox, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , m_program(program)
    , m_ui(ui)
    , m_inputBox(inputBox)
    , lsHistory(new QListWidget(this))
    , Close(new QPushButton(QStringLiteral("Close Window"), this))
{
    setObjectName(QStringLiteral("frmHistory"));
    setAccessibleDescription(QStringLiteral("The lines sent lately; double-click one to put it into the input line"));
    lsHistory->setAccessibleName(QStringLiteral("Sent lines"));
    setWindowTitle(QStringLiteral("Double Click On History Line To Paste Into Send Box"));
    lsHistory->setObjectName(QStringLiteral("lsHistory"));
    Close->setObjectName(QStringLiteral("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lsHistory, 1);
    layout->addWidget(Close, 0, Qt::AlignHCenter);
    resize(TwipsToPixels(kWidth, this), TwipsToPixels(kHeight, this));

    connect(lsHistory, &QListWidget::itemDoubleClicked, this, &frmHistory::lsHistory_DblClick);
    connect(Close, &QPushButton::clicked, this, &frmHistory::Close_Click);
}

void frmHistory::ShowHistory()
{
    show();
    m_ui.setAlwaysOnTop(this, true);
    raise();
    activateWindow();
}

void frmHistory::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FillList();
}

void frmHistory::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Each time the window becomes active it goes back into the topmost band, which
    // lsHistory_DblClick and Close_Click take it out of. FillList adds nothing while rows are
    // listed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_ui.setAlwaysOnTop(this, true);
        FillList();
    }
}

void frmHistory::closeEvent(QCloseEvent* event)
{
    // The close box does what the Close button does.
    event->ignore();
    Close_Click();
}

void frmHistory::FillList()
{
    // A filled list is left alone, so activations between show and hide keep the rows the player
    // is looking at.
    if (lsHistory->count() > 0)
        return;
    const SendHistory history(m_program.state);
    for (int slot = 1; slot <= kHistorySlots; ++slot)
        lsHistory->addItem(history.entry(slot));
    // Row kHistorySlots - 1 is the last row, slot kHistorySlots, and it is selected and scrolled
    // into view.
    lsHistory->setCurrentRow(kHistorySlots - 1);
    lsHistory->scrollToItem(lsHistory->currentItem());
}

void frmHistory::lsHistory_DblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    // The row as shown, even if lines were sent since the window opened.
    const QString entry = item->text();
    m_ui.setAlwaysOnTop(this, false);
    if (m_inputBox) {
        QTextCursor cursor(m_inputBox->document());
        // The text goes ahead of whatever the box already holds, and the cursor is left just after
        // it.
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(entry);
        m_inputBox->setTextCursor(cursor);
    }
    Unload();
}

void frmHistory::Close_Click()
{
    m_ui.setAlwaysOnTop(this, false);
    Unload();
}

void frmHistory::Unload()
{
    // Clearing the rows here is what lets the next FillList fill them again.
    lsHistory->clear();
    hide();
    if (m_inputBox) {
        m_inputBox->activateWindow();
        m_inputBox->setFocus();
    }
}

} // namespace lanthorn
