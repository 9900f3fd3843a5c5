#pragma once

#include "frame/TopmostDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace lanthorn {

class Program;
class UiServices;

/// The feature switches: one check box per optional feature and a line that explains the box
/// last clicked. A click sets its switch at once (in memory); OK also stores the switches.
/// Whether the window is left with OK or closed, the lists of gags, triggers and log omissions
/// are then loaded or dropped to match (listsToMatch), so a feature is never on without its
/// list. A box shows its switch as on for any value but 0, and only a click changes a switch.
class frmOptions : public TopmostDialog {
    Q_OBJECT
public:
    frmOptions(Program& program, UiServices& ui, QWidget* parent = nullptr);

    /// Shows the window in the topmost band and activates it.
    void ShowSwitches();

signals:
    /// The switches are set: load the lists of the features that are on, drop the others.
    void listsToMatch();
    /// The window was hidden.
    void closed();

protected:
    void activated() override;
    void reject() override;

private:
    void check_Click(int index, bool checked);
    void cmdOK_Click();
    void showSwitches();

    Program& m_program;
    QList<QCheckBox*> m_boxes; // chGag … chSplit
    QLabel* lblExplain;
    QPushButton* cmdOK;
};

} // namespace lanthorn
