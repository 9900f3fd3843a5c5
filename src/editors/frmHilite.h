#pragma once

#include "editors/StoredFilterList.h"
#include "frame/TopmostDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lanthorn {

class Program;
class UiServices;

/// The hilite list editor: a box for the text, a whole-line check box, eight colours, and the
/// stored hilites in stored order. Every change is stored at once and the hilite list in
/// memory follows it. The window stays loaded when OK (or Escape, or its close box) hides it.
class frmHilite : public TopmostDialog {
    Q_OBJECT
public:
    frmHilite(Program& program, UiServices& ui, QWidget* parent = nullptr);

    /// Shows the window in the topmost band and activates it.
    void ShowEditor();
    /// Reads the hilite list again and shows it.
    void LoadHiliteList();

signals:
    /// OK hid the window.
    void closed();

protected:
    void reject() override;

private:
    void cmdSave_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void fillList();

    Program& m_program;
    StoredFilterList m_list;
    QLineEdit* Text1;
    QCheckBox* chLine;
    QListWidget* lstHil;
    QLabel* lblColor; // hidden: the current colour code
    QPushButton* cmdSave;
    QPushButton* cmdDel;
    QPushButton* cmdOK;
};

} // namespace lanthorn
