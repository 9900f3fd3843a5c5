/*
 * A dialog for editing the stored list of log omission patterns. The constructor builds and lays
 * out the widgets, fills the preset list from presets() and loads the stored list. Save and Delete
 * change m_list, and fillList then redraws the stored list from it. A preset reaches the entry box
 * through the copy button, a double-click, or Enter, which the event filter on the preset list
 * catches. OK, Escape and the close box all run cmdOK_Click, which hides the window, reloads the
 * list and emits closed.
 */
#include "log/frmLogOpt.h"

#include "core/Program.h"
#include "editors/EntryChecks.h"
#include "frame/SortedListItem.h"
#include "incoming/FilterMatchers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace lanthorn {

// m_list is the stored list of the omission kind; every add or removal goes through it.
frmLogOpt::frmLogOpt(Program& program, UiServices& ui, QWidget* parent)
    : TopmostDialog(ui, parent)
    , m_program(program)
    , m_list(program, FilterListKind::Omissions)
    , Label3(new QLabel(this))
    , Label2(new QLabel(QStringLiteral("&Enter New:"), this))
    , txtOmit(new QLineEdit(this))
    , lstOmits(new QListWidget(this))
    , lsPreSet(new QListWidget(this))
    , cmdSave(new QPushButton(QStringLiteral("&Save"), this))
    , cmdDown(new QPushButton(this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
    , cmdDelete(new QPushButton(QStringLiteral("&Delete"), this))
{
    setObjectName(QStringLiteral("frmLogOpt"));
    setAccessibleDescription(QStringLiteral("Patterns of lines that are left out of logs"));
    lstOmits->setAccessibleName(QStringLiteral("Stored log omissions"));
    lsPreSet->setAccessibleName(QStringLiteral("Ready-made omissions"));
    setWindowTitle(QStringLiteral("Log Omissions"));
    // Each widget gets an object name equal to its member name.
    const auto name = [](QWidget* widget, const char* objectName) { widget->setObjectName(QLatin1String(objectName)); };
    name(Label3, "Label3");
    name(Label2, "Label2");
    name(txtOmit, "txtOmit");
    name(lstOmits, "lstOmits");
    name(lsPreSet, "lsPreSet");
    name(cmdSave, "cmdSave");
    name(cmdDown, "cmdDown");
    name(cmdOK, "cmdOK");
    name(cmdDelete, "cmdDelete");
    Label3->setText(
        QStringLiteral("Type in a matching expression to omit from logs or choose from the list to the right."));
    Label3->setWordWrap(true);
    // The "&" in "&Enter New:" makes Alt+E move the focus to the entry box.
    Label2->setBuddy(txtOmit);
    cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdDown->setToolTip(QStringLiteral("Copy the chosen pattern into the box"));
    cmdDown->setAccessibleName(QStringLiteral("Copy down"));
    // Enter in the box saves the omission typed there.
    cmdSave->setDefault(true);

    // Both lists keep their items in alphabetical order, whatever order they are added in.
    lstOmits->setSortingEnabled(true);
    lsPreSet->setSortingEnabled(true);
    for (const QString& preset : presets())
        SortedListItem::addTo(lsPreSet, preset);
    // With this filter installed, eventFilter sees the preset list's key presses before the list
    // does.
    lsPreSet->installEventFilter(this);

    auto* entry = new QHBoxLayout;
    entry->addWidget(Label2);
    entry->addWidget(txtOmit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : { cmdSave, cmdDelete, cmdOK })
        buttons->addWidget(button);

    // Row 0 holds the instructions across both columns. The stored list takes column 0 over rows 1
    // and 2, and the presets sit in row 1 of column 1 with the copy button under them. The entry
    // box and the buttons fill rows 3 and 4, and only row 1 grows with the window.
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label3, 0, 0, 1, 2);
    layout->addWidget(lstOmits, 1, 0, 2, 1);
    layout->addWidget(lsPreSet, 1, 1);
    layout->addWidget(cmdDown, 2, 1, Qt::AlignHCenter);
    layout->addLayout(entry, 3, 0, 1, 2);
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setRowStretch(1, 1);
    resize(520, 340);

    // Tab moves through these widgets in this order. The loop links each widget to the one before
    // it, so seven widgets take six setTabOrder calls.
    QWidget* order[] = { txtOmit, cmdSave, cmdDelete, cmdOK, lstOmits, lsPreSet, cmdDown };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdSave, &QPushButton::clicked, this, &frmLogOpt::cmdSave_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmLogOpt::cmdDown_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmLogOpt::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogOpt::cmdOK_Click);
    connect(lsPreSet, &QListWidget::itemDoubleClicked, this, &frmLogOpt::lsPreSet_DblClick);

    LoadLogOmissions();
}

