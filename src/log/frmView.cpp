/*
 * A main window that opens, edits and saves one text file at a time. Reading and writing go
 * through ReadViewerFile and WriteViewerFile. m_encoding carries the encoding from the open to the
 * save, and m_fileName is empty for a text that has no file. Whether the text has changed is kept
 * in the hidden lblDirty label: every text change sets it to Dirty, and showText or a successful
 * save sets it back to Clean. New, Open and closing the window all pass through askToSaveChanges
 * first.
 */
#include "log/frmView.h"

#include "core/Program.h"
#include "frame/BusyPointer.h"
#include "frame/FontChoices.h"
#include "frame/MenuItem.h"
#include "platform/UiServices.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace lanthorn {

namespace {

const QString kNoFile = QStringLiteral("LogView");
const QString kClean = QStringLiteral("Clean");
const QString kDirty = QStringLiteral("Dirty");
// Pairs of a name and a pattern, separated by bars.
const QString kFilter = QStringLiteral("Log|*.log|Text|*.txt|All|*.*");
const QString kProposedName = QStringLiteral("*.log");

/// The text box's text with "\n" between its lines, every other character as it is.
QString plainText(QString text)
{
    // The text box separates paragraphs with U+2029, and that character becomes a line feed here.
    return text.replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

frmView::frmView(Program& program, UiServices& ui, QWidget* parent)
    : QMainWindow(parent)
    , txtLog(new QPlainTextEdit)
    , lblDirty(new QLabel(kClean, this))
    , m_program(program)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(kNoFile);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    lblDirty->setObjectName(QStringLiteral("lblDirty"));
    // The label is never shown; it only holds the changed state.
    lblDirty->hide();
    txtLog->setFont(QFontOf(program.state.DefaultFont));
    // Lines are not wrapped, so each log line stays on one row.
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(txtLog);
    buildMenus();
    resize(640, 480);

    // Every change marks the text, the program's own too; loading a file cleans it afterwards.
    connect(txtLog, &QPlainTextEdit::textChanged, this, [this] { lblDirty->setText(kDirty); });
}

void frmView::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuNew = AddMenuItem(mnuFile, "mnuNew", QStringLiteral("&New"));
    mnuOpen = AddMenuItem(mnuFile, "mnuOpen", QStringLiteral("&Open"));
    mnuSave = AddMenuItem(mnuFile, "mnuSave", QStringLiteral("&Save"));
    mnuExit = AddMenuItem(mnuFile, "mnuExit", QStringLiteral("E&xit"));
    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuCopy = AddMenuItem(mnuEdit, "mnuCopy", QStringLiteral("&Copy"));
    mnuPaste = AddMenuItem(mnuEdit, "mnuPaste", QStringLiteral("&Paste"));
    mnuCut = AddMenuItem(mnuEdit, "mnuCut", QStringLiteral("&Cut"));

    connect(mnuNew, &QAction::triggered, this, &frmView::mnuNew_Click);
    connect(mnuOpen, &QAction::triggered, this, &frmView::mnuOpen_Click);
    connect(mnuSave, &QAction::triggered, this, &frmView::mnuSave_Click);
    // Exit goes through close, so closeEvent still asks about unsaved changes.
    connect(mnuExit, &QAction::triggered, this, &frmView::close);
    connect(mnuCopy, &QAction::triggered, this, &frmView::mnuCopy_Click);
    connect(mnuPaste, &QAction::triggered, this, &frmView::mnuPaste_Click);
    connect(mnuCut, &QAction::triggered, this, &frmView::mnuCut_Click);
}

void frmView::ShowViewer()
{
    showNormal();
    raise();
    activateWindow();
}

bool frmView::isDirty() const
{
    // Any text other than Clean counts as changed.
    return lblDirty->text() != kClean;
}

void frmView::setClean()
{
    lblDirty->setText(kClean);
}

QString frmView::text() const
{
    // toRawText is used instead of toPlainText, which would turn non-breaking spaces into plain
    // spaces.
    return plainText(txtLog->document()->toRawText());
}

QString frmView::selectedText() const
{
    return plainText(txtLog->textCursor().selectedText());
}

