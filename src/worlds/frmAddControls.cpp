/*
 * Builds the Connect window's child widgets and switches the window between its two sizes.
 * buildControls places the site list and the New, Connect and Cancel buttons directly in twip
 * coordinates, then creates two panels: the editor to the right of the compact area and the
 * actions strip below it. buildEditor and buildActions fill those panels through layouts. Both
 * panels exist from construction on; setCompactSize hides them and fixes the window to the compact
 * rectangle, while setExpandedSize grows the panels and the window to fit the editor's layout and
 * then shows them, so it needs buildControls to have run first.
 */
#include "frame/PickPaletteColour.h"
#include "frame/Twips.h"
#include "platform/UiServices.h"
#include "worlds/frmAdd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

// The Connect window's controls and their placement in the compact and the expanded size.

namespace lanthorn {

namespace {

// Window sizes and the compact part's controls, in twips.
constexpr double kWindowLeftTop = 10;
// The compact size is the top-left part of the expanded size: the editor panel covers the width
// from kCompactWidth to kExpandedWidth (4000 twips) and the actions panel the height from
// kCompactHeight to kExpandedHeight (1315 twips).
constexpr double kCompactWidth = 3650;
constexpr double kCompactHeight = 5420;
constexpr double kExpandedWidth = 7650;
constexpr double kExpandedHeight = 6735;
constexpr double kMargin = 120;
constexpr double kListWidth = 3405;
constexpr double kListHeight = 3900;
constexpr double kButtonWidth = 1635;
constexpr double kButtonHeight = 420;
constexpr double kButtonGap = 135;

// The label is created in the buddy's own parent so that it lands in the same panel, which means
// the buddy must already have a parent; setBuddy makes the caption's & mnemonic move the focus to
// the buddy.
QLabel* BuddyLabel(const QString& caption, QWidget* buddy, const QString& objectName)
{
    auto* label = new QLabel(caption, buddy->parentWidget());
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}

} // namespace

void frmAdd::buildControls()
{
    // Every position below is given in twips and converted for this window's screen.
    const auto twips = [this](double value) { return TwipsToPixels(value, this); };

    cmbWorlds = new QListWidget(this);
    cmbWorlds->setObjectName(QStringLiteral("cmbWorlds"));
    cmbWorlds->setAccessibleName(QStringLiteral("Sites"));
    cmbWorlds->setSortingEnabled(true);
    cmbWorlds->setGeometry(twips(kMargin), twips(kMargin), twips(kListWidth), twips(kListHeight));

    // The buttons start one gap below the list: 120 + 3900 + 135 = 4155 twips.
    const int buttonTop = twips(kMargin + kListHeight + kButtonGap);
    // left is in twips but top is already in pixels, so buttons on one row share a top that was
    // converted only once and line up exactly.
    const auto makeButton = [&](const QString& caption, const QString& name, double left, int top) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(twips(left), top, twips(kButtonWidth), twips(kButtonHeight));
        return button;
    };
    cmdNew = makeButton(QStringLiteral("&New"), QStringLiteral("cmdNew"), kMargin, buttonTop);
    // Connect sits to the right of New at 120 + 1635 + 135 = 1890 twips.
    cmdConnect = makeButton(
        QStringLiteral("&Connect"), QStringLiteral("cmdConnect"), kMargin + kButtonWidth + kButtonGap, buttonTop);
    // Cancel goes under New with half a gap between them: 420 + 67.5 = 487.5 twips lower, so its
    // bottom lies at about 5062 twips, inside the 5420-twip compact height.
    cmdCancel = makeButton(QStringLiteral("C&ancel"), QStringLiteral("cmdCancel"), kMargin,
        buttonTop + twips(kButtonHeight + kButtonGap / 2));

    m_editor = new QWidget(this);
    m_editor->setObjectName(QStringLiteral("editor"));
    // The editor starts where the compact width ends and spans the whole expanded height;
    // setExpandedSize later adjusts that height.
    m_editor->setGeometry(twips(kCompactWidth), 0, twips(kExpandedWidth - kCompactWidth), twips(kExpandedHeight));
    buildEditor(m_editor);

