#pragma once

#include "editors/StoredFilterList.h"
#include "frame/TopmostDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lanthorn {

class Program;
class UiServices;

/// The log omission list: a box for a new omission, the stored omissions and the ready-made
/// patterns, both in alphabetical order. A preset is copied into the box with the copy button,
/// a double-click or Enter, and stored with Save. Every change is stored at once and the
/// omission list in memory follows it. The window stays loaded when OK (or Escape, or its
/// close box) hides it.
class frmLogOpt : public TopmostDialog {
    Q_OBJECT
public:
    frmLogOpt(Program& program, UiServices& ui, QWidget* parent = nullptr);

    /// Shows the window in the topmost band and activates it.
    void ShowEditor();
    /// Reads the omission list again and shows it.
    void LoadLogOmissions();

    /// The ready-made patterns.
    static const QStringList& presets();

signals:
    /// OK hid the window.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void cmdSave_Click();
    void cmdDown_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void lsPreSet_DblClick(QListWidgetItem* item);
    void fillList();

    Program& m_program;
    StoredFilterList m_list;
    QLabel* Label3;
    QLabel* Label2;
    QLineEdit* txtOmit;
    QListWidget* lstOmits;
    QListWidget* lsPreSet;
    QPushButton* cmdSave;
    QPushButton* cmdDown;
    QPushButton* cmdOK;
    QPushButton* cmdDelete;
};

} // namespace lanthorn
