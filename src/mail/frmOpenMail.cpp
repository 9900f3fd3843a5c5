/*
 * Runs the mailbox window: a list of stored letters, each item carrying its letter number in
 * Qt::UserRole, with Open, Delete and Close buttons. ShowMailbox refills the list from Mailbox and
 * lifts the window into the topmost band. Open passes the selected number to the openLetter
 * callback and hides the window only when the callback returns true. Delete asks first, removes
 * the letter through Mailbox and refills the list. Close and the close box both clear the topmost
 * flag and hide the window rather than destroy it, so the same widget is reused on the next
 * ShowMailbox.
 */
#include "mail/frmOpenMail.h"

#include "core/Program.h"
#include "frame/Twips.h"
#include "mail/Mailbox.h"
#include "platform/UiServices.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lanthorn {

namespace {
// Window size in twips, turned into pixels for this widget by TwipsToPixels at construction.
constexpr double kWidth = 6600;
constexpr double kHeight = 4200;
} // namespace

frmOpenMail::frmOpenMail(Program& program, UiServices& ui, std::function<bool(int number)> openLetter, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , mbox(new QListWidget(this))
    , cmdOpen(new QPushButton(QStringLiteral("&Open"), this))
    , cmdDel(new QPushButton(QStringLiteral("&Delete"), this))
    , Command1(new QPushButton(QStringLiteral("&Close"), this))
    , m_program(program)
    , m_ui(ui)
    , m_openLetter(std::move(openLetter))
{
    setObjectName(QStringLiteral("frmOpenMail"));
    setAccessibleDescription(QStringLiteral("The letters stored on this computer"));
    mbox->setAccessibleName(QStringLiteral("Letters"));
    setWindowTitle(QStringLiteral("Mailbox"));
    mbox->setObjectName(QStringLiteral("mbox"));
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdDel->setObjectName(QStringLiteral("cmdDel"));
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mbox, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : { cmdOpen, cmdDel, Command1 }) {
        // No button becomes the default when it takes the focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(TwipsToPixels(kWidth, this), TwipsToPixels(kHeight, this));

    connect(cmdOpen, &QPushButton::clicked, this, &frmOpenMail::cmdOpen_Click);
    // A double-click takes the same path as the Open button.
    connect(mbox, &QListWidget::itemDoubleClicked, this, &frmOpenMail::cmdOpen_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmOpenMail::cmdDel_Click);
    connect(Command1, &QPushButton::clicked, this, &frmOpenMail::Command1_Click);
}

void frmOpenMail::ShowMailbox()
{
    FillMailboxList();
    show();
    m_ui.setAlwaysOnTop(this, true);
    raise();
    activateWindow();
}

void frmOpenMail::FillMailboxList()
{
    // Cleared first, so a refill after a delete or a reopening shows only what is stored now, with
    // no item listed twice.
    mbox->clear();
    for (const MailboxEntry& entry : Mailbox(m_program).entries()) {
        auto* item = new QListWidgetItem(entry.text(), mbox);
        // The number travels with the item, so opening and deleting never depend on the row's
        // position in the list.
        item->setData(Qt::UserRole, entry.number);
    }
}

int frmOpenMail::selectedLetter() const
{
    const QList<QListWidgetItem*> selected = mbox->selectedItems();
    // Only the first selected item counts.
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

void frmOpenMail::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Set again on every activation, so the window returns to the topmost band whenever it becomes
    // active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_ui.setAlwaysOnTop(this, true);
}

void frmOpenMail::closeEvent(QCloseEvent* event)
{
    // The close is refused so the widget survives for the next ShowMailbox, and Command1_Click
    // also drops the topmost flag, which a plain close would leave set.
    event->ignore();
    Command1_Click();
}

void frmOpenMail::cmdOpen_Click()
{
    const int number = selectedLetter();
    if (number < 0) {
        m_program.ShowMessage(QStringLiteral("Please select a letter to open."), MessageKind::Warning);
        return;
    }
    // False means the player kept the letter already in the composer, so the mailbox stays open
    // for another choice.
    if (!m_openLetter(number))
        return;
    Command1_Click();
}

void frmOpenMail::cmdDel_Click()
{
    const int number = selectedLetter();
    if (number < 0) {
        m_program.ShowMessage(QStringLiteral("Please select\na letter to\ndelete."), MessageKind::Warning);
        return;
    }
    const QString question
        = QStringLiteral("Delete this letter from your mailbox?\n\n") + mbox->selectedItems().first()->text();
    // Any answer other than 1 leaves the letter in place.
    if (m_program.AskYesNo(question, 0) != 1)
        return;
    // The list is rebuilt from the mailbox rather than losing one row, so every number and text
    // shown matches what is stored.
    Mailbox(m_program).DeleteLetter(number);
    FillMailboxList();
}

void frmOpenMail::Command1_Click()
{
    m_ui.setAlwaysOnTop(this, false);
    hide();
}

} // namespace lanthorn