    m_actions = new QWidget(this);
    m_actions->setObjectName(QStringLiteral("actions"));
    // The actions strip lies under the compact area and is as wide as it.
    m_actions->setGeometry(0, twips(kCompactHeight), twips(kCompactWidth), twips(kExpandedHeight - kCompactHeight));
    buildActions(m_actions);

    // The tab order runs through the compact controls first and then enters the editor at txtName,
    // which exists only once buildEditor has run.
    setTabOrder(cmbWorlds, cmdNew);
    setTabOrder(cmdNew, cmdConnect);
    setTabOrder(cmdConnect, cmdCancel);
    setTabOrder(cmdCancel, txtName);
}

void frmAdd::buildEditor(QWidget* panel)
{
    const auto lineEdit = [panel](const QString& name) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(name);
        return edit;
    };

    // Word wrap lets the instruction wrap to the panel's width instead of widening the layout.
    Label2 = new QLabel(QStringLiteral("Please Enter Address and Optional UserName Or Load From Stored Sites."), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);

    txtName = lineEdit(QStringLiteral("txtName"));
    txtHost = lineEdit(QStringLiteral("txtHost"));
    txtPort = lineEdit(QStringLiteral("txtPort"));
    txtUserId = lineEdit(QStringLiteral("txtUserId"));
    txtPass = lineEdit(QStringLiteral("txtPass"));
    txtPass->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setVerticalSpacing(4);
    // Each label's mnemonic moves the focus to the box in its row.
    fields->addRow(BuddyLabel(QStringLiteral("&Site Name:"), txtName, QStringLiteral("lblName")), txtName);
    fields->addRow(BuddyLabel(QStringLiteral("&Hostname:"), txtHost, QStringLiteral("lblHost")), txtHost);
    fields->addRow(BuddyLabel(QStringLiteral("P&ort:"), txtPort, QStringLiteral("lblPort")), txtPort);
    fields->addRow(BuddyLabel(QStringLiteral("&Username:"), txtUserId, QStringLiteral("lblUserId")), txtUserId);
    fields->addRow(BuddyLabel(QStringLiteral("&Password:"), txtPass, QStringLiteral("lblPass")), txtPass);

    OpMUSH = new QRadioButton(QStringLiteral("This is a MUSH Type"), panel);
    OpMUSH->setObjectName(QStringLiteral("OpMUSH"));
    OpMUD = new QRadioButton(QStringLiteral("This is a MUD Type"), panel);
    OpMUD->setObjectName(QStringLiteral("OpMUD"));
    // The two radio buttons share the panel as parent, so Qt's auto-exclusivity makes them one
    // group; MUSH is checked until a site says otherwise.
    OpMUSH->setChecked(true);

    chWW = new QCheckBox(QStringLiteral("Use WordWrap"), panel);
    chWW->setObjectName(QStringLiteral("chWW"));
    txtWW = lineEdit(QStringLiteral("txtWW"));
    txtInd = lineEdit(QStringLiteral("txtInd"));
    // The pattern accepts zero to four digits, so an empty box is valid input; each box is made
    // just wide enough for five zeros plus some padding.
    for (QLineEdit* edit : { txtWW, txtInd }) {
        // Wrap column and indent are small whole numbers; only the editor fills these boxes.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    }
    auto* wrapRow = new QHBoxLayout;
    // The left margin indents the wrap row under the Use WordWrap box.
    wrapRow->setContentsMargins(20, 0, 0, 0);
    wrapRow->addWidget(BuddyLabel(QStringLiteral("WrapAt:"), txtWW, QStringLiteral("lblWrapAt")));
    wrapRow->addWidget(txtWW);
    wrapRow->addSpacing(12);
    wrapRow->addWidget(BuddyLabel(QStringLiteral("IndentAt:"), txtInd, QStringLiteral("lblIndentAt")));
    wrapRow->addWidget(txtInd);
    wrapRow->addStretch();

    chBold = new QCheckBox(QStringLiteral("Use Bold Colors With ANSI or Hilights"), panel);
    chBold->setObjectName(QStringLiteral("chBold"));
    chSilent = new QCheckBox(QStringLiteral("Never Speak This World's Text"), panel);
    chSilent->setObjectName(QStringLiteral("chSilent"));
    chSilent->setAccessibleDescription(
        QStringLiteral("While speech is on, nothing this world sends is spoken, not even pages."));

    chTLS = new QCheckBox(QStringLiteral("Secure connection (TLS)"), panel);
    chTLS->setObjectName(QStringLiteral("chTLS"));
    chTLS->setAccessibleDescription(QStringLiteral(
        "Connects with encryption (TLS), so that your password and what you type cannot be read on the way."));
    lblTLS = new QLabel(
        QStringLiteral("Secure connections (TLS) are not available: this system has no TLS library that Lanthorn can "
                       "use (OpenSSL 3)."),
        panel);
    lblTLS->setObjectName(QStringLiteral("lblTLS"));
    lblTLS->setWordWrap(true);
    // Where TLS is unavailable the checkbox is disabled and takes the label's text as its
    // accessible description, so that a screen reader says why; otherwise the label is hidden.
    if (m_ui.tlsAvailable()) {
        lblTLS->hide();
    } else {
        chTLS->setEnabled(false);
        chTLS->setAccessibleDescription(lblTLS->text());
    }

    chReconnect = new QCheckBox(QStringLiteral("Reconnect when the link drops"), panel);
    chReconnect->setObjectName(QStringLiteral("chReconnect"));
    chReconnect->setAccessibleDescription(
        QStringLiteral("When the world closes the connection or the link fails, and you did not ask for it, the "
                       "world is connected again after a few seconds."));

    // How the world's text is read when the world does not agree on one itself.
    cmbEncoding = new QComboBox(panel);
    cmbEncoding->setObjectName(QStringLiteral("cmbEncoding"));
    // Each item's data holds the WorldEncoding value as an int, so a choice can be found by value
    // rather than by its position in the list.
    cmbEncoding->addItem(QStringLiteral("UTF-8 (Latin-1 fallback)"), int(WorldEncoding::Utf8));
    cmbEncoding->addItem(QStringLiteral("Latin-1"), int(WorldEncoding::Latin1));
    cmbEncoding->addItem(QStringLiteral("CP437"), int(WorldEncoding::Cp437));
    chCompress = new QCheckBox(QStringLiteral("Accept Compressed Text"), panel);
    chCompress->setObjectName(QStringLiteral("chCompress"));
    cmbEncoding->setAccessibleDescription(QStringLiteral(
        "How the world's text is read and what you type is sent, for a world that does not agree on UTF-8 itself."));
    chCompress->setAccessibleDescription(QStringLiteral("Lets the world send its text compressed when it offers to."));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(BuddyLabel(QStringLiteral("&Encoding:"), cmbEncoding, QStringLiteral("lblEncoding")));
    textRow->addWidget(cmbEncoding);
    textRow->addStretch();

    // The caption goes above its list in the given column and is named "lbl" plus the list's name
    // (lblFC, lblBC).
    const auto colourList = [panel](const QString& name, const QString& caption, QVBoxLayout* column) {
        auto* list = new QListWidget(panel);
        list->setObjectName(name);
        // Several colours at once, so that the player can see where the chosen one is.
        list->setMinimumHeight(6 * list->fontMetrics().height() + 2 * list->frameWidth() + 4);
        auto* label = new QLabel(caption, panel);
        label->setObjectName(QStringLiteral("lbl") + name);
        column->addWidget(label);
        column->addWidget(list);
        return list;
    };
    auto* foreColumn = new QVBoxLayout;
    auto* backColumn = new QVBoxLayout;
    foreColumn->setSpacing(2);
    backColumn->setSpacing(2);
    FC = colourList(QStringLiteral("FC"), QStringLiteral("ForeColor"), foreColumn);
    BC = colourList(QStringLiteral("BC"), QStringLiteral("BackColor"), backColumn);
    auto* colours = new QHBoxLayout;
    colours->addLayout(foreColumn);
    colours->addLayout(backColumn);

    // The left margin is zero because the compact area to the left already gives the spacing; top,
    // right and bottom use kMargin.
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(
        0, TwipsToPixels(kMargin, this), TwipsToPixels(kMargin, this), TwipsToPixels(kMargin, this));
    layout->setSpacing(4);
    layout->addWidget(Label2);
    layout->addLayout(fields);
    layout->addSpacing(2);
    layout->addWidget(OpMUSH);
    layout->addWidget(OpMUD);
    layout->addWidget(chWW);
    layout->addLayout(wrapRow);
    layout->addWidget(chBold);
    layout->addLayout(textRow);
    layout->addWidget(chCompress);
    layout->addWidget(chSilent);
    layout->addWidget(chTLS);
    layout->addWidget(lblTLS);
    layout->addWidget(chReconnect);
    // Stretch factor 1 gives the colour lists all the spare height, so the rows above keep their
    // natural height.
    layout->addLayout(colours, 1);
}

