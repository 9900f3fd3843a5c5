/*
 * The quote window. The player picks a file, a prefix option and a delay, and OK checks the file
 * name and the delay, then emits startRequested with the file, the delay in milliseconds and the
 * prefix. The window starts nothing itself: Cancel and the close box emit unloadRequested, and its
 * owner decides when it goes. The world label keeps the caption it was given.
 */
#include "input/frmQuote.h"

#include "core/Program.h"
#include "input/QuoteFormat.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lanthorn {

namespace {

const QString kDialogTitle = QStringLiteral("Open For Quote");
// Handed as it is to the open-file dialog of UiServices.
const QString kDialogFilter = QStringLiteral("Text (*.txt)| *.txt|Log (*.log)|*.log|All (*.*)|*.*");

// Setting the object name and returning the widget lets each member be made and named inside the
// constructor's initializer list.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

frmQuote::frmQuote(Program& program, UiServices& ui, const QString& worldCaption, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , lblWorld(named(new QLabel(worldCaption, this), "lblWorld"))
    , txtFile(named(new QLineEdit(this), "txtFile"))
    , cmdSel(named(new QPushButton(QStringLiteral("&Select File"), this), "cmdSel"))
    , optSay(named(new QRadioButton(QStringLiteral("Say This File"), this), "optSay"))
    , optRaw(named(new QRadioButton(QStringLiteral("Raw (No Prefix)"), this), "optRaw"))
    , optEmit(named(new QRadioButton(QStringLiteral("Emit This File"), this), "optEmit"))
    , optCustom(named(new QRadioButton(QStringLiteral("Custom Prefix"), this), "optCustom"))
    , txtCustom(named(new QLineEdit(this), "txtCustom"))
    , txtDelay(named(new QLineEdit(QStringLiteral("0"), this), "txtDelay"))
    , cmdOK(named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK"))
    , cmdCancel(named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel"))
    , m_program(program)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("frmQuote"));
    setAccessibleDescription(QStringLiteral("Sends a text file to the world line by line"));
    txtFile->setAccessibleName(QStringLiteral("File to send"));
    txtCustom->setAccessibleName(QStringLiteral("Custom prefix"));
    txtDelay->setAccessibleName(QStringLiteral("Delay in seconds"));
    setWindowTitle(QStringLiteral("Quote File"));
    // The options start with none chosen; the group keeps them to one at a time.
    auto* options = new QButtonGroup(this);
    for (QRadioButton* option : { optSay, optRaw, optEmit, optCustom })
        options->addButton(option);
    txtFile->setMinimumWidth(280);
    txtDelay->setMaximumWidth(60);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Quote to World: "), this), 0, 0);
    layout->addWidget(lblWorld, 0, 1, 1, 2);
    layout->addWidget(txtFile, 1, 0, 1, 2);
    layout->addWidget(cmdSel, 1, 2);
    layout->addWidget(optSay, 2, 0);
    layout->addWidget(optEmit, 2, 1);
    layout->addWidget(optRaw, 3, 0);
    layout->addWidget(optCustom, 3, 1);
    layout->addWidget(txtCustom, 3, 2);
    auto* delay = new QHBoxLayout;
    delay->addWidget(txtDelay);
    delay->addWidget(new QLabel(QStringLiteral("Delay (1-60) Seconds"), this));
    delay->addStretch(1);
    layout->addLayout(delay, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 5, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    connect(cmdSel, &QPushButton::clicked, this, &frmQuote::cmdSel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmQuote::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQuote::cmdCancel_Click);
}

QString frmQuote::QuotePrefix() const
{
    QString prefix;
    // Raw is tested first, and having no option chosen, or Custom with an empty box, also gives
    // Raw. Example: Custom with "whisper bob" sends each line as "whisper bob " plus the line.
    if (optRaw->isChecked())
        prefix = kQuoteRaw;
    else if (optSay->isChecked())
        prefix = kQuoteSay;
    else if (optEmit->isChecked())
        prefix = kQuoteEmit;
    else if (optCustom->isChecked())
        prefix = txtCustom->text();
    return prefix.isEmpty() ? kQuoteRaw : prefix;
}

void frmQuote::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Activation puts the window back on top after OK or Cancel took it out of the band.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_ui.setAlwaysOnTop(this, true);
}

void frmQuote::closeEvent(QCloseEvent* event)
{
    // The close box does what Cancel does.
    event->ignore();
    cmdCancel_Click();
}

void frmQuote::cmdSel_Click()
{
    // The dialog opens at the current file name, and a cancelled dialog leaves the box as it was.
    if (const std::optional<QString> file = m_ui.openFileName(this, kDialogTitle, kDialogFilter, txtFile->text()))
        txtFile->setText(*file);
}

void frmQuote::cmdOK_Click()
{
    // The window leaves the topmost band before any message box is shown, and stays out of it
    // until it is activated again.
    m_ui.setAlwaysOnTop(this, false);
    // Only this check uses the trimmed name; the name is passed on untrimmed.
    if (txtFile->text().trimmed().isEmpty()) {
        m_program.ShowMessage(
            QStringLiteral("Please Enter A Filename to Quote or Click Cancel."), MessageKind::Warning);
        return;
    }
    const std::optional<QuoteDelay> delay = ReadQuoteDelay(txtDelay->text());
    if (!delay) {
        m_program.ShowMessage(
            QStringLiteral("The delay value must be between 1 and 60 seconds."), MessageKind::Warning);
        return;
    }
    // Example: the box starts at "0", which reads as zero, so a first OK shows "1" and sends one
    // line a second.
    if (delay->readsAsZero)
        txtDelay->setText(QStringLiteral("1"));
    // The window stays open here; the owner unloads it when it handles the request.
    Q_EMIT startRequested(txtFile->text(), delay->milliseconds, QuotePrefix());
}

void frmQuote::cmdCancel_Click()
{
    m_ui.setAlwaysOnTop(this, false);
    Q_EMIT unloadRequested();
}

} // namespace lanthorn
