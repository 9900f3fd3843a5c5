/*
 * The trigger list editor shows each stored trigger across three lists (pattern, stack word and
 * reaction), in stored order, and the three lists scroll together. Save checks the pattern,
 * reaction and stack word boxes and adds one entry. Delete takes the row selected in the pattern
 * column and passes that row's three shown texts, so removeAt refuses when the file has changed
 * since the lists were filled. The stored entry order is pattern, reaction, stack word, while the
 * columns run pattern, stack word, reaction. Filling and deleting therefore swap the last two
 * values.
 */
#include "editors/frmTrigs.h"

#include "core/Program.h"
#include "editors/EntryChecks.h"
#include "incoming/FilterMatchers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace lanthorn {

namespace {

// Stretch weights that share spare width 3 : 1 : 3 among the pattern, stack word and reaction
// columns.
constexpr int kWideColumn = 3;
constexpr int kNarrowColumn = 1;

} // namespace

frmTrigs::frmTrigs(Program& program, UiServices& ui, QWidget* parent)
    : TopmostDialog(ui, parent)
    , m_program(program)
    , m_list(program, FilterListKind::Triggers)
    , lstTrigs(new QListWidget(this))
    , lstWord(new QListWidget(this))
    , lstReact(new QListWidget(this))
    , txtTrigs(new QLineEdit(this))
    , txtReact(new QLineEdit(this))
    , txtStack(new QLineEdit(this))
    , SSCommand1(new QPushButton(QStringLiteral("&Save"), this))
    , cmdDelete(new QPushButton(QStringLiteral("&Delete"), this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("frmTrigs"));
    setAccessibleDescription(QStringLiteral("Patterns that send a reaction to the world when a line matches"));
    lstTrigs->setAccessibleName(QStringLiteral("Trigger patterns"));
    lstWord->setAccessibleName(QStringLiteral("Stack words"));
    lstReact->setAccessibleName(QStringLiteral("Reactions"));
    setWindowTitle(QStringLiteral("Lanthorn Triggers"));
    const auto name = [](QWidget* widget, const char* objectName) { widget->setObjectName(QLatin1String(objectName)); };
    name(lstTrigs, "lstTrigs");
    name(lstWord, "lstWord");
    name(lstReact, "lstReact");
    name(txtTrigs, "txtTrigs");
    name(txtReact, "txtReact");
    name(txtStack, "txtStack");
    name(SSCommand1, "SSCommand1");
    name(cmdDelete, "cmdDelete");
    name(cmdOK, "cmdOK");
    // Enter in a box saves the trigger typed there.
    SSCommand1->setDefault(true);

    const auto label = [this](const QString& caption, QWidget* buddy) {
        auto* text = new QLabel(caption, this);
        text->setBuddy(buddy);
        return text;
    };
    auto* layout = new QGridLayout(this);
    layout->addWidget(lstTrigs, 0, 0);
    layout->addWidget(lstWord, 0, 1);
    layout->addWidget(lstReact, 0, 2);
    layout->addWidget(label(QStringLiteral("&Pattern"), txtTrigs), 1, 0);
    layout->addWidget(label(QStringLiteral("Stac&k Word"), txtStack), 1, 1);
    layout->addWidget(label(QStringLiteral("&Reaction"), txtReact), 1, 2);
    layout->addWidget(txtTrigs, 2, 0);
    layout->addWidget(txtStack, 2, 1);
    layout->addWidget(txtReact, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : { SSCommand1, cmdDelete, cmdOK })
        buttons->addWidget(button);
    layout->addLayout(buttons, 3, 0, 1, 3);
    layout->setColumnStretch(0, kWideColumn);
    layout->setColumnStretch(1, kNarrowColumn);
    layout->setColumnStretch(2, kWideColumn);
    layout->setRowStretch(0, 1);
    resize(620, 340);

    // Tabbing runs through the boxes in column order, then the buttons, then the three lists.
    QWidget* order[] = { txtTrigs, txtStack, txtReact, SSCommand1, cmdDelete, cmdOK, lstTrigs, lstWord, lstReact };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The three columns scroll together, so a row reads across.
    for (QListWidget* list : { lstTrigs, lstWord, lstReact }) {
        // Scrolling any list sets the other two to the same value. setValue does not signal again
        // when the value is unchanged, so the echo stops after one round.
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            for (QListWidget* other : { lstTrigs, lstWord, lstReact })
                other->verticalScrollBar()->setValue(value);
        });
    }
    connect(SSCommand1, &QPushButton::clicked, this, &frmTrigs::SSCommand1_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTrigs::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTrigs::cmdOK_Click);

    LoadTriggerList();
}

void frmTrigs::ShowEditor()
{
    showOnTop(txtTrigs);
}

void frmTrigs::LoadTriggerList()
{
    m_list.load();
    fillLists();
}

void frmTrigs::fillLists()
{
    for (QListWidget* list : { lstTrigs, lstWord, lstReact })
        list->clear();
    for (int i = 0; i < m_list.count(); ++i) {
        const QStringList trigger = m_list.entry(i);
        // The entry values come in stored order (pattern, reaction, stack word), so value 1 goes
        // to the reaction column and value 2 to the stack word column.
        lstTrigs->addItem(trigger[0]);
        lstReact->addItem(trigger[1]);
        lstWord->addItem(trigger[2]);
    }
}

void frmTrigs::reject()
{
    // Escape and the close box do what OK does: the window only hides.
    cmdOK_Click();
}

void frmTrigs::SSCommand1_Click()
{
    const auto warn = [this](const QString& text) { m_program.ShowMessage(text, MessageKind::Warning); };
    if (txtTrigs->text().isEmpty()) {
        warn(QStringLiteral("No Trigger Text Entered."));
        return;
    }
    if (txtReact->text().isEmpty()) {
        warn(QStringLiteral("No Reaction Text Entered."));
        return;
    }
    // An empty stack word becomes "0" in the box itself, so the value stored is the one the player
    // sees.
    if (txtStack->text().isEmpty())
        txtStack->setText(QStringLiteral("0"));
    // Only the reaction and stack word are checked for line breaks here; the pattern goes through
    // the pattern check below.
    for (const QLineEdit* box : { txtReact, txtStack }) {
        if (const auto refusal = LineBreakRefusal(box->text())) {
            warn(*refusal);
            return;
        }
    }
    if (const auto refusal = TypedPatternRefusal(txtTrigs->text(), kTriggerErrorMessage)) {
        warn(*refusal);
        return;
    }
    // The result is ignored and the boxes keep their text; the redraw shows what add left in
    // memory after its reload.
    m_list.add({ txtTrigs->text(), txtReact->text(), txtStack->text() });
    fillLists();
}

void frmTrigs::cmdDelete_Click()
{
    // Only a row chosen in the pattern column counts.
    const QList<QListWidgetItem*> selected = lstTrigs->selectedItems();
    if (selected.isEmpty()) {
        m_program.ShowMessage(
            QStringLiteral("Please select a Trigger from the left column list to delete."), MessageKind::Warning);
        return;
    }
    const int row = lstTrigs->row(selected.constFirst());
    // The three texts are passed in entry order (pattern, reaction, stack word). Every column has
    // this row, because fillLists adds one item to each list per entry.
    m_list.removeAt(row, { lstTrigs->item(row)->text(), lstReact->item(row)->text(), lstWord->item(row)->text() });
    fillLists();
}

void frmTrigs::cmdOK_Click()
{
    // The reload comes first, so memory matches the file before the window leaves the topmost band
    // and hides.
    LoadTriggerList();
    leaveTop();
    hide();
    emit closed();
}

} // namespace lanthorn
