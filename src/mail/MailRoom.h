#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace lanthorn {

class Program;
class UiServices;
class WorldWindows;
class frmMail;
class frmMailConf;
class frmOpenMail;

/// The mail subsystem's windows: the composer, the mailbox and the mail configuration, each
/// made the first time it is needed, and the ways between them.
class MailRoom : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        /// Gives the keyboard back to the input box.
        std::function<void()> focusInput;
        /// Tiles the shared background picture onto a new window.
        std::function<void(QWidget*)> tileBackground;
    };

    MailRoom(Program& program, UiServices& ui, WorldWindows& worlds, Hooks hooks);
    ~MailRoom() override;

    /// Shows the composer in its normal state (the toolbar's mail button, "/mail", "/m").
    void ShowComposer();
    /// At exit: the composer's letter becomes the draft, as when the composer closes.
    void SaveDraft();

    /// The windows, null until first needed.
    frmMail* composer() const { return m_composer.get(); }
    frmOpenMail* mailbox() const { return m_mailbox.get(); }
    frmMailConf* configuration() const { return m_configuration.get(); }

private:
    frmMail* Composer();
    void OpenMailbox();
    void OpenConfiguration();
    /// Puts a stored letter into the composer, asking first when that would lose a letter.
    bool openLetter(int number);

    Program& m_program;
    UiServices& m_ui;
    WorldWindows& m_worlds;
    Hooks m_hooks;
    std::unique_ptr<frmMail> m_composer;
    std::unique_ptr<frmOpenMail> m_mailbox;
    std::unique_ptr<frmMailConf> m_configuration;
};

} // namespace lanthorn
