#pragma once

#include "log/ViewerFile.h"

#include <QMainWindow>

class QLabel;
class QMenu;
class QPlainTextEdit;

namespace lanthorn {

class Program;
class UiServices;

/// The log viewer, "LogView": a small editor for log files and any other text file. It saves a
/// file in the encoding it was read in, and asks before unsaved changes are lost. The window is
/// unloaded when it closes and made afresh the next time.
class frmView : public QMainWindow {
    Q_OBJECT
public:
    frmView(Program& program, UiServices& ui, QWidget* parent = nullptr);

    QPlainTextEdit* const txtLog;
    QLabel* const lblDirty; // hidden: "Clean" or "Dirty"

    QMenu* mnuFile;
    QAction* mnuNew;
    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* mnuExit;
    QMenu* mnuEdit;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QAction* mnuCut;

    /// Shows the window in its normal state (restored when minimised) and activates it.
    void ShowViewer();

    /// The file the text came from; empty for a new text.
    const QString& fileName() const { return m_fileName; }
    bool isDirty() const;

Q_SIGNALS:
    /// The window closed; its owner lets it go.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();

    void mnuNew_Click();
    void mnuOpen_Click();
    /// Saves the text; false when it was not saved (no file chosen, or the write failed).
    bool mnuSave_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuCut_Click();

    /// Asks whether to save unsaved changes first and saves them on Yes; false when the text
    /// still holds changes that the player wanted saved.
    bool askToSaveChanges();
    /// Puts a text into the box as a clean one, from the named file or (empty name) none.
    void showText(const ViewerText& text, const QString& fileName);
    QString text() const;
    QString selectedText() const;
    void setClean();
    /// The name a new text is saved under, asked of the player; nothing when they cancel.
    std::optional<QString> askForFileName();

    Program& m_program;
    UiServices& m_ui;
    QString m_fileName;
    TextEncoding m_encoding = TextEncoding::Utf8;
};

} // namespace lanthorn
