#include "editors/frmGags.h"

#include "core/Program.h"
#include "editors/EntryChecks.h"
#include "frame/SortedListItem.h"
#include "incoming/FilterMatchers.h"
#include "platform/UiServices.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace lanthorn {

frmGags::frmGags(Program& program, UiServices& ui, QWidget* parent)
    : QDialog(parent)
    , m_program(program)
    , m_ui(ui)
    , m_list(program, FilterListKind::Gags)
    , txtGag(new QLineEdit(this))
    , lstGags(new QListWidget(this))
    , cmdSave(new QPushButton(QStringLiteral("&Save"), this))
    , cmdDelete(new QPushButton(QStringLiteral("&Delete"), this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("frmGags"));
    setAccessibleDescription(QStringLiteral("Patterns of lines that are never shown"));
    lstGags->setAccessibleName(QStringLiteral("Stored gags"));
    setWindowTitle(QStringLiteral("Gags"));
    txtGag->setObjectName(QStringLiteral("txtGag"));
    lstGags->setObjectName(QStringLiteral("lstGags"));
    lstGags->setSortingEnabled(true);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the box saves the gag typed there.
    cmdSave->setDefault(true);

    auto* label = new QLabel(QStringLiteral("&New gag:"), this);
    label->setBuddy(txtGag);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(txtGag, 1, 0);
    layout->addWidget(cmdSave, 1, 1);
    layout->addWidget(lstGags, 2, 0, 3, 1);
    layout->addWidget(cmdDelete, 2, 1);
    layout->addWidget(cmdOK, 3, 1);
    layout->setRowStretch(4, 1);
    layout->setColumnMinimumWidth(0, 280);
    setTabOrder(txtGag, cmdSave);
    setTabOrder(cmdSave, lstGags);
    setTabOrder(lstGags, cmdDelete);
    setTabOrder(cmdDelete, cmdOK);

    connect(cmdSave, &QPushButton::clicked, this, &frmGags::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGags::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmGags::cmdOK_Click);

    LoadGagList();
}

void frmGags::ShowEditor()
{
    show();
    raise();
    activateWindow();
    m_ui.setAlwaysOnTop(this, true);
    txtGag->setFocus();
}

void frmGags::LoadGagList()
{
    m_list.load();
    fillList();
}

void frmGags::fillList()
{
    lstGags->clear();
    for (int i = 0; i < m_list.count(); ++i)
        SortedListItem::addTo(lstGags, m_list.entry(i).constFirst());
}

void frmGags::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_ui.setAlwaysOnTop(this, true);
}

void frmGags::reject()
{
    // Escape and the close box do what OK does: the window only hides.
    cmdOK_Click();
}

void frmGags::cmdSave_Click()
{
    const QString text = txtGag->text();
    if (text.isEmpty()) {
        m_program.ShowMessage(QStringLiteral("No Gag Text Entered."), MessageKind::Warning);
        return;
    }
    if (const auto refusal = TypedPatternRefusal(text, kGagErrorMessage)) {
        m_program.ShowMessage(*refusal, MessageKind::Warning);
        return;
    }
    m_list.add({ text });
    fillList();
}

void frmGags::cmdDelete_Click()
{
    const QList<QListWidgetItem*> selected = lstGags->selectedItems();
    if (selected.isEmpty()) {
        m_program.ShowMessage(QStringLiteral("Please select a gag from the list to delete."), MessageKind::Warning);
        return;
    }
    m_list.removeFirst(selected.constFirst()->text());
    fillList();
}

void frmGags::cmdOK_Click()
{
    m_ui.setAlwaysOnTop(this, false);
    LoadGagList();
    hide();
    emit closed();
}

} // namespace lanthorn
