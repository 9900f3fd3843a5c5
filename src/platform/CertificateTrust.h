#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QStringList>

namespace lanthorn {

/// What the player is shown of a world's certificate.
struct CertificateFacts {
    QString subject;
    QString issuer;
    QString validFrom; // "2025-01-01 00:00 UTC"
    QString validUntil;
    QString fingerprint; // SHA-256 of the certificate, "AB:CD:..."
    QStringList reasons; // why it did not verify, one sentence each
};

/// The question put to the player about a certificate that did not verify.
struct CertificateQuestion {
    QString host;
    int port = 0;
    /// The site trusts another certificate: this one is refused unless the player replaces
    /// the stored one.
    bool changed = false;
    QString pinnedFingerprint; // the stored one, when changed
    CertificateFacts certificate;
};

enum class CertificateAnswer {
    Trust, // store its fingerprint with the site and connect
    ConnectOnce, // connect this time, store nothing
    Cancel,
};

/// What happens to the certificate a world offered.
enum class CertificateVerdict {
    Accept, // it verified, or it is the one the site trusts
    Ask, // the site trusts none yet: the player decides
    Changed, // the site trusts another one: refused unless the player replaces it
    Refuse, // it cannot be trusted at all (expired, not yet valid)
};

struct CertificateJudgement {
    CertificateVerdict verdict = CertificateVerdict::Refuse;
    QString refusal; // why, for Refuse
};

/// The SHA-256 fingerprint of a certificate as "AB:CD:...", the form stored in a site's TLSPin.
QString CertificateFingerprint(const QSslCertificate& certificate);

/// Whether two fingerprints are the same, whatever their letter case and separators.
bool SameFingerprint(const QString& a, const QString& b);

/// The certificate's facts, with the verification errors as the reasons it did not verify.
CertificateFacts DescribeCertificate(const QSslCertificate& certificate, const QList<QSslError>& errors);

/// Judges the certificate a world offered from its verification errors (none: it verified
/// against the system's authorities for the host name) and the fingerprint the site trusts
/// (empty: none). A trusted fingerprint is accepted even though it does not verify, but never
/// once it has expired.
CertificateJudgement JudgeCertificate(
    const QSslCertificate& certificate, const QList<QSslError>& errors, const QString& pin);

} // namespace lanthorn
