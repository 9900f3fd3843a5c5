#pragma once

#include "mail/Letter.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lanthorn {

class MailWorld;
class Program;

/// The composer, "Mail Room": a letter's recipients, copies, blind copies, subject and body,
/// sent to the current world as its mail commands, kept as the draft whenever the window
/// closes, or saved in the mailbox. The window is made once and hidden when closed, so a
/// letter whose draft could not be stored is not lost while the program runs.
class frmMail : public QWidget {
    Q_OBJECT
public:
    /// What the composer needs of the mail room.
    struct Hooks {
        /// The world a letter goes to: the current world at the moment of asking.
        std::function<std::unique_ptr<MailWorld>()> currentWorld;
        std::function<void()> openMailbox;
        std::function<void()> configure;
        std::function<void()> focusInput;
    };

    /// Fills the fields from the draft.
    frmMail(Program& program, Hooks hooks, QWidget* parent = nullptr);

    QLineEdit* const txtTo;
    QLineEdit* const txtCC;
    QLineEdit* const txtBCC;
    QLineEdit* const txtSubject;
    QPlainTextEdit* const txtOut;
    QPushButton* const Command1; // Send
    QPushButton* const cmdSave;
    QPushButton* const cmdOpen;
    QPushButton* const Command4; // Later
    QPushButton* const Command3; // Clear
    QPushButton* const Command2; // Configure

    /// Shows the window in its normal state (restored when minimised) and activates it.
    void ShowComposer();

    Letter letter() const;
    void setLetter(const Letter& letter);

    /// Whether the fields hold a letter, other than `other`, that was neither sent nor saved
    /// in or opened from the mailbox: one that replacing would lose.
    bool holdsUnkeptLetterOtherThan(const Letter& other) const;
    /// Puts a letter from the mailbox into the fields.
    void openStoredLetter(const Letter& letter);

    /// Stores the fields as the draft; false when that failed (the player has been told).
    bool SaveMailDraft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();
    void cmdSave_Click();
    void cmdOpen_Click();
    void Command4_Click();
    void Command3_Click();
    void Command2_Click();
    /// Enter in a field: the next field, or "%r" in the body.
    void enterIn(QObject* field);

    Program& m_program;
    Hooks m_hooks;
    Letter m_kept; // the letter last sent, saved in or opened from the mailbox
};

} // namespace lanthorn
