#pragma once

#include "platform/UiServices.h"

#include <functional>
#include <memory>

namespace lanthorn {

/// The real platform services, on Qt's message boxes, dialogs and clipboard.
class QtServices : public UiServices {
public:
    int messageBox(const MessageBoxRequest& request) override;
    void beep() override;
    Clock& clock() override { return m_clock; }
    /// Qt's text-to-speech where the program was built with it, otherwise a silent speaker.
    Speaker& speaker() override;
    std::optional<QString> openFileName(
        QWidget* parent, const QString& title, const QString& filter, const QString& proposed) override;
    std::optional<QString> saveFileName(
        QWidget* parent, const QString& title, const QString& filter, const QString& proposed) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    void setAlwaysOnTop(QWidget* window, bool on) override;
    void flashWindow(QWidget* window) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    void showHelp(HelpCommand command, int topic = 0) override;
    bool screenReaderActive() override;
    CertificateAnswer askCertificate(QWidget* parent, const CertificateQuestion& question) override;
    bool tlsAvailable() override;

    /// The help window is part of the program; the shell tells the services how to open it.
    void setHelpHandler(std::function<void(HelpCommand, int)> handler) { m_help = std::move(handler); }

private:
    std::function<void(HelpCommand, int)> m_help;
    SystemClock m_clock;
    std::unique_ptr<Speaker> m_speaker;
};

} // namespace lanthorn
