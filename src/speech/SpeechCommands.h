#pragma once

#include "speech/SpeechOutput.h"

#include <QObject>

namespace lanthorn {

class MDILanthorn;
class Program;
class UiServices;

/// The speech of the running program: the "Speak Incoming Text" switch of the Options menu and
/// the speech keys, tied to the speech output. Where the machine has no voice, the switch and
/// the keys are disabled and say why.
class SpeechCommands : public QObject {
    Q_OBJECT
public:
    SpeechCommands(Program& program, UiServices& ui, MDILanthorn& frame);

    SpeechOutput& output() { return m_output; }

private:
    void mnuSpeech_Click(bool checked);

    Program& m_program;
    MDILanthorn& m_frame;
    SpeechOutput m_output;
};

} // namespace lanthorn
