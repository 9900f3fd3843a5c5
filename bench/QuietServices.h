/*
 * Stands in for the platform's interface services when the whole program runs with no one at the
 * screen. Each message box returns the request's default button, file, font and colour choosers
 * return an empty optional, and any certificate question is answered with Cancel. Beeps, window
 * flashing, help and the clipboard do nothing. The clock and speaker are members handed out by
 * reference, so they live as long as this object.
 */
#pragma once

#include "BenchSpeaker.h"
#include "platform/UiServices.h"

namespace lanthorn::bench {

/// Platform services for benchmarks of the whole program: every box answers with its default
/// button, every dialog is cancelled, nothing else happens.
class QuietServices : public UiServices {
public:
    int messageBox(const MessageBoxRequest& request) override { return request.defaultButton; }
    void beep() override { }
    Clock& clock() override { return m_clock; }
    Speaker& speaker() override { return m_speaker; }
    std::optional<QString> openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<QString> saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return {}; }
    std::optional<QColor> chooseColour(QWidget*, const QColor&) override { return {}; }
    void setAlwaysOnTop(QWidget*, bool) override { }
    void flashWindow(QWidget*) override { }
    void setClipboardText(const QString&) override { }
    QString clipboardText() override { return {}; }
    void showHelp(HelpCommand, int) override { }
    bool screenReaderActive() override { return false; }
    CertificateAnswer askCertificate(QWidget*, const CertificateQuestion&) override
    {
        return CertificateAnswer::Cancel;
    }
    bool tlsAvailable() override { return true; }

private:
    SystemClock m_clock;
    // The speaker only counts what it is asked to say, so what speech costs in a run is the
    // program's own work.
    BenchSpeaker m_speaker;
};

} // namespace lanthorn::bench
