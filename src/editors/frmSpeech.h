#pragma once

#include "editors/StoredFilterList.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace lanthorn {

class Program;
class UiServices;

/// The speech filter editor: a box for a new filter (a wildcard pattern of lines that are shown
/// but never spoken), the stored filters in alphabetical order, and Save, Delete and OK. Every
/// change is stored at once and the list in memory follows it. The window stays loaded when OK
/// (or Escape, or its close box) hides it.
class frmSpeech : public QDialog {
    Q_OBJECT
public:
    frmSpeech(Program& program, UiServices& ui, QWidget* parent = nullptr);

    /// Shows the window in the topmost band and activates it.
    void ShowEditor();
    /// Reads the speech filter list again and shows it.
    void LoadSpeechFilterList();

signals:
    /// OK hid the window.
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void fillList();

    Program& m_program;
    UiServices& m_ui;
    StoredFilterList m_list;
    QLineEdit* txtFilter;
    QListWidget* lstFilters;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
};

} // namespace lanthorn
