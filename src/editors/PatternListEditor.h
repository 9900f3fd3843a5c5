#pragma once

#include "editors/StoredFilterList.h"
#include "frame/TopmostDialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace lanthorn {

class Program;
class UiServices;

/// What tells one pattern list editor from another: its list, names and texts.
struct PatternListLook {
    FilterListKind kind;
    QString windowName;
    QString title;
    QString description;
    QString label; // above the box, with its & key
    QString boxName;
    QString listName;
    QString listAccessibleName;
    QString nothingTyped; // Save with an empty box
    QString nothingSelected; // Delete with no entry chosen
    QString matchError; // a pattern that cannot be matched
};

/// An editor of a list of wildcard patterns: a box for a new pattern, the stored patterns in
/// alphabetical order, and Save, Delete and OK. Every change is stored at once and the list in
/// memory follows it. The window stays loaded when OK (or Escape, or its close box) hides it.
class PatternListEditor : public TopmostDialog {
    Q_OBJECT
public:
    PatternListEditor(Program& program, UiServices& ui, const PatternListLook& look, QWidget* parent = nullptr);

    /// Shows the window in the topmost band and activates it.
    void ShowEditor();
    /// Reads the list again and shows it.
    void LoadList();

signals:
    /// OK hid the window.
    void closed();

protected:
    void reject() override;

private:
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void fillList();

    Program& m_program;
    PatternListLook m_look;
    StoredFilterList m_list;
    QLineEdit* m_box;
    QListWidget* m_stored;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
};

} // namespace lanthorn
