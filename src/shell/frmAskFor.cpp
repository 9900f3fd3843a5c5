/*
 * A two-step first-run wizard. In the first step the player picks text and background palette
 * colours from two lists, and the sample label previews them. The first OK switches to the font
 * step: the font button is enabled and the lists are locked. Whether the font button is enabled is
 * the only record of the current step. The second OK writes the settings through SettingsWrite. On
 * success the window hides, the player gets a message and finished is emitted. A close before that
 * point emits abandoned.
 */
#include "shell/frmAskFor.h"

#include "core/Program.h"
#include "core/SettingsValues.h"
#include "core/SettingsWrite.h"
#include "frame/FontChoices.h"
#include "frame/PickPaletteColour.h"
#include "platform/UiServices.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace lanthorn {

namespace {
const QString kClickOk = QStringLiteral("\n\nClick OK when you are done.");
const QString kStep1 = QStringLiteral(
    "Please select the colors you would like to be used as your default background and foreground colors.  "
    "These colors will be inherited by each connection you make or you will be able to customize each "
    "connection to use its own color scheme.");
const QString kStep2
    = QStringLiteral("Please select the default font you would like to be used.  This font will be inherited by each "
                     "connection you make or you will be able to customize each connection to use a custom font.");
// Palette indexes preselected in FC and BC and painted on the sample; list and preview use the
// same constants, so they agree before the player picks anything.
constexpr int kInitialText = 7;
constexpr int kInitialBack = 0;
} // namespace

frmAskFor::frmAskFor(Program& program, UiServices& services, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , lblStat(new QLabel(kStep1 + kClickOk))
    , FC(new QListWidget)
    , BC(new QListWidget)
    , lblColor(new QLabel(QStringLiteral("Sample Screen")))
    , cmdTextColor(new QPushButton(QStringLiteral("&Choose Text Font")))
    , Command2(new QPushButton(QStringLiteral("&OK")))
    , m_program(program)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmAskFor"));
    setAccessibleDescription(QStringLiteral("Chooses the default colours and font"));
    setWindowTitle(QStringLiteral("Lanthorn Global Defaults"));
    lblStat->setObjectName(QStringLiteral("lblStat"));
    FC->setObjectName(QStringLiteral("FC"));
    BC->setObjectName(QStringLiteral("BC"));
    lblColor->setObjectName(QStringLiteral("lblColor"));
    cmdTextColor->setObjectName(QStringLiteral("cmdTextColor"));
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* heading = new QLabel(QStringLiteral("Only A Few Steps Left!"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    lblStat->setWordWrap(true);

    // Each list is tied to lblColor in its own role. The sample's palette is what writeDefaults
    // later reads the send colours from.
    SetUpColourList(FC, lblColor, ColourRole::Text);
    SetUpColourList(BC, lblColor, ColourRole::Background);
    ShowColourListValue(FC, kInitialText);
    ShowColourListValue(BC, kInitialBack);
    lblColor->setAlignment(Qt::AlignCenter);
    lblColor->setMinimumHeight(60);
    // The sample starts in the default font choice held in m_font, and each font picked later
    // replaces it.
    lblColor->setFont(QFontOf(m_font));
    SetWidgetColour(lblColor, ColourRole::Text, PaletteQColor(kInitialText));
    SetWidgetColour(lblColor, ColourRole::Background, PaletteQColor(kInitialBack));
    // A disabled font button marks step one; Command2_Click reads this as the step.
    cmdTextColor->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 2);
    layout->addWidget(lblStat, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Foreground Color")), 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("BackGround Color")), 2, 1);
    layout->addWidget(FC, 3, 0);
    layout->addWidget(BC, 3, 1);
    layout->addWidget(lblColor, 4, 0, 1, 2);
    layout->addWidget(cmdTextColor, 5, 0);
    layout->addWidget(Command2, 5, 1);
    resize(480, 460);

    connect(cmdTextColor, &QPushButton::clicked, this, &frmAskFor::cmdTextColor_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAskFor::Command2_Click);
}

void frmAskFor::cmdTextColor_Click()
{
    // An empty result leaves m_font and the sample as they were.
    if (const std::optional<QFont> chosen = m_services.chooseFont(this, QFontOf(m_font))) {
        m_font = FontChoiceOf(*chosen);
        lblColor->setFont(QFontOf(m_font));
    }
}

void frmAskFor::Command2_Click()
{
    // First OK: the lists are disabled so the colours stay fixed from here until they are written.
    if (!cmdTextColor->isEnabled()) {
        lblStat->setText(kStep2 + kClickOk);
        cmdTextColor->setEnabled(true);
        FC->setEnabled(false);
        BC->setEnabled(false);
        return;
    }
    // Defaults that cannot be saved leave the wizard open, to try again or to be closed.
    if (!writeDefaults())
        return;
    // Set before hiding, so a later close of the window does not report abandoned after the
    // defaults are written.
    m_done = true;
    hide();
    m_program.ShowMessage(QStringLiteral("Lanthorn is now ready to load, please read the Help File for important "
                                         "information on how to use this program."),
        MessageKind::Wizard);
    Q_EMIT finished();
}

bool frmAskFor::writeDefaults()
{
    const QString setup = QStringLiteral("Setup");
    // SendColor, SendText and ToolBackColor come from the sample's painted colours, converted by
    // ColourValueOf. TFColor and TBColor are the lists' own values.
    const int back = ColourValueOf(lblColor->palette().color(QPalette::Window));
    const int text = ColourValueOf(lblColor->palette().color(QPalette::WindowText));
    SettingsWrite write(m_program, QStringLiteral("the default colours and font"));
    write.set(setup, QStringLiteral("SendColor"), QString::number(back))
        .set(setup, QStringLiteral("SendText"), QString::number(text))
        .set(setup, QStringLiteral("TFColor"), ColourListValue(FC))
        .set(setup, QStringLiteral("TBColor"), ColourListValue(BC))
        .set(setup, QStringLiteral("Font"), m_font.name)
        .set(setup, QStringLiteral("FontBold"), BoolText(m_font.bold))
        .set(setup, QStringLiteral("FontSize"), NumberText(m_font.size))
        .set(setup, QStringLiteral("FontItalic"), BoolText(m_font.italic))
        .set(setup, QStringLiteral("ToolBackColor"), QString::number(back))
        .set(QStringLiteral("Settings"), QStringLiteral("Version"), kVersionText);
    // The result decides whether Command2_Click closes the wizard or leaves it open.
    return write.finish();
}

void frmAskFor::closeEvent(QCloseEvent* event)
{
    // abandoned is emitted only while m_done is false, so a close after a successful OK stays
    // silent.
    QWidget::closeEvent(event);
    if (!m_done)
        Q_EMIT abandoned();
}

} // namespace lanthorn
