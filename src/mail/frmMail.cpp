/*
 * The composer window. It lays out four line fields, a body and six buttons, loads the draft when
 * built, and handles Enter through an event filter. letter() and setLetter() read and write all
 * five fields. m_kept remembers the last letter sent, saved or opened, so the mail room can tell
 * whether replacing the fields would lose work. Later, the close box and a successful send all end
 * in Command4_Click, which stores the draft and hides the window only when that store succeeds.
 */
#include "mail/frmMail.h"

#include "core/Program.h"
#include "frame/BusyPointer.h"
#include "frame/Twips.h"
#include "mail/MailDraft.h"
#include "mail/MailWorld.h"
#include "mail/Mailbox.h"
#include "mail/SendLetter.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lanthorn {

namespace {

// The size is in twips; the constructor turns it into pixels for this widget when it resizes.
constexpr double kWidth = 7200;
constexpr double kHeight = 6000;

// Sets the object name and returns the same control, so creation and naming fit in the member
// initialiser list.
template <typename Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

// Qt::Window makes the composer a top-level window even when it has a parent.
frmMail::frmMail(Program& program, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , txtTo(named(new QLineEdit(this), "txtTo"))
    , txtCC(named(new QLineEdit(this), "txtCC"))
    , txtBCC(named(new QLineEdit(this), "txtBCC"))
    , txtSubject(named(new QLineEdit(this), "txtSubject"))
    , txtOut(named(new QPlainTextEdit(this), "txtOut"))
    , Command1(named(new QPushButton(QStringLiteral("&Send"), this), "Command1"))
    , cmdSave(named(new QPushButton(QStringLiteral("Sa&ve"), this), "cmdSave"))
    , cmdOpen(named(new QPushButton(QStringLiteral("&Open"), this), "cmdOpen"))
    , Command4(named(new QPushButton(QStringLiteral("La&ter"), this), "Command4"))
    , Command3(named(new QPushButton(QStringLiteral("&Clear"), this), "Command3"))
    , Command2(named(new QPushButton(QStringLiteral("Con&figure"), this), "Command2"))
    , m_program(program)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmMail"));
    setAccessibleDescription(QStringLiteral("Writes a letter and sends it as the world's mail commands"));
    txtOut->setAccessibleName(QStringLiteral("Letter text"));
    setWindowTitle(QStringLiteral("Mail Room"));
    // Soft wrapping adds no line breaks to toPlainText, so only breaks that are typed or pasted
    // reach MailLinesOf.
    txtOut->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QLineEdit*> fields[] = {
        { "&Mail To:", txtTo },
        { "&Carbon Copy:", txtCC },
        { "&Blind Carbon Copy:", txtBCC },
        { "Subject &Line:", txtSubject },
    };
    int row = 0;
    for (const auto& [caption, box] : fields) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(box);
        layout->addWidget(label, row, 0);
        layout->addWidget(box, row, 1);
        ++row;
    }
    layout->addWidget(txtOut, row, 0, 1, 2);
    layout->setRowStretch(row, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : { Command1, cmdSave, cmdOpen, Command4, Command3, Command2 }) {
        // No button becomes the default, so Enter is never taken by a button and reaches the event
        // filter.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons, row + 1, 0, 1, 2);
    resize(TwipsToPixels(kWidth, this), TwipsToPixels(kHeight, this));

    // The filter sits on every field, so Enter is seen before the field itself handles it.
    for (QWidget* field : { static_cast<QWidget*>(txtTo), static_cast<QWidget*>(txtCC), static_cast<QWidget*>(txtBCC),
             static_cast<QWidget*>(txtSubject), static_cast<QWidget*>(txtOut) })
        field->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmMail::Command1_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMail::cmdSave_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmMail::cmdOpen_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMail::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMail::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMail::Command2_Click);

    setLetter(ReadMailDraft(m_program));
}

void frmMail::ShowComposer()
{
    showNormal();
    raise();
    activateWindow();
    BusyPointer::restore();
}

Letter frmMail::letter() const
{
    return { txtTo->text(), txtCC->text(), txtBCC->text(), txtSubject->text(), txtOut->toPlainText() };
}

void frmMail::setLetter(const Letter& letter)
{
    txtTo->setText(letter.To);
    txtCC->setText(letter.CC);
    txtBCC->setText(letter.BCC);
    txtSubject->setText(letter.Subject);
    txtOut->setPlainText(letter.Body);
}

bool frmMail::holdsUnkeptLetterOtherThan(const Letter& other) const
{
    const Letter held = letter();
    // An empty composer has nothing to lose; a letter equal to the incoming one or to m_kept is
    // already stored somewhere.
    return !held.isEmpty() && held != other && held != m_kept;
}

void frmMail::openStoredLetter(const Letter& letter)
{
    setLetter(letter);
    m_kept = letter;
}

bool frmMail::SaveMailDraft()
{
    return lanthorn::SaveMailDraft(m_program, letter());
}

bool frmMail::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterIn(watched);
            // The key is consumed, so a field never gets a real line break or its own Enter
            // handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMail::enterIn(QObject* field)
{
    if (field == txtOut) {
        // Enter in the body adds the MUSH line code instead of a break; MailLinesOf leaves "%r" as
        // it is.
        txtOut->insertPlainText(QStringLiteral("%r"));
        return;
    }
    const std::pair<QObject*, QWidget*> next[] = {
        { txtTo, txtCC },
        { txtCC, txtBCC },
        { txtBCC, txtSubject },
        { txtSubject, txtOut },
    };
    // The table runs To, CC, BCC, Subject, body; only the body has no entry, and it is handled
    // above.
    for (const auto& [from, to] : next) {
        if (from == field)
            to->setFocus();
    }
}

void frmMail::closeEvent(QCloseEvent* event)
{
    // Closing in any way is Later: the letter becomes the draft.
    event->ignore();
    Command4_Click();
}

void frmMail::Command1_Click()
{
    // A new world object is made at each Send, so the letter goes to whichever world is current at
    // that moment.
    const std::unique_ptr<MailWorld> world = m_hooks.currentWorld();
    const SendResult result = SendLetter(m_program, letter(), *world);
    if (result == SendResult::NotSent)
        return;
    // This is taken before any clearing, so a letter sent but not filed counts as kept.
    m_kept = letter();
    if (result == SendResult::SentAndFiled)
        setLetter({});
    Command4_Click();
    // The input box gets the focus even when the draft store failed and the composer stays open.
    m_hooks.focusInput();
}

void frmMail::cmdSave_Click()
{
    if (m_program.AskYesNo(QStringLiteral("Save this letter in your mailbox?"), 1) != 1)
        return;
    const Letter saved = letter();
    // SaveLetter gives no number when the write failed; the player has been told, and m_kept stays
    // as it was.
    if (!Mailbox(m_program).SaveLetter(saved))
        return;
    m_kept = saved;
    m_program.ShowMessage(QStringLiteral("Letter saved to mailbox."), MessageKind::Information);
}

void frmMail::cmdOpen_Click()
{
    m_hooks.openMailbox();
}

void frmMail::Command4_Click()
{
    // A letter whose draft could not be stored stays on the screen.
    if (SaveMailDraft())
        hide();
}

void frmMail::Command3_Click()
{
    // Clear stores nothing and leaves m_kept alone; the empty fields become the draft only when
    // the window later closes.
    setLetter({});
}

void frmMail::Command2_Click()
{
    m_hooks.configure();
}

} // namespace lanthorn
