/*
 * Puts one check box on screen for each row of kBoxes, and binds each box to an int field of the
 * program's FeatureSwitches through a pointer to member. Clicking a box writes its switch and
 * shows its explanation. showSwitches reads every switch back into the boxes when the window is
 * built, shown or activated. Both OK and closing emit listsToMatch, hide the window and emit
 * closed; only OK also stores the switches.
 */
#include "shell/frmOptions.h"

#include "core/Program.h"
#include "core/StartupSettings.h"
#include "frame/BusyPointer.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lanthorn {

namespace {

// The order of rows sets the order of the boxes on screen, in tab order and in m_boxes.
// check_Click finds a box's explanation and switch by that same index. field points at the
// switch's int inside FeatureSwitches.
const struct {
    const char* name;
    const char* caption;
    const char* explanation;
    int FeatureSwitches::*field;
} kBoxes[] = {
    { "chGag", "Enable &Gags", "Determines whether Gags are loaded at start up and polled for during incoming text.",
        &FeatureSwitches::GagsEnabled },
    { "chTrigs", "Enable &Triggers",
        "Determines whether Triggers are loaded at start up and polled for during incoming text.",
        &FeatureSwitches::TriggersEnabled },
    { "chNumber", "&Number Pad As Map", "Determines whether the Number Pad will send map directions to the MU*.",
        &FeatureSwitches::NumberPadMap },
    { "chLog", "Enable &Log Ommissions",
        "Determines whether Log Ommisions are loaded at start up and polled for during incoming text.",
        &FeatureSwitches::LogOmissionsEnabled },
    { "chWHO", "Display &WHO Window", "Determines whether the WHO window will be used with the WHO button.",
        &FeatureSwitches::WhoWindowEnabled },
    { "chWW", "Use ---New &Activity--- Separator", "Determines whether the ---New Activity--- separator is used.",
        &FeatureSwitches::ActivitySeparator },
    { "chSplit", "&Split Logs into 32K Parts",
        "Splits log files into 32K parts so the they can be edited with programs like Notepad.",
        &FeatureSwitches::SplitLogs },
};

} // namespace

frmOptions::frmOptions(Program& program, UiServices& ui, QWidget* parent)
    : TopmostDialog(ui, parent)
    , m_program(program)
    , lblExplain(new QLabel(this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("frmOptions"));
    setAccessibleDescription(QStringLiteral("Switches the optional features on and off"));
    setWindowTitle(QStringLiteral("Enable/Disable Features"));
    lblExplain->setObjectName(QStringLiteral("lblExplain"));
    lblExplain->setWordWrap(true);
    // Three lines of height are reserved from the start, so the explanation label already has its
    // size before any box is clicked.
    lblExplain->setMinimumHeight(lblExplain->fontMetrics().lineSpacing() * 3);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(kBoxes[i].caption), this);
        box->setObjectName(QLatin1String(kBoxes[i].name));
        layout->addWidget(box);
        m_boxes.append(box);
        // Only the player's click changes a switch; showing a switch does not.
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) { check_Click(int(i), checked); });
    }
    layout->addWidget(lblExplain);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    setMinimumWidth(360);

    // Tab moves from each box to the next in table order, and from the last box to OK.
    for (qsizetype i = 1; i < m_boxes.size(); ++i)
        setTabOrder(m_boxes[i - 1], m_boxes[i]);
    setTabOrder(m_boxes.last(), cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    showSwitches();
}

void frmOptions::ShowSwitches()
{
    showSwitches();
    showOnTop(m_boxes.first());
}

void frmOptions::showSwitches()
{
    // Any nonzero value shows as checked. setChecked does not emit clicked, so filling the boxes
    // never writes a switch back.
    const FeatureSwitches& features = m_program.state.Features;
    for (qsizetype i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(features.*kBoxes[i].field != 0);
}

void frmOptions::activated()
{
    // The boxes are read again on each activation, so they show the switches as they are now.
    showSwitches();
}

void frmOptions::check_Click(int index, bool checked)
{
    lblExplain->setText(QString::fromLatin1(kBoxes[index].explanation));
    // Writes exactly 1 or 0, whatever nonzero value was there before.
    m_program.state.Features.*kBoxes[index].field = checked ? 1 : 0;
}

void frmOptions::cmdOK_Click()
{
    // The busy pointer covers only the loading or dropping of lists. The switches are stored after
    // the window is hidden and the boxes are read back.
    leaveTop();
    BusyPointer::show();
    emit listsToMatch();
    BusyPointer::restore();
    hide();
    showSwitches();
    SaveFeatureSwitches(m_program);
    emit closed();
}

void frmOptions::reject()
{
    // Closed without OK: the clicked switches stay in force (stored at exit), and their
    // lists follow them.
    leaveTop();
    emit listsToMatch();
    hide();
    emit closed();
}

} // namespace lanthorn
