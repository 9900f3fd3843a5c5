/*
 * Answers window-service dialogs from per-kind scripts and records each request for the test to
 * inspect. File, font and colour dialogs log a RecordedDialog and pop their next scripted answer,
 * and an empty script gives nullopt, as a cancel would. Certificate questions run an optional hook
 * first. Always-on-top requests are logged by window object name, and isOnTop reads the latest one
 * back.
 */
#include "FakeUiServices.h"

namespace lanthorn::testing {

namespace {
// Pops the front answer. An empty script yields nullopt, and a queued nullopt is also a cancel.
template <typename T> std::optional<T> next(std::deque<std::optional<T>>& script)
{
    if (script.empty())
        return std::nullopt;
    auto answer = script.front();
    script.pop_front();
    return answer;
}
} // namespace

std::optional<QString> FakeUiServices::openFileName(
    QWidget*, const QString& title, const QString& filter, const QString& proposed)
{
    dialogs.append({ QStringLiteral("open"), title, filter, proposed });
    return next(fileAnswers);
}

std::optional<QString> FakeUiServices::saveFileName(
    QWidget*, const QString& title, const QString& filter, const QString& proposed)
{
    dialogs.append({ QStringLiteral("save"), title, filter, proposed });
    return next(fileAnswers);
}

CertificateAnswer FakeUiServices::askCertificate(QWidget*, const CertificateQuestion& question)
{
    certificateQuestions.append(question);
    // The hook runs before the answer is taken, so it can still queue one.
    if (whileAskingCertificate)
        whileAskingCertificate();
    if (certificateAnswers.empty())
        return CertificateAnswer::Cancel;
    const CertificateAnswer answer = certificateAnswers.front();
    certificateAnswers.pop_front();
    return answer;
}

std::optional<QFont> FakeUiServices::chooseFont(QWidget*, const QFont&)
{
    dialogs.append({ QStringLiteral("font"), {}, {}, {} });
    return next(fontAnswers);
}

std::optional<QColor> FakeUiServices::chooseColour(QWidget*, const QColor&)
{
    dialogs.append({ QStringLiteral("colour"), {}, {}, {} });
    return next(colourAnswers);
}

void FakeUiServices::setAlwaysOnTop(QWidget* window, bool on)
{
    if (!window)
        return;
    onTopRequests.append({ window->objectName(), on });
    // Like the real service: the window ends up shown, without being activated.
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
}

bool FakeUiServices::isOnTop(const QWidget* window) const
{
    // Searches from the end so the latest request wins; windows sharing an object name share the
    // result.
    for (auto it = onTopRequests.crbegin(); it != onTopRequests.crend(); ++it) {
        if (it->first == window->objectName())
            return it->second;
    }
    return false;
}

} // namespace lanthorn::testing
