#pragma once

#include "editors/PatternListEditor.h"

namespace lanthorn {

/// The gag list editor: patterns of lines that are never shown.
class frmGags : public PatternListEditor {
    Q_OBJECT
public:
    frmGags(Program& program, UiServices& ui, QWidget* parent = nullptr);

    /// Reads the gag list again and shows it.
    void LoadGagList() { LoadList(); }
};

} // namespace lanthorn
