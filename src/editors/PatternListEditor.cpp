/*
 * A dialog for a list of one-value patterns, set up by a PatternListLook and backed by a
 * StoredFilterList of that look's kind. Save checks the typed text and adds it, Delete removes the
 * stored entry that matches the selected text, and each change redraws the list from memory. The
 * list in memory has just been reloaded at that point. OK, Escape and the close box all hide the
 * window, reload the list and emit closed.
 */
#include "editors/PatternListEditor.h"

#include "core/Program.h"
#include "editors/EntryChecks.h"
#include "frame/SortedListItem.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace lanthorn {

PatternListEditor::PatternListEditor(Program& program, UiServices& ui, const PatternListLook& look, QWidget* parent)
    : TopmostDialog(ui, parent)
    , m_program(program)
    , m_look(look)
    , m_list(program, look.kind)
    , m_box(new QLineEdit(this))
    , m_stored(new QListWidget(this))
    , cmdSave(new QPushButton(QStringLiteral("&Save"), this))
    , cmdDelete(new QPushButton(QStringLiteral("&Delete"), this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(look.windowName);
    setWindowTitle(look.title);
    setAccessibleDescription(look.description);
    m_box->setObjectName(look.boxName);
    m_stored->setObjectName(look.listName);
    m_stored->setAccessibleName(look.listAccessibleName);
    // Sorting makes the shown rows differ from the stored numbering, which is why Delete finds its
    // entry by text rather than by row.
    m_stored->setSortingEnabled(true);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the box saves the pattern typed there.
    cmdSave->setDefault(true);

    auto* label = new QLabel(look.label, this);
    label->setBuddy(m_box);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(m_box, 1, 0);
    layout->addWidget(cmdSave, 1, 1);
    layout->addWidget(m_stored, 2, 0, 3, 1);
    layout->addWidget(cmdDelete, 2, 1);
    layout->addWidget(cmdOK, 3, 1);
    layout->setRowStretch(4, 1);
    layout->setColumnMinimumWidth(0, 280);
    setTabOrder(m_box, cmdSave);
    setTabOrder(cmdSave, m_stored);
    setTabOrder(m_stored, cmdDelete);
    setTabOrder(cmdDelete, cmdOK);

    connect(cmdSave, &QPushButton::clicked, this, &PatternListEditor::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &PatternListEditor::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &PatternListEditor::cmdOK_Click);

    // Loading in the constructor means the window already shows the stored list the first time it
    // appears.
    LoadList();
}

void PatternListEditor::ShowEditor()
{
    showOnTop(m_box);
}

void PatternListEditor::LoadList()
{
    m_list.load();
    fillList();
}

void PatternListEditor::fillList()
{
    m_stored->clear();
    // A pattern list entry has a single value, so the first one is the whole pattern.
    for (int i = 0; i < m_list.count(); ++i)
        SortedListItem::addTo(m_stored, m_list.entry(i).constFirst());
}

void PatternListEditor::reject()
{
    // Escape and the close box do what OK does: the window only hides.
    cmdOK_Click();
}

void PatternListEditor::cmdSave_Click()
{
    const QString text = m_box->text();
    if (text.isEmpty()) {
        m_program.ShowMessage(m_look.nothingTyped, MessageKind::Warning);
        return;
    }
    // When the check returns a message, that message is shown and nothing is stored.
    if (const auto refusal = TypedPatternRefusal(text, m_look.matchError)) {
        m_program.ShowMessage(*refusal, MessageKind::Warning);
        return;
    }
    // The result is ignored: add reloads the list whether or not the write succeeded, so the
    // redraw shows what is actually stored. The box keeps its text.
    m_list.add({ text });
    fillList();
}

void PatternListEditor::cmdDelete_Click()
{
    const QList<QListWidgetItem*> selected = m_stored->selectedItems();
    if (selected.isEmpty()) {
        m_program.ShowMessage(m_look.nothingSelected, MessageKind::Warning);
        return;
    }
    // If the same pattern is stored twice, the first stored copy is removed. Because both copies
    // hold the same text, the redrawn list looks the same whichever one goes.
    m_list.removeFirst(selected.constFirst()->text());
    fillList();
}

void PatternListEditor::cmdOK_Click()
{
    leaveTop();
    // The list is reloaded before hiding, so memory matches the settings file even if the file
    // changed while the window was open.
    LoadList();
    hide();
    emit closed();
}

} // namespace lanthorn