const QStringList& frmLogOpt::presets()
{
    // The static list is built on the first call and shared by every later call.
    static const QStringList list { QStringLiteral("* has arrived."), QStringLiteral("* has left."),
        QStringLiteral("* pages: *"), QStringLiteral("* whispers *"), QStringLiteral("[[*]] *"),
        QStringLiteral("<*> *"), QStringLiteral("Huh? *"), QStringLiteral("MAIL: *"), QStringLiteral("Set."),
        QStringLiteral("You paged *"), QStringLiteral("You whisper *") };
    return list;
}

void frmLogOpt::ShowEditor()
{
    showOnTop(txtOmit);
}

void frmLogOpt::LoadLogOmissions()
{
    m_list.load();
    fillList();
}

void frmLogOpt::fillList()
{
    lstOmits->clear();
    // The list is rebuilt from scratch, showing the first value of each stored entry.
    for (int i = 0; i < m_list.count(); ++i)
        SortedListItem::addTo(lstOmits, m_list.entry(i).constFirst());
}

bool frmLogOpt::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the preset list are handled here; every other event goes to the base
    // class.
    if (watched == lsPreSet && event->type() == QEvent::KeyPress) {
        // Enter on a preset copies it into the box, where the next Enter saves it.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QListWidgetItem* item = lsPreSet->currentItem()) {
                lsPreSet_DblClick(item);
                txtOmit->setFocus();
            }
            // Enter is consumed even when no preset is current. It therefore never reaches the
            // list and never goes on to press the default Save button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogOpt::reject()
{
    // Escape and the close box do what OK does: the window only hides.
    cmdOK_Click();
}

void frmLogOpt::cmdSave_Click()
{
    const QString text = txtOmit->text();
    // An empty box stores nothing and shows a warning instead.
    if (text.isEmpty()) {
        m_program.ShowMessage(QStringLiteral("No Omit Text Entered."), MessageKind::Warning);
        return;
    }
    // A pattern that TypedPatternRefusal turns down is not stored, and its reason is shown as the
    // warning.
    if (const auto refusal = TypedPatternRefusal(text, kOmissionErrorMessage)) {
        m_program.ShowMessage(*refusal, MessageKind::Warning);
        return;
    }
    // The pattern is stored as an entry with one value. The list is then redrawn from m_list, so
    // it shows what was stored.
    m_list.add({ text });
    fillList();
}

void frmLogOpt::cmdDown_Click()
{
    const QList<QListWidgetItem*> selected = lsPreSet->selectedItems();
    if (selected.isEmpty()) {
        m_program.ShowMessage(
            QStringLiteral("Please select an Omit from the list above to add."), MessageKind::Warning);
        return;
    }
    // Only the first selected preset is copied, and only into the box; Save still has to store it.
    txtOmit->setText(selected.constFirst()->text());
}

void frmLogOpt::lsPreSet_DblClick(QListWidgetItem* item)
{
    // A double-click can arrive without an item, and then nothing happens.
    if (item)
        txtOmit->setText(item->text());
}

void frmLogOpt::cmdDelete_Click()
{
    const QList<QListWidgetItem*> selected = lstOmits->selectedItems();
    if (selected.isEmpty()) {
        m_program.ShowMessage(QStringLiteral("Please select a Omit from the list to delete."), MessageKind::Warning);
        return;
    }
    // The entry removed is found by the text shown in the list.
    m_list.removeFirst(selected.constFirst()->text());
    fillList();
}

void frmLogOpt::cmdOK_Click()
{
    leaveTop();
    hide();
    // Reloading after the hide makes the list show what is stored the next time the window opens.
    // The entry box keeps its text.
    LoadLogOmissions();
    emit closed();
}

} // namespace lanthorn