bool frmView::askToSaveChanges()
{
    if (!isDirty())
        return true;
    // Any answer other than 1 lets the caller go on without saving.
    if (m_program.AskYesNo(QStringLiteral("Do you wish to save changes to this file first?"), 1) != 1)
        return true;
    // After a Yes, a save that did not happen makes the caller stop.
    return mnuSave_Click();
}

void frmView::showText(const ViewerText& text, const QString& fileName)
{
    // setPlainText fires textChanged and marks the text Dirty, so setClean has to come after it.
    txtLog->setPlainText(text.text);
    m_encoding = text.encoding;
    m_fileName = fileName;
    setWindowTitle(fileName.isEmpty() ? kNoFile : QDir::toNativeSeparators(fileName).toUpper());
    setClean();
}

void frmView::mnuNew_Click()
{
    if (askToSaveChanges())
        showText({}, {});
}

void frmView::mnuOpen_Click()
{
    if (!askToSaveChanges())
        return;
    const std::optional<QString> name = m_ui.openFileName(this, QStringLiteral("Open File"), kFilter, kProposedName);
    // When the player cancels or gives an empty name, the current text stays as it is.
    if (!name || name->isEmpty())
        return;
    BusyPointer::show();
    // An absolute path makes later saves go to the same file even if the working directory
    // changes.
    const QString fileName = QFileInfo(*name).absoluteFilePath();
    try {
        showText(ReadViewerFile(fileName), fileName);
        // The pointer is restored on both paths before any message box appears.
        BusyPointer::restore();
    } catch (const LanthornError& error) {
        // Nothing is left to stand for the file that could not be read, so a later Save cannot
        // write over it.
        showText({}, {});
        BusyPointer::restore();
        m_program.ShowMessage(
            QStringLiteral("The file you selected could not be opened: ") + error.description(), MessageKind::Critical);
    }
}

std::optional<QString> frmView::askForFileName()
{
    const std::optional<QString> name = m_ui.saveFileName(this, QStringLiteral("Save File"), kFilter, kProposedName);
    if (!name || name->isEmpty())
        return std::nullopt;
    // Any answer other than 1 to the overwrite question cancels the save.
    if (QFileInfo::exists(*name)
        && m_program.AskYesNo(QDir::toNativeSeparators(*name) + QStringLiteral(" already exists. Write over it?"), 0)
            != 1)
        return std::nullopt;
    return QFileInfo(*name).absoluteFilePath();
}

bool frmView::mnuSave_Click()
{
    // A new text asks for its file at every save; it stays a text without a file of its own.
    const std::optional<QString> fileName = m_fileName.isEmpty() ? askForFileName() : m_fileName;
    if (!fileName)
        return false;
    BusyPointer::show();
    try {
        // m_encoding is passed by reference. A Latin-1 text that now holds wider characters comes
        // back as Utf8, so later saves also use UTF-8.
        WriteViewerFile(*fileName, text(), m_encoding);
    } catch (const LanthornError& error) {
        BusyPointer::restore();
        m_program.ShowMessage(error.description(), MessageKind::Warning);
        return false;
    }
    BusyPointer::restore();
    // The text becomes clean only after a successful write; a failed one leaves it Dirty.
    setClean();
    return true;
}

void frmView::mnuCopy_Click()
{
    m_ui.setClipboardText(selectedText());
    // textCursor returns a copy, so the selection is cleared on that copy and then set back on the
    // box.
    QTextCursor cursor = txtLog->textCursor();
    cursor.clearSelection();
    txtLog->setTextCursor(cursor);
}

void frmView::mnuPaste_Click()
{
    // The pasted text replaces any selection.
    txtLog->insertPlainText(m_ui.clipboardText());
}

void frmView::mnuCut_Click()
{
    m_ui.setClipboardText(selectedText());
    // The returned cursor is a copy but still edits the same document, so the removal also fires
    // textChanged.
    txtLog->textCursor().removeSelectedText();
}

void frmView::closeEvent(QCloseEvent* event)
{
    if (!askToSaveChanges()) {
        // The player wanted the changes kept and they are not: the window stays.
        event->ignore();
        return;
    }
    // unloaded is emitted only when the close goes ahead.
    QMainWindow::closeEvent(event);
    emit unloaded();
}

} // namespace lanthorn
