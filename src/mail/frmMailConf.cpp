/*
 * The mail configuration dialog. Each time it is shown it reloads the selected style, that style's
 * commands and the save-copies box from MailConfiguration. Clicking a style refills the boxes with
 * that style's stored commands and drops any edits. OK stores the boxes under the checked style,
 * while the close box only hides the window. Each click on the save-copies box is stored at once.
 * The window is kept on top while shown and released when unloaded.
 */
#include "mail/frmMailConf.h"

#include "core/Program.h"
#include "mail/MailConfiguration.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lanthorn {

namespace {

template <typename Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

// Qt::Dialog makes this a window of its own with dialog decorations.
frmMailConf::frmMailConf(Program& program, UiServices& ui, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , optMail1(named(new QRadioButton(QStringLiteral("@Mail"), this), "optMail1"))
    , optMail2(named(new QRadioButton(QStringLiteral("+Mail"), this), "optMail2"))
    , optCustom(named(new QRadioButton(QStringLiteral("Custom Commands"), this), "optCustom"))
    , txtMail(named(new QLineEdit(this), "txtMail"))
    , txtCC(named(new QLineEdit(this), "txtCC"))
    , txtBCC(named(new QLineEdit(this), "txtBCC"))
    , txtAdd(named(new QLineEdit(this), "txtAdd"))
    , txtSend(named(new QLineEdit(this), "txtSend"))
    , Check1(named(new QCheckBox(QStringLiteral("Save Copies of Mail Sent"), this), "Check1"))
    , cmdOK(named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK"))
    , m_program(program)
    , m_ui(ui)
    , m_styles(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("frmMailConf"));
    setAccessibleDescription(QStringLiteral("The mail commands of the current world"));
    setWindowTitle(QStringLiteral("Mail Configure"));

    auto* layout = new QVBoxLayout(this);
    auto* styles = new QHBoxLayout;
    const std::pair<QRadioButton*, MailStyle> buttons[] = {
        { optMail1, MailStyle::AtMail },
        { optMail2, MailStyle::PlusMail },
        { optCustom, MailStyle::Custom },
    };
    for (const auto& [button, style] : buttons) {
        // Button ids are the style values, so selectedStyle turns checkedId back into a MailStyle.
        m_styles->addButton(button, int(style));
        styles->addWidget(button);
        // Each lambda captures its own copy of the style, so each button refills the boxes for its
        // own style.
        connect(button, &QRadioButton::clicked, this, [this, style = style] { optStyle_Click(style); });
    }
    layout->addLayout(styles);
    auto* commands = new QFormLayout;
    const std::pair<const char*, QLineEdit*> boxes[] = {
        { "Mail Command:", txtMail },
        { "CC Command:", txtCC },
        { "BCC Command:", txtBCC },
        { "Add Text Command:", txtAdd },
        { "Send Command:", txtSend },
    };
    for (const auto& [caption, box] : boxes) {
        commands->addRow(QString::fromLatin1(caption), box);
        // The filter makes Enter in a command box do nothing.
        box->installEventFilter(this);
    }
    layout->addLayout(commands);
    layout->addWidget(Check1);
    cmdOK->setAutoDefault(false);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);

    connect(Check1, &QCheckBox::clicked, this, &frmMailConf::Check1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmMailConf::cmdOK_Click);
}

void frmMailConf::ShowConfiguration()
{
    MailConfiguration configuration(m_program);
    const std::optional<MailStyle> style = configuration.selectedStyle();
    selectStyle(style);
    Check1->setChecked(configuration.saveCopies());
    // With no style in use, no button is checked and every box is emptied.
    FillCommands(style ? configuration.commands(*style) : MailCommands {});
    show();
    m_ui.setAlwaysOnTop(this, true);
    raise();
    activateWindow();
}

void frmMailConf::selectStyle(std::optional<MailStyle> style)
{
    // An exclusive group keeps one button checked; with no style in use none may be.
    m_styles->setExclusive(false);
    for (QAbstractButton* button : m_styles->buttons())
        button->setChecked(style && m_styles->id(button) == int(*style));
    m_styles->setExclusive(true);
}

std::optional<MailStyle> frmMailConf::selectedStyle() const
{
    // checkedId is -1 when no button is checked, which is the case after selectStyle with no
    // style.
    const int id = m_styles->checkedId();
    if (id < 0)
        return std::nullopt;
    return MailStyle(id);
}

void frmMailConf::FillCommands(const MailCommands& commands)
{
    txtMail->setText(commands.Mail);
    txtCC->setText(commands.CC);
    txtBCC->setText(commands.BCC);
    txtAdd->setText(commands.Add);
    txtSend->setText(commands.Send);
}

bool frmMailConf::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMailConf::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Always-on-top is set again each time the dialog becomes the active window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_ui.setAlwaysOnTop(this, true);
}

void frmMailConf::closeEvent(QCloseEvent* event)
{
    // The close box stores nothing.
    event->ignore();
    Unload();
}

void frmMailConf::optStyle_Click(MailStyle style)
{
    // Unsaved edits are replaced by the clicked style's stored commands; nothing is written until
    // OK.
    FillCommands(MailConfiguration(m_program).commands(style));
}

void frmMailConf::Check1_Click(bool checked)
{
    // A setting that could not be stored is not shown as set.
    if (!MailConfiguration(m_program).setSaveCopies(checked))
        Check1->setChecked(!checked);
}

void frmMailConf::cmdOK_Click()
{
    // With no style checked, OK stores nothing and just closes the window.
    if (const std::optional<MailStyle> style = selectedStyle()) {
        const MailCommands commands { txtMail->text(), txtCC->text(), txtBCC->text(), txtAdd->text(), txtSend->text() };
        // Edits that could not be stored stay on the screen.
        if (!MailConfiguration(m_program).save(*style, commands))
            return;
    }
    Unload();
}

void frmMailConf::Unload()
{
    // The on-top state is released before hiding, as it is on every way out.
    m_ui.setAlwaysOnTop(this, false);
    hide();
}

} // namespace lanthorn
