/*
 * A dialog for the default screen settings. It covers the screen colours and font, the scroll-back
 * length, the look of the WHO window, and the colours of the send window and toolbar. The members
 * hold working copies loaded from CurrentScreenSettings. Every edit calls markChanged, and the
 * text of Label2 doubles as the changed flag that isChanged reads. OK runs CloseScreenSettings,
 * which asks whether to save, checks the scroll-back value, confirms a large one, saves and
 * unloads. Cancel first resets the flag, so the same path just unloads. unload runs once per
 * window and emits unloaded.
 */
#include "shell/frmLoad.h"

#include "core/Program.h"
#include "frame/BusyPointer.h"
#include "frame/FontChoices.h"
#include "frame/PickPaletteColour.h"
#include "frame/PlaceInMiddle.h"
#include "platform/UiServices.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace lanthorn {

namespace {

// Label2 both shows these words and is compared against them by isChanged, so the two must stay
// different.
const QString kSaved = QStringLiteral("Saved");
const QString kChanged = QStringLiteral("Changed");
// Above this many lines the player is asked whether the memory is worth it.
constexpr int kLargeScrollBack = 500;

// A sunken swatch whose background shows one chosen colour.
QFrame* colourPanel(const char* name)
{
    auto* panel = new QFrame;
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumSize(48, 24);
    return panel;
}

// Sets the object name and returns the same pointer, so each member can be named inside its
// initializer.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

frmLoad::frmLoad(Program& program, UiServices& ui, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , FC(named(new QListWidget, "FC"))
    , BC(named(new QListWidget, "BC"))
    , lblColor(named(new QLabel(QStringLiteral("Sample Screen Color Scheme")), "lblColor"))
    , txtScBack(named(new QLineEdit, "txtScBack"))
    , SSCommand1(named(new QPushButton(QStringLiteral("C&hange Default Font")), "SSCommand1"))
    , lstWHO(named(new QListWidget, "lstWHO"))
    , cmdFont(named(new QPushButton(QStringLiteral("C&hange WHO Font")), "cmdFont"))
    , cmdTextColor(named(new QPushButton(QStringLiteral("WHO &Color")), "cmdTextColor"))
    , cmdBackColor(named(new QPushButton(QStringLiteral("&WHO Backcolor")), "cmdBackColor"))
    , Pan_Send_Color(colourPanel("Pan_Send_Color"))
    , pan_Send_Text(colourPanel("pan_Send_Text"))
    , pan_tool(colourPanel("pan_tool"))
    , cmdChSend(named(new QPushButton(QStringLiteral("&Send Window Color")), "cmdChSend"))
    , cmdChTC(named(new QPushButton(QStringLiteral("&Send Text Color")), "cmdChTC"))
    , cmdchTool(named(new QPushButton(QStringLiteral("ToolBa&r Color")), "cmdchTool"))
    , Label2(named(new QLabel, "Label2"))
    , cmdOK2(named(new QPushButton(QStringLiteral("&OK")), "cmdOK2"))
    , cmdCancel(named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel"))
    , m_program(program)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("frmLoad"));
    setWindowTitle(QStringLiteral("Lanthorn Default Settings"));
    lblColor->setAlignment(Qt::AlignCenter);
    lblColor->setMinimumHeight(48);
    // The WHO list is only a preview of font and colours, so it allows no selection; the three
    // sample names are added after loading.
    lstWHO->setSelectionMode(QListWidget::NoSelection);
    lstWHO->setMaximumHeight(110);
    buildLayout();
    connectHandlers();

    LoadScreenSettingsWindow();
    lstWHO->addItems({ QStringLiteral("Jane"), QStringLiteral("Joe"), QStringLiteral("John") });
}

void frmLoad::buildLayout()
{
    auto* screen = new QGroupBox(QStringLiteral("Screen"));
    auto* screenLayout = new QGridLayout(screen);
    screenLayout->addWidget(new QLabel(QStringLiteral("Default Screen Foreground Color")), 0, 0);
    screenLayout->addWidget(new QLabel(QStringLiteral("Default Screen BackGround Color")), 0, 1);
    screenLayout->addWidget(FC, 1, 0);
    screenLayout->addWidget(BC, 1, 1);
    screenLayout->addWidget(lblColor, 2, 0, 1, 2);
    auto* explanation = new QLabel(QStringLiteral(
        "Enter the number of lines the Scrollback buffer should show. A higher value means more memory will be used."));
    explanation->setWordWrap(true);
    explanation->setBuddy(txtScBack);
    screenLayout->addWidget(explanation, 3, 0);
    screenLayout->addWidget(txtScBack, 3, 1, Qt::AlignVCenter);
    screenLayout->addWidget(SSCommand1, 4, 0, 1, 2);

    auto* who = new QGroupBox(QStringLiteral("WHO Window"));
    auto* whoLayout = new QVBoxLayout(who);
    whoLayout->addWidget(lstWHO);
    whoLayout->addWidget(cmdFont);
    whoLayout->addWidget(cmdTextColor);
    whoLayout->addWidget(cmdBackColor);
    whoLayout->addStretch();

    auto* panels = new QGroupBox(QStringLiteral("Send Window and ToolBar"));
    auto* panelLayout = new QGridLayout(panels);
    int row = 0;
    // Each colour button sits in column 0, with its swatch beside it in column 1, one row per
    // pair.
    for (auto [button, panel] : { std::pair { cmdChSend, Pan_Send_Color }, std::pair { cmdChTC, pan_Send_Text },
             std::pair { cmdchTool, pan_tool } }) {
        panelLayout->addWidget(button, row, 0);
        panelLayout->addWidget(panel, row, 1);
        ++row;
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(screen, 0, 0, 2, 1);
    layout->addWidget(who, 0, 1);
    layout->addWidget(panels, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label2, 1);
    buttons->addWidget(cmdOK2);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
}

void frmLoad::connectHandlers()
{
    // The colour lists report picks through markChanged. textEdited fires only on typing, not on
    // setText, so loading the field leaves the window unchanged.
    SetUpColourList(FC, lblColor, ColourRole::Text, [this] { markChanged(); });
    SetUpColourList(BC, lblColor, ColourRole::Background, [this] { markChanged(); });
    connect(txtScBack, &QLineEdit::textEdited, this, &frmLoad::markChanged);
    connect(SSCommand1, &QPushButton::clicked, this, &frmLoad::SSCommand1_Click);
    connect(cmdFont, &QPushButton::clicked, this, &frmLoad::cmdFont_Click);
    connect(cmdTextColor, &QPushButton::clicked, this, &frmLoad::cmdTextColor_Click);
    connect(cmdBackColor, &QPushButton::clicked, this, &frmLoad::cmdBackColor_Click);
    // The member colours are passed by reference, so choosePanelColour writes straight into
    // m_sendColor, m_sendText or m_toolColour.
    connect(cmdChSend, &QPushButton::clicked, this, [this] { choosePanelColour(Pan_Send_Color, m_sendColor); });
    connect(cmdChTC, &QPushButton::clicked, this, [this] { choosePanelColour(pan_Send_Text, m_sendText); });
    connect(cmdchTool, &QPushButton::clicked, this, [this] { choosePanelColour(pan_tool, m_toolColour); });
    connect(cmdOK2, &QPushButton::clicked, this, &frmLoad::CloseScreenSettings);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLoad::cmdCancel_Click);
}

void frmLoad::ShowSettings()
{
    // Unloaded when closed, it is placed anew each time it opens (not when asked for again
    // while open, where the player may have moved it).
    if (!isVisible()) {
        // adjustSize comes first, so PlaceInMiddle centres the window at its fitted size.
        adjustSize();
        PlaceInMiddle(*this);
    }
    show();
    raise();
    activateWindow();
    // The window is kept topmost each time it is shown.
    m_ui.setAlwaysOnTop(this, true);
}

void frmLoad::LoadScreenSettingsWindow()
{
    // All shown values come from one snapshot of the stored settings. Label2 is set to Saved last,
    // so a reload, including the "No" path of CloseScreenSettings, leaves the window unchanged.
    const ScreenSettings settings = CurrentScreenSettings(m_program);
    m_sendColor = settings.SendColor;
    m_sendText = settings.SendText;
    SetWidgetColour(Pan_Send_Color, ColourRole::Background, ColourFromValue(m_sendColor));
    SetWidgetColour(pan_Send_Text, ColourRole::Background, ColourFromValue(m_sendText));
    m_font = settings.font;
    SSCommand1->setFont(QFontOf(m_font));
    txtScBack->setText(QString::number(settings.ScrollRows));
    SetWidgetColour(lblColor, ColourRole::Text, PaletteQColor(settings.TFColor));
    SetWidgetColour(lblColor, ColourRole::Background, PaletteQColor(settings.TBColor));
    // The list selections are restored to the stored palette values, matching the sample painted
    // just above.
    ShowColourListValue(BC, settings.TBColor);
    ShowColourListValue(FC, settings.TFColor);
    m_who = settings.who;
    showWhoLook();
    m_toolColour = settings.ToolBackColor;
    SetWidgetColour(pan_tool, ColourRole::Background, ColourFromValue(m_toolColour));
    Label2->setText(kSaved);
}

void frmLoad::showWhoLook()
{
    lstWHO->setFont(QFontOf(m_who.font));
    SetWidgetColour(lstWHO, ColourRole::Text, ColourFromValue(m_who.foreColour));
    SetWidgetColour(lstWHO, ColourRole::Background, ColourFromValue(m_who.backColour));
}

void frmLoad::markChanged()
{
    Label2->setText(kChanged);
}

bool frmLoad::isChanged() const
{
    // Example: after any pick Label2 reads "Changed" and this returns true, until a load, save or
    // Cancel sets it back to "Saved".
    return Label2->text() == kChanged;
}

void frmLoad::SSCommand1_Click()
{
    if (const std::optional<QFont> chosen = m_ui.chooseFont(this, QFontOf(m_font))) {
        m_font = FontChoiceOf(*chosen);
        SSCommand1->setFont(QFontOf(m_font));
        markChanged();
    }
}

void frmLoad::cmdFont_Click()
{
    if (const std::optional<QFont> chosen = m_ui.chooseFont(this, QFontOf(m_who.font))) {
        m_who.font = FontChoiceOf(*chosen);
        showWhoLook();
        markChanged();
    }
}

void frmLoad::cmdTextColor_Click()
{
    // The WHO colours are kept as values and converted with ColourFromValue and ColourValueOf each
    // way. A cancelled dialog changes nothing.
    if (const std::optional<QColor> chosen = m_ui.chooseColour(this, ColourFromValue(m_who.foreColour))) {
        m_who.foreColour = ColourValueOf(*chosen);
        showWhoLook();
        markChanged();
    }
}

void frmLoad::cmdBackColor_Click()
{
    if (const std::optional<QColor> chosen = m_ui.chooseColour(this, ColourFromValue(m_who.backColour))) {
        m_who.backColour = ColourValueOf(*chosen);
        showWhoLook();
        markChanged();
    }
}

void frmLoad::choosePanelColour(QFrame* panel, std::int32_t& colour)
{
    // A cancelled colour dialog leaves the colour, the swatch and the changed mark as they were.
    if (const std::optional<QColor> chosen = m_ui.chooseColour(this, ColourFromValue(colour))) {
        colour = ColourValueOf(*chosen);
        SetWidgetColour(panel, ColourRole::Background, ColourFromValue(colour));
        markChanged();
    }
}

// The scroll rows come in as an argument because only the caller has checked the field. The list
// colours are read back as numbers.
ScreenSettings frmLoad::shownSettings(int scrollRows) const
{
    ScreenSettings settings;
    settings.SendColor = m_sendColor;
    settings.SendText = m_sendText;
    settings.TFColor = ColourListValue(FC).toInt();
    settings.TBColor = ColourListValue(BC).toInt();
    settings.ScrollRows = scrollRows;
    settings.font = m_font;
    settings.ToolBackColor = m_toolColour;
    settings.who = m_who;
    return settings;
}

void frmLoad::CloseScreenSettings()
{
    // An unchanged window skips every question and only unloads.
    if (isChanged()) {
        // Only an answer of 1 counts as yes.
        const bool save
            = m_program.AskYesNo(QStringLiteral("You have made changes, save them to your preferences file?"), 1) == 1;
        BusyPointer::show();
        if (!save) {
            // "No" reloads the stored settings over the edits and returns, so the window stays
            // open.
            LoadScreenSettingsWindow();
            BusyPointer::restore();
            return;
        }
        // Text that ScrollRowsOf does not accept gives a warning with the allowed range. The field
        // is selected for a new entry, and the window stays open and changed.
        const std::optional<int> rows = ScrollRowsOf(txtScBack->text());
        if (!rows) {
            BusyPointer::restore();
            m_program.ShowMessage(ScrollRowsRangeText(), MessageKind::Warning);
            txtScBack->setFocus();
            txtScBack->selectAll();
            return;
        }
        // Example: 800 rows is more than 500, so the player is asked, and declining leaves the
        // window open; exactly 500 passes without a question.
        if (*rows > kLargeScrollBack
            && m_program.AskYesNo(QStringLiteral("Woah!  Are you sure you want to be able to scroll back ")
                       + QString::number(*rows) + QStringLiteral(" lines, that's going to eat a lot of memory?"),
                   1)
                != 1) {
            BusyPointer::restore();
            return;
        }
        // A failed save also returns, with the window open and still marked changed.
        if (!SaveScreenSettings(m_program, shownSettings(*rows))) {
            BusyPointer::restore();
            return;
        }
        Label2->setText(kSaved);
        // saved is emitted before unload, so listeners see the new settings before unloaded.
        emit saved();
    }
    // Every return after BusyPointer::show restores the pointer first, and this covers the paths
    // that reach unload.
    BusyPointer::restore();
    unload();
}

void frmLoad::cmdCancel_Click()
{
    // Marking the window saved sends CloseScreenSettings down its unchanged path. It unloads
    // without a question and writes nothing, so the edits are dropped.
    Label2->setText(kSaved);
    CloseScreenSettings();
}

void frmLoad::unload()
{
    // m_unloaded makes unloaded fire at most once, even when both OK and the close box reach this
    // method.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The window goes away with its place in the topmost band.
    hide();
    emit unloaded();
}

void frmLoad::closeEvent(QCloseEvent* event)
{
    // The close box drops any changes without a question.
    QWidget::closeEvent(event);
    // A close through the window frame unloads directly, without CloseScreenSettings and its save
    // question.
    unload();
}

} // namespace lanthorn
