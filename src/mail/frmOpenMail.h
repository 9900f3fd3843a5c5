#pragma once

#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;

namespace lanthorn {

class Program;
class UiServices;

/// The mailbox window, "Mailbox": the stored letters by number, date, recipients and subject;
/// a letter is opened into the composer or deleted. The window stays above the others while
/// it is open and reads the mailbox anew on every opening and after every delete.
class frmOpenMail : public QWidget {
    Q_OBJECT
public:
    /// openLetter puts a stored letter into the composer; false when the player chose to keep
    /// the letter that is there.
    frmOpenMail(
        Program& program, UiServices& ui, std::function<bool(int number)> openLetter, QWidget* parent = nullptr);

    QListWidget* const mbox;
    QPushButton* const cmdOpen;
    QPushButton* const cmdDel;
    QPushButton* const Command1; // Close

    /// Lists the letters and shows the window in the topmost band.
    void ShowMailbox();
    void FillMailboxList();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOpen_Click();
    void cmdDel_Click();
    void Command1_Click();
    /// The number of the selected letter; -1 when none is selected.
    int selectedLetter() const;

    Program& m_program;
    UiServices& m_ui;
    std::function<bool(int number)> m_openLetter;
};

} // namespace lanthorn