void frmAdd::buildActions(QWidget* panel)
{
    lblColor = new QLabel(QStringLiteral("Sample Screen"), panel);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setAlignment(Qt::AlignCenter);
    lblColor->setFrameShape(QFrame::Panel);
    lblColor->setFrameShadow(QFrame::Sunken);
    // Without automatic background filling the label would not paint its palette's background, and
    // the sample would show no background colour.
    lblColor->setAutoFillBackground(true);

    const auto button = [panel](const QString& caption, const QString& name) {
        auto* created = new QPushButton(caption, panel);
        created->setObjectName(name);
        return created;
    };
    cmdTextCol = button(QStringLiteral("Custom Font"), QStringLiteral("cmdTextCol"));
    cmdSave = button(QStringLiteral("&Save"), QStringLiteral("cmdSave"));
    cmdDelete = button(QStringLiteral("&Delete"), QStringLiteral("cmdDelete"));
    cmdList = button(QStringLiteral("Site &List"), QStringLiteral("cmdList"));

    auto* sample = new QHBoxLayout;
    // The sample takes all the width that Custom Font leaves, and the three buttons below share
    // their row equally.
    sample->addWidget(lblColor, 1);
    sample->addWidget(cmdTextCol);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : { cmdSave, cmdDelete, cmdList })
        buttons->addWidget(each, 1);

    // A rule sets the editor's part apart from the buttons of the compact window above it.
    auto* rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(panel);
    const int margin = TwipsToPixels(kMargin, this);
    // The top margin is zero so that the rule sits right at the boundary with the compact area.
    layout->setContentsMargins(margin, 0, margin, margin);
    layout->setSpacing(6);
    layout->addWidget(rule);
    layout->addLayout(sample, 1);
    layout->addLayout(buttons);
}

