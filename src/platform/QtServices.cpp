#include "platform/QtServices.h"

#ifdef LANTHORN_HAVE_SPEECH
#include "platform/QtSpeaker.h"
#endif

#include "platform/CertificateDialog.h"
#include "platform/TcpConnection.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>

namespace lanthorn {

namespace {

/// "Log (*.log)|*.log|Text (*.txt)|*.txt" (description and pattern pairs) to Qt's form.
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append(parts[i].trimmed() + QStringLiteral(" (") + parts[i + 1].trimmed() + u')');
    return entries.join(QStringLiteral(";;"));
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

/// The window a message box belongs to: the one the player is looking at, so that the box opens
/// above it even when that window is always on top. Right after another box closed the window
/// system may not have given the focus back yet; then a window kept on top is still the one.
QWidget* boxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto onTop = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    return onTop != windows.end() ? *onTop : nullptr;
}

} // namespace

Speaker& QtServices::speaker()
{
    if (!m_speaker) {
#ifdef LANTHORN_HAVE_SPEECH
        m_speaker = std::make_unique<QtSpeaker>(m_clock);
#else
        m_speaker = std::make_unique<SilentSpeaker>();
#endif
    }
    return *m_speaker;
}

int QtServices::messageBox(const MessageBoxRequest& request)
{
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(qtIcon(request.icon), request.title, text, QMessageBox::NoButton, boxOwner());
    // Texts carry names and links from files, servers and the command line: never markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(request.defaultButton == MessageAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

void QtServices::beep()
{
    QApplication::beep();
}

std::optional<QString> QtServices::openFileName(
    QWidget* parent, const QString& title, const QString& filter, const QString& proposed)
{
    const QString name = QFileDialog::getOpenFileName(parent, title, proposed, qtFilter(filter));
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

std::optional<QString> QtServices::saveFileName(
    QWidget* parent, const QString& title, const QString& filter, const QString& proposed)
{
    // Overwriting is asked about by the program itself, with its own words.
    const QString name = QFileDialog::getSaveFileName(
        parent, title, proposed, qtFilter(filter), nullptr, QFileDialog::DontConfirmOverwrite);
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

std::optional<QFont> QtServices::chooseFont(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    return ok ? std::optional(font) : std::nullopt;
}

std::optional<QColor> QtServices::chooseColour(QWidget* parent, const QColor& initial)
{
    const QColor colour = QColorDialog::getColor(initial, parent);
    return colour.isValid() ? std::optional(colour) : std::nullopt;
}

void QtServices::setAlwaysOnTop(QWidget* window, bool on)
{
    if (!window)
        return;
    const bool flagged = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (flagged != on) {
        // Changing a window flag hides the window; put it back where it was, unactivated.
        const QRect geometry = window->geometry();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        window->setGeometry(geometry);
    }
    const bool activating = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, activating);
}

void QtServices::flashWindow(QWidget* window)
{
    if (window)
        QApplication::alert(window);
}

bool QtServices::screenReaderActive()
{
    // Qt turns accessibility on when an assistive technology asks the desktop for it.
    return QAccessible::isActive();
}

void QtServices::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtServices::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void QtServices::showHelp(HelpCommand command, int topic)
{
    if (m_help)
        m_help(command, topic);
}

CertificateAnswer QtServices::askCertificate(QWidget* parent, const CertificateQuestion& question)
{
    CertificateDialog dialog(question, parent ? parent : boxOwner());
    dialog.exec();
    return dialog.answer();
}

bool QtServices::tlsAvailable()
{
    return TcpConnection::secureAvailable();
}

} // namespace lanthorn
