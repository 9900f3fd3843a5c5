/*
 * Owns the three mail windows and makes each one lazily. It wires them together through hook
 * lambdas: the composer can open the mailbox and the configuration, and the mailbox opens letters
 * back into the composer. For sending, the composer gets a factory. The factory wraps the world
 * current at that moment in a SlotMailWorld, which forwards connection state, site name and lines
 * to that slot's window.
 */
#include "mail/MailRoom.h"

#include "core/Program.h"
#include "frame/BusyPointer.h"
#include "frame/WorldWindows.h"
#include "frame/frmOpen.h"
#include "mail/MailWorld.h"
#include "mail/Mailbox.h"
#include "mail/frmMail.h"
#include "mail/frmMailConf.h"
#include "mail/frmOpenMail.h"
#include "platform/TcpConnection.h"

namespace lanthorn {

namespace {

/// The world of one slot: the world that was current when the player chose Send.
class SlotMailWorld : public MailWorld {
public:
    // The slot is fixed when the object is made, so a send that waits on a question still goes to
    // the same window even if the current world changes.
    SlotMailWorld(Program& program, WorldWindows& worlds, int slot)
        : m_program(program)
        , m_worlds(worlds)
        , m_slot(slot)
    {
    }

    bool connected() override { return m_worlds.window(m_slot)->IPPort1->Connected(); }
    QString name() override
    {
        const SiteRecord* site = m_program.state.findSiteOf(m_slot);
        // A slot with no site record gives an empty name.
        return site ? site->Name : QString();
    }
    // The CR LF is added here, which is why MailLinesOf produces lines without line ends.
    void sendLine(const QByteArray& line) override { m_worlds.window(m_slot)->send(line + "\r\n"); }

private:
    Program& m_program;
    WorldWindows& m_worlds;
    const int m_slot;
};

} // namespace

MailRoom::MailRoom(Program& program, UiServices& ui, WorldWindows& worlds, Hooks hooks)
    : m_program(program)
    , m_ui(ui)
    , m_worlds(worlds)
    , m_hooks(std::move(hooks))
{
}

MailRoom::~MailRoom() = default;

frmMail* MailRoom::Composer()
{
    if (!m_composer) {
        m_composer = std::make_unique<frmMail>(m_program,
            frmMail::Hooks {
                [this] { return std::make_unique<SlotMailWorld>(m_program, m_worlds, m_program.state.CurrentWorld); },
                [this] { OpenMailbox(); },
                [this] { OpenConfiguration(); },
                m_hooks.focusInput,
            });
        m_hooks.tileBackground(m_composer.get());
    }
    return m_composer.get();
}

void MailRoom::ShowComposer()
{
    // frmMail::ShowComposer restores the busy pointer, after Composer() may have built the window
    // and read the draft.
    BusyPointer::show();
    Composer()->ShowComposer();
}

void MailRoom::SaveDraft()
{
    // A composer that was never made has no letter, so the stored draft stays as it is.
    if (m_composer)
        m_composer->SaveMailDraft();
}

void MailRoom::OpenMailbox()
{
    if (!m_mailbox) {
        m_mailbox = std::make_unique<frmOpenMail>(m_program, m_ui, [this](int number) { return openLetter(number); });
        m_hooks.tileBackground(m_mailbox.get());
    }
    m_mailbox->ShowMailbox();
}

void MailRoom::OpenConfiguration()
{
    if (!m_configuration) {
        m_configuration = std::make_unique<frmMailConf>(m_program, m_ui);
        m_hooks.tileBackground(m_configuration.get());
    }
    m_configuration->ShowConfiguration();
}

bool MailRoom::openLetter(int number)
{
    const Letter stored = Mailbox(m_program).letter(number);
    frmMail* composer = Composer();
    // The question comes only when a letter would be lost: an empty composer, the same letter or
    // one already kept skips it. Any answer other than 1 leaves the composer untouched and returns
    // false.
    if (composer->holdsUnkeptLetterOtherThan(stored)
        && m_program.AskYesNo(QStringLiteral("The Mail Room holds a letter you have not sent or saved.  Replace it "
                                             "with letter %1?")
                                  .arg(number),
               0)
            != 1)
        return false;
    // This also marks the letter as kept, so replacing it later asks nothing.
    composer->openStoredLetter(stored);
    ShowComposer();
    return true;
}

} // namespace lanthorn
