#pragma once

#include "editors/StoredFilterList.h"
#include "frame/TopmostDialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace lanthorn {

class Program;
class UiServices;

/// The trigger list editor: three lists read as the columns of one table (pattern, stack word,
/// reaction; row r is trigger r + 1) and boxes for a new trigger. Every change is stored at
/// once and the trigger list in memory follows it. The window stays loaded when OK (or Escape,
/// or its close box) hides it.
class frmTrigs : public TopmostDialog {
    Q_OBJECT
public:
    frmTrigs(Program& program, UiServices& ui, QWidget* parent = nullptr);

    /// Shows the window in the topmost band and activates it.
    void ShowEditor();
    /// Reads the trigger list again and shows it.
    void LoadTriggerList();

signals:
    /// OK hid the window.
    void closed();

protected:
    void reject() override;

private:
    void SSCommand1_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void fillLists();

    Program& m_program;
    StoredFilterList m_list;
    QListWidget* lstTrigs;
    QListWidget* lstWord;
    QListWidget* lstReact;
    QLineEdit* txtTrigs;
    QLineEdit* txtReact;
    QLineEdit* txtStack;
    QPushButton* SSCommand1;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
};

} // namespace lanthorn