void frmAdd::setCompactSize()
{
    // The window is moved back to 10 twips from the top-left on every call, and its fixed size
    // keeps the user from resizing it.
    m_expanded = false;
    m_editor->hide();
    m_actions->hide();
    move(TwipsToPixels(kWindowLeftTop, this), TwipsToPixels(kWindowLeftTop, this));
    setFixedSize(TwipsToPixels(kCompactWidth, this), TwipsToPixels(kCompactHeight, this));
}

void frmAdd::setExpandedSize()
{
    // With the usual 15 twips per pixel, 6735 twips is about 449 pixels; if the editor's layout
    // needs 500, the height is 500 and the actions strip gets about 500 − 361 = 139 pixels.
    m_expanded = true;
    // Taller than its classic size when the editor's controls need it (a larger font, the
    // choices added since), so that none is cut off.
    const int height = std::max(TwipsToPixels(kExpandedHeight, this), m_editor->layout()->minimumSize().height());
    const int compactHeight = TwipsToPixels(kCompactHeight, this);
    m_editor->resize(m_editor->width(), height);
    // The actions strip ends at the window's bottom edge, because it starts at the compact height.
    m_actions->resize(m_actions->width(), height - compactHeight);
    setFixedSize(TwipsToPixels(kExpandedWidth, this), height);
    // Activating the layout places the editor's children at the new size before the panels become
    // visible.
    m_editor->layout()->activate();
    m_editor->show();
    m_actions->show();
}

} // namespace lanthorn
