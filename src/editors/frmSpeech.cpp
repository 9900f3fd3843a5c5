#include "editors/frmSpeech.h"

#include "core/Program.h"
#include "editors/EntryChecks.h"
#include "frame/SortedListItem.h"
#include "platform/UiServices.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace lanthorn {

const QString kSpeechFilterErrorMessage
    = QStringLiteral("An error occurred when matching a speech filter: You may have incorrect syntax.");

frmSpeech::frmSpeech(Program& program, UiServices& ui, QWidget* parent)
    : QDialog(parent)
    , m_program(program)
    , m_ui(ui)
    , m_list(program, FilterListKind::SpeechFilters)
    , txtFilter(new QLineEdit(this))
    , lstFilters(new QListWidget(this))
    , cmdSave(new QPushButton(QStringLiteral("&Save"), this))
    , cmdDelete(new QPushButton(QStringLiteral("&Delete"), this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("frmSpeech"));
    setWindowTitle(QStringLiteral("Speech Filters"));
    setAccessibleDescription(QStringLiteral("Lines matching these patterns are shown but never spoken."));
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    lstFilters->setObjectName(QStringLiteral("lstFilters"));
    lstFilters->setAccessibleName(QStringLiteral("Speech filters"));
    lstFilters->setSortingEnabled(true);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the box saves the filter typed there.
    cmdSave->setDefault(true);

    auto* label = new QLabel(QStringLiteral("&New filter (lines shown but not spoken):"), this);
    label->setBuddy(txtFilter);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(txtFilter, 1, 0);
    layout->addWidget(cmdSave, 1, 1);
    layout->addWidget(lstFilters, 2, 0, 3, 1);
    layout->addWidget(cmdDelete, 2, 1);
    layout->addWidget(cmdOK, 3, 1);
    layout->setRowStretch(4, 1);
    layout->setColumnMinimumWidth(0, 280);
    setTabOrder(txtFilter, cmdSave);
    setTabOrder(cmdSave, lstFilters);
    setTabOrder(lstFilters, cmdDelete);
    setTabOrder(cmdDelete, cmdOK);

    connect(cmdSave, &QPushButton::clicked, this, &frmSpeech::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSpeech::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSpeech::cmdOK_Click);

    LoadSpeechFilterList();
}

void frmSpeech::ShowEditor()
{
    show();
    raise();
    activateWindow();
    m_ui.setAlwaysOnTop(this, true);
    txtFilter->setFocus();
}

void frmSpeech::LoadSpeechFilterList()
{
    m_list.load();
    fillList();
}

void frmSpeech::fillList()
{
    lstFilters->clear();
    for (int i = 0; i < m_list.count(); ++i)
        SortedListItem::addTo(lstFilters, m_list.entry(i).constFirst());
}

void frmSpeech::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_ui.setAlwaysOnTop(this, true);
}

void frmSpeech::reject()
{
    // Escape and the close box do what OK does: the window only hides.
    cmdOK_Click();
}

void frmSpeech::cmdSave_Click()
{
    const QString text = txtFilter->text();
    if (text.isEmpty()) {
        m_program.ShowMessage(QStringLiteral("No Filter Text Entered."), MessageKind::Warning);
        return;
    }
    if (const auto refusal = TypedPatternRefusal(text, kSpeechFilterErrorMessage)) {
        m_program.ShowMessage(*refusal, MessageKind::Warning);
        return;
    }
    m_list.add({ text });
    fillList();
}

void frmSpeech::cmdDelete_Click()
{
    const QList<QListWidgetItem*> selected = lstFilters->selectedItems();
    if (selected.isEmpty()) {
        m_program.ShowMessage(QStringLiteral("Please select a filter from the list to delete."), MessageKind::Warning);
        return;
    }
    m_list.removeFirst(selected.constFirst()->text());
    fillList();
}

void frmSpeech::cmdOK_Click()
{
    m_ui.setAlwaysOnTop(this, false);
    LoadSpeechFilterList();
    hide();
    emit closed();
}

} // namespace lanthorn
