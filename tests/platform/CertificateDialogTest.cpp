/*
 * Checks what CertificateDialog shows for a first-use and a changed certificate, and which answer
 * and dialog result each button or key gives. The `question` helper builds the asked certificate,
 * and `shownText` joins the text of all of the dialog's labels so each test can search it. Buttons
 * are found by object name, so the names cmdTrust, cmdOnce and cmdCancel are part of what is
 * tested.
 */
#include "platform/CertificateDialog.h"

#include "UiProgramTest.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lanthorn;

namespace {

// A changed question carries a pinned fingerprint that differs from the offered one (AA:BB:CC); a
// first-use question has none. The issuer has angle brackets so that escaping can be checked.
CertificateQuestion question(bool changed)
{
    CertificateQuestion asked;
    asked.host = "mush.example.org";
    asked.port = 4201;
    asked.changed = changed;
    asked.pinnedFingerprint = changed ? "11:22:33" : "";
    asked.certificate = { "CN=mush.example.org", "CN=Example <Authority>", "2025-01-01 00:00 UTC",
        "2125-01-01 00:00 UTC", "AA:BB:CC", { "The certificate is self-signed, and untrusted" } };
    return asked;
}

// Label texts are joined one per line, so a search can match any single label's text.
QString shownText(const CertificateDialog& dialog)
{
    QString text;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        text += label->text() + u'\n';
    return text;
}

TEST(CertificateDialog, ShowsWhatTheCertificateIsAndWhyItDidNotVerify)
{
    for (const bool changed : { false, true }) {
        SCOPED_TRACE(changed ? "changed" : "first use");
        const CertificateDialog dialog(question(changed));
        const QString text = shownText(dialog);
        for (const char* part :
            { "mush.example.org:4201", "CN=mush.example.org", "CN=Example &lt;Authority&gt;", "2025-01-01 00:00 UTC",
                "2125-01-01 00:00 UTC", "AA:BB:CC", "The certificate is self-signed, and untrusted" })
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        EXPECT_EQ(text.contains("11:22:33"), changed) << "a changed certificate shows the trusted one beside it";
        EXPECT_EQ(dialog.findChild<QPushButton*>("cmdOnce") != nullptr, !changed)
            << "a changed certificate is used only once the player replaces the trusted one";
        // Cancel is the default button, which is why pressing Return in the second test cancels.
        EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdCancel")->isDefault());
        EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdTrust")->isDefault());
    }
}

TEST(CertificateDialog, AnswersWithTheButtonPressedAndCancelsOnEnterOrEscape)
{
    // A null `button` means `key` is pressed instead of a button being clicked.
    struct Case {
        const char* button; // or a key
        int key;
        CertificateAnswer answer;
    } cases[] = {
        { "cmdTrust", 0, CertificateAnswer::Trust },
        { "cmdOnce", 0, CertificateAnswer::ConnectOnce },
        { "cmdCancel", 0, CertificateAnswer::Cancel },
        { nullptr, Qt::Key_Return, CertificateAnswer::Cancel },
        { nullptr, Qt::Key_Escape, CertificateAnswer::Cancel },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "key");
        // The question is not a changed one, so the cmdOnce button exists for its case.
        CertificateDialog dialog(question(false));
        dialog.show();
        if (c.button)
            dialog.findChild<QPushButton*>(c.button)->click();
        else
            QTest::keyClick(&dialog, Qt::Key(c.key));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.answer(), c.answer);
        // Cancel rejects the dialog; Trust and ConnectOnce accept it.
        EXPECT_EQ(dialog.result(), c.answer == CertificateAnswer::Cancel ? QDialog::Rejected : QDialog::Accepted);
    }
}

} // namespace
