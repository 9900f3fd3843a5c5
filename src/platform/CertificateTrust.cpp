/*
 * Turns a world's certificate and its verification errors into the facts shown to the player and
 * into a verdict. Fingerprints are SHA-256 digests in upper-case colon-separated hex, and two
 * fingerprints are compared only after letter case and separators are stripped. JudgeCertificate
 * checks in a fixed order: no errors accepts; an expired or not-yet-valid certificate is refused
 * whatever the pin; then an empty pin asks, a matching pin accepts and any other pin reports a
 * change. DescribeCertificate gathers the names, dates, fingerprint and de-duplicated error texts
 * that CertificateDialog displays.
 */
#include "platform/CertificateTrust.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <optional>

namespace lanthorn {

namespace {

QString normalised(const QString& fingerprint)
{
    QString hex;
    // Keeps only letters and digits, upper-cased, so "ab:cd" and "ABCD" both become "ABCD".
    for (const QChar c : fingerprint) {
        if (c.isLetterOrNumber())
            hex.append(c.toUpper());
    }
    return hex;
}

QString dateText(const QDateTime& when)
{
    // Converted to UTC, so a date reads the same on every machine.
    return when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
}

// "CN=localhost, O=Some World": the parts a player recognises, most specific first.
QString nameText(const QSslCertificate& certificate, bool issuer)
{
    const auto info = [&](QSslCertificate::SubjectInfo field) {
        // A field may hold several values; they are joined with commas.
        return (issuer ? certificate.issuerInfo(field) : certificate.subjectInfo(field)).join(QStringLiteral(", "));
    };
    QStringList parts;
    const QList<QPair<QString, QSslCertificate::SubjectInfo>> fields = {
        { QStringLiteral("CN"), QSslCertificate::CommonName },
        { QStringLiteral("O"), QSslCertificate::Organization },
        { QStringLiteral("OU"), QSslCertificate::OrganizationalUnitName },
        { QStringLiteral("L"), QSslCertificate::LocalityName },
        { QStringLiteral("C"), QSslCertificate::CountryName },
    };
    for (const auto& [label, field] : fields) {
        const QString value = info(field);
        if (!value.isEmpty())
            parts.append(label + u'=' + value);
    }
    // A certificate with none of the five fields gives "(none given)" rather than an empty string.
    return parts.isEmpty() ? QStringLiteral("(none given)") : parts.join(QStringLiteral(", "));
}

// The certificate an error of this kind is about (the chain may hold several), or none.
std::optional<QSslCertificate> certificateWith(
    const QList<QSslError>& errors, QSslError::SslError kind, const QSslCertificate& leaf)
{
    for (const QSslError& error : errors) {
        if (error.error() == kind)
            return error.certificate().isNull() ? leaf : error.certificate();
    }
    return std::nullopt;
}

} // namespace

QString CertificateFingerprint(const QSslCertificate& certificate)
{
    // toHex(':') puts a colon between bytes: 32 digest bytes give 32 hex pairs and 31 colons, the
    // form fingerprintHtml splits into two rows.
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

bool SameFingerprint(const QString& a, const QString& b)
{
    return normalised(a) == normalised(b);
}

CertificateFacts DescribeCertificate(const QSslCertificate& certificate, const QList<QSslError>& errors)
{
    CertificateFacts facts;
    facts.subject = nameText(certificate, false);
    facts.issuer = nameText(certificate, true);
    facts.validFrom = dateText(certificate.effectiveDate());
    facts.validUntil = dateText(certificate.expiryDate());
    facts.fingerprint = CertificateFingerprint(certificate);
    for (const QSslError& error : errors) {
        // Errors about other certificates of the chain name theirs.
        QString reason = error.errorString();
        // Only an error about some other certificate gets that certificate's subject appended.
        if (!error.certificate().isNull() && error.certificate() != certificate)
            reason += QStringLiteral(" (%1)").arg(nameText(error.certificate(), false));
        // The same text arriving twice is listed once.
        if (!facts.reasons.contains(reason))
            facts.reasons.append(reason);
    }
    return facts;
}

CertificateJudgement JudgeCertificate(
    const QSslCertificate& certificate, const QList<QSslError>& errors, const QString& pin)
{
    // No errors means the system verified the certificate, and the pin is not consulted, so a
    // verified certificate is accepted even when it differs from the pin.
    if (errors.isEmpty())
        return { CertificateVerdict::Accept, {} };
    // The refusal names the certificate the error is about, which may be higher in the chain than
    // the leaf, and gives that certificate's own date.
    if (const auto expired = certificateWith(errors, QSslError::CertificateExpired, certificate))
        return { CertificateVerdict::Refuse,
            QStringLiteral("The world's certificate (%1) expired on %2.")
                .arg(nameText(*expired, false), dateText(expired->expiryDate())) };
    if (const auto early = certificateWith(errors, QSslError::CertificateNotYetValid, certificate))
        return { CertificateVerdict::Refuse,
            QStringLiteral("The world's certificate (%1) is not valid until %2.")
                .arg(nameText(*early, false), dateText(early->effectiveDate())) };
    // A pin of only whitespace counts as none.
    if (pin.trimmed().isEmpty())
        return { CertificateVerdict::Ask, {} };
    if (SameFingerprint(pin, CertificateFingerprint(certificate)))
        return { CertificateVerdict::Accept, {} };
    return { CertificateVerdict::Changed, {} };
}

} // namespace lanthorn
