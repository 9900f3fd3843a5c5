/*
 * Builds the speech output and enables the Speak switch and the five speech-key actions only where
 * a voice is available. Their status tips tell either what they do or why they are disabled. Each
 * key action calls the SpeechOutput method at its own index. The switch turns speech on or off,
 * stores the choice and confirms it aloud.
 */
#include "speech/SpeechCommands.h"

#include "core/Program.h"
#include "core/StartupSettings.h"
#include "editors/FilterListLoaders.h"
#include "frame/MDILanthorn.h"
#include "platform/UiServices.h"
#include "speech/SpeechKeys.h"

#include <QAction>

namespace lanthorn {

SpeechCommands::SpeechCommands(Program& program, UiServices& ui, MDILanthorn& frame)
    : m_program(program)
    , m_frame(frame)
    , m_output(program, ui.speaker())
{
    LoadSpeechFilters(program);
    const bool available = m_output.available();
    m_frame.mnuSpeech->setEnabled(available);
    // The stored check counts only where a voice exists; the output then follows the menu's state.
    m_frame.mnuSpeech->setChecked(available && ReadMenuChecks(program).speech);
    m_output.setOn(m_frame.mnuSpeech->isChecked());
    const QString unavailable = QStringLiteral("No speech service is installed on this computer.");
    m_frame.mnuSpeech->setStatusTip(
        available ? QStringLiteral("Read incoming text and the program's messages aloud.") : unavailable);

    // Keep the same order as kSpeechKeys: entry i here runs the command whose key and caption are
    // entry i there. The static_assert catches only a length mismatch.
    void (SpeechOutput::*commands[])() = { &SpeechOutput::StopSpeaking, &SpeechOutput::RepeatLastLine,
        &SpeechOutput::ReviewBack, &SpeechOutput::ReviewForward, &SpeechOutput::SayActivity };
    static_assert(std::size(commands) == kSpeechKeys.size());
    for (std::size_t i = 0; i < kSpeechKeys.size(); ++i) {
        QAction* item = m_frame.mnuSpeechKeys[i];
        item->setEnabled(available);
        item->setStatusTip(available ? QString::fromLatin1(kSpeechKeys[i].what) : unavailable);
        // The keys work wherever the focus is in the main frame, the input line included.
        item->setShortcutContext(Qt::WindowShortcut);
        connect(item, &QAction::triggered, this, [this, command = commands[i]] { (m_output.*command)(); });
    }
    connect(m_frame.mnuSpeech, &QAction::triggered, this, &SpeechCommands::mnuSpeech_Click);
}

void SpeechCommands::mnuSpeech_Click(bool checked)
{
    m_output.setOn(checked);
    WriteSpeechCheck(m_program, checked);
    // Heard either way, so the player knows the switch took.
    m_output.sayNow(checked ? QStringLiteral("Speech on.") : QStringLiteral("Speech off."));
}

} // namespace lanthorn
