#pragma once

#include "editors/PatternListEditor.h"

namespace lanthorn {

/// The speech filter editor: patterns of lines that are shown but never spoken.
class frmSpeech : public PatternListEditor {
    Q_OBJECT
public:
    frmSpeech(Program& program, UiServices& ui, QWidget* parent = nullptr);

    /// Reads the speech filter list again and shows it.
    void LoadSpeechFilterList() { LoadList(); }
};

} // namespace lanthorn
