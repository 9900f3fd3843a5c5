/*
 * Builds the modal question shown when a world's certificate did not verify or differs from the
 * one the site trusts. The title, wording and buttons follow question.changed: a changed
 * certificate offers only replacing the trusted one or cancelling, while a site that trusts none
 * also gets Connect Once. Every text from the certificate, the host or the error list is
 * HTML-escaped before it goes into the rich-text labels. Each button records its CertificateAnswer
 * through answerWith, which closes the dialog; the caller then reads answer(), and because
 * m_answer starts as Cancel, any other way of closing also yields Cancel.
 */
#include "platform/CertificateDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lanthorn {

namespace {

QString escaped(const QString& text)
{
    // Applied to every value from the server, since both labels render rich text and a certificate
    // name could otherwise inject markup.
    return text.toHtmlEscaped();
}

// A SHA-256 fingerprint in two rows of 16 bytes, so that it can be compared at a glance.
QString fingerprintHtml(const QString& fingerprint)
{
    // A colon-separated fingerprint of 32 bytes splits into 32 parts: the first 16 go on one line
    // and the rest on the next, while 16 or fewer parts, or a fingerprint without colons, stay on
    // a single line.
    const QStringList bytes = fingerprint.split(u':');
    if (bytes.size() <= 16)
        return QStringLiteral("<tt>%1</tt>").arg(escaped(fingerprint));
    const QString first = QStringList(bytes.mid(0, 16)).join(u':');
    const QString second = QStringList(bytes.mid(16)).join(u':');
    return QStringLiteral("<tt>%1:<br>%2</tt>").arg(escaped(first), escaped(second));
}

QString detailsHtml(const CertificateQuestion& question)
{
    const CertificateFacts& facts = question.certificate;
    QString rows;
    // Each row takes a value that is already HTML, so escaping happens where a value is produced,
    // never here.
    const auto row = [&rows](const QString& label, const QString& value) {
        rows += QStringLiteral("<tr><td><b>%1</b>&nbsp;</td><td>%2</td></tr>").arg(label, value);
    };
    row(QStringLiteral("Subject:"), escaped(facts.subject));
    row(QStringLiteral("Issuer:"), escaped(facts.issuer));
    row(QStringLiteral("Valid from:"), escaped(facts.validFrom));
    row(QStringLiteral("Valid until:"), escaped(facts.validUntil));
    // A changed certificate shows the trusted fingerprint above the offered one, so the two can be
    // compared row by row.
    if (question.changed) {
        row(QStringLiteral("Trusted SHA-256:"), fingerprintHtml(question.pinnedFingerprint));
        row(QStringLiteral("Offered SHA-256:"), fingerprintHtml(facts.fingerprint));
    } else {
        row(QStringLiteral("SHA-256:"), fingerprintHtml(facts.fingerprint));
    }
    QString reasons;
    // With no reasons, the list is empty but its heading still shows.
    for (const QString& reason : facts.reasons)
        reasons += QStringLiteral("<li>%1</li>").arg(escaped(reason));
    return QStringLiteral("<table>%1</table><p>Why it did not verify:</p><ul>%2</ul>").arg(rows, reasons);
}

} // namespace

CertificateDialog::CertificateDialog(const CertificateQuestion& question, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCertificate"));
    setModal(true);
    // Joined as host:port; it is escaped when placed into the question below.
    const QString address = QStringLiteral("%1:%2").arg(question.host).arg(question.port);
    if (question.changed) {
        setWindowTitle(QStringLiteral("Certificate Changed"));
    } else {
        setWindowTitle(QStringLiteral("Unverified Certificate"));
    }

    lblQuestion = new QLabel(this);
    lblQuestion->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion->setWordWrap(true);
    lblQuestion->setTextFormat(Qt::RichText);
    if (question.changed) {
        lblQuestion->setText(QStringLiteral("<p><b>The world at %1 offered a different certificate from the one you "
                                            "trusted for it, so Lanthorn did not connect.</b></p><p>A server may "
                                            "renew its certificate, but someone between you and the world may also "
                                            "be pretending to be it. Replace the trusted certificate only if the "
                                            "world's staff told you it changed.</p>")
                                 .arg(escaped(address)));
    } else {
        lblQuestion->setText(QStringLiteral("<p><b>The certificate of the world at %1 could not be verified.</b></p>"
                                            "<p>Many worlds use a certificate they made themselves. If you trust "
                                            "this one, Lanthorn remembers it for this site and connects without "
                                            "asking while the world keeps it.</p>")
                                 .arg(escaped(address)));
    }

    lblDetails = new QLabel(detailsHtml(question), this);
    lblDetails->setObjectName(QStringLiteral("lblDetails"));
    lblDetails->setTextFormat(Qt::RichText);
    // Unwrapped, so that a fingerprint keeps its two rows.
    lblDetails->setWordWrap(false);
    // Selectable so the player can copy a fingerprint and compare it with one obtained elsewhere.
    lblDetails->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    cmdTrust = new QPushButton(
        question.changed ? QStringLiteral("&Trust the New Certificate") : QStringLiteral("&Trust"), this);
    cmdTrust->setObjectName(QStringLiteral("cmdTrust"));
    // With autoDefault off, focusing Trust never makes it the dialog's default, so Enter stays
    // with Cancel.
    cmdTrust->setAutoDefault(false);
    connect(cmdTrust, &QPushButton::clicked, this, [this] { answerWith(CertificateAnswer::Trust); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTrust);
    // Connect Once exists only when the site trusts no certificate yet; for a changed one cmdOnce
    // stays null and the player must either replace the stored certificate or cancel.
    if (!question.changed) {
        cmdOnce = new QPushButton(QStringLiteral("Connect &Once"), this);
        cmdOnce->setObjectName(QStringLiteral("cmdOnce"));
        cmdOnce->setAutoDefault(false);
        connect(cmdOnce, &QPushButton::clicked, this, [this] { answerWith(CertificateAnswer::ConnectOnce); });
        buttons->addWidget(cmdOnce);
    }
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel is both the default and the focused button, so Enter alone never trusts a
    // certificate.
    cmdCancel->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { answerWith(CertificateAnswer::Cancel); });
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblQuestion);
    layout->addWidget(lblDetails);
    layout->addLayout(buttons);
    cmdCancel->setFocus();
}

void CertificateDialog::answerWith(CertificateAnswer answer)
{
    // Stored before accept or reject, so the answer is already set when exec returns. Trust and
    // ConnectOnce both accept, so the caller can tell them apart only through answer().
    m_answer = answer;
    if (answer == CertificateAnswer::Cancel)
        reject();
    else
        accept();
}

} // namespace lanthorn
