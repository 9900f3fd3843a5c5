/*
 * Checks the certificate helpers: DescribeCertificate turns a certificate and its SSL errors into
 * displayable facts, SameFingerprint compares fingerprints loosely, and JudgeCertificate decides
 * from the offered certificate, its errors and the pinned fingerprint whether to accept, ask,
 * report a change or refuse. The certificates come from FakeWorldServer's test set by name. The
 * two fingerprint constants are the expected one of the "world" certificate and one that differs
 * from it in every position, which the tests use as a pin for some other certificate.
 */
#include "platform/CertificateTrust.h"

#include "FakeWorldServer.h"

#include <gtest/gtest.h>

using namespace lanthorn;
using lanthorn::testing::FakeWorldServer;

namespace {

// As `openssl x509 -fingerprint -sha256` prints them.
const QString kWorldFingerprint
    = QStringLiteral("E8:6F:48:E7:81:6E:54:BE:EE:5D:51:A2:13:30:55:EE:59:36:C1:21:F1:29:EA:9E:B2:C7:A0:62:2D:85:FD:80");
// Used as the pin of some other certificate, to make the world's fingerprint look changed.
const QString kChangedFingerprint
    = QStringLiteral("A7:42:04:62:CA:9E:C2:D7:0C:4D:AB:72:59:51:38:9E:27:D6:BA:23:F7:99:84:33:13:D3:21:8F:4E:0B:3A:FF");

QSslCertificate certificate(const char* name)
{
    return FakeWorldServer::testCertificate(QString::fromLatin1(name));
}

} // namespace

TEST(CertificateTrust, FactsShowWhoWhenFingerprintAndEveryReason)
{
    const QSslCertificate world = certificate("world");
    const QSslCertificate authority = certificate("ca");
    // Four errors, one of which repeats SelfSignedCertificate and one of which is about the
    // authority certificate rather than the world's.
    const CertificateFacts facts = DescribeCertificate(world,
        { QSslError(QSslError::SelfSignedCertificate, world), QSslError(QSslError::HostNameMismatch, world),
            QSslError(QSslError::SelfSignedCertificate, world),
            QSslError(QSslError::CertificateUntrusted, authority) });
    EXPECT_EQ(facts.subject, "CN=localhost, O=Lanthorn test world");
    EXPECT_EQ(facts.issuer, "CN=localhost, O=Lanthorn test world");
    EXPECT_EQ(facts.validFrom, "2025-01-01 00:00 UTC");
    EXPECT_EQ(facts.validUntil, "2125-01-01 00:00 UTC");
    EXPECT_EQ(facts.fingerprint, kWorldFingerprint);
    // Reasons keep the order in which each error first appears, and a repeat is dropped: four
    // errors give three reasons.
    ASSERT_EQ(facts.reasons.size(), 3) << facts.reasons.join(" | ").toStdString() << " (a repeated error once)";
    EXPECT_EQ(facts.reasons[0], QSslError(QSslError::SelfSignedCertificate).errorString());
    EXPECT_EQ(facts.reasons[1], QSslError(QSslError::HostNameMismatch).errorString());
    // An error whose certificate is not the described one has that certificate's subject added in
    // parentheses.
    EXPECT_TRUE(facts.reasons[2].endsWith("(CN=Lanthorn test authority, O=Lanthorn test world)"))
        << "an error about another certificate of the chain names it: " << facts.reasons[2].toStdString();
}

TEST(CertificateTrust, FingerprintsCompareWhateverTheirCaseAndSeparators)
{
    // Case, colons and surrounding spaces are ignored, but all the hex digits must match; a
    // 30-character prefix of the same fingerprint does not.
    EXPECT_TRUE(SameFingerprint(kWorldFingerprint, kWorldFingerprint.toLower().remove(u':')));
    EXPECT_TRUE(SameFingerprint(kWorldFingerprint, " " + kWorldFingerprint.toLower() + " "));
    EXPECT_FALSE(SameFingerprint(kWorldFingerprint, kChangedFingerprint));
    EXPECT_FALSE(SameFingerprint(kWorldFingerprint, kWorldFingerprint.left(30)));
}

// The rules shown by the cases: with no errors the verdict is Accept whatever is pinned. Errors
// with no pin or a blank pin give Ask, a matching pin gives Accept in any case, and another pin
// gives Changed. Expired or not-yet-valid gives Refuse even when that very certificate is pinned,
// and only Refuse carries a refusal text. That text names the subject and the date from the
// certificate.
TEST(CertificateTrust, VerifiedOrPinnedIsAcceptedAnotherIsQuestionedExpiredIsRefused)
{
    const QSslCertificate world = certificate("world");
    const QSslCertificate expired = certificate("expired");
    const QSslCertificate early = certificate("world"); // stands for one not valid yet
    const QList<QSslError> selfSigned = { QSslError(QSslError::SelfSignedCertificate, world) };
    struct Case {
        const char* what;
        QSslCertificate offered;
        QList<QSslError> errors;
        QString pin;
        CertificateVerdict verdict;
        const char* refusal;
    } cases[] = {
        { "verified, no pin", world, {}, {}, CertificateVerdict::Accept, "" },
        { "verified, another pinned", world, {}, kChangedFingerprint, CertificateVerdict::Accept, "" },
        { "self-signed, no pin", world, selfSigned, {}, CertificateVerdict::Ask, "" },
        { "self-signed, blank pin", world, selfSigned, "  ", CertificateVerdict::Ask, "" },
        { "self-signed, pinned", world, selfSigned, kWorldFingerprint, CertificateVerdict::Accept, "" },
        { "self-signed, pinned in lower case", world, selfSigned, kWorldFingerprint.toLower(),
            CertificateVerdict::Accept, "" },
        { "self-signed, another pinned", world, selfSigned, kChangedFingerprint, CertificateVerdict::Changed, "" },
        { "expired, no pin", expired,
            { QSslError(QSslError::SelfSignedCertificate, expired), QSslError(QSslError::CertificateExpired, expired) },
            {}, CertificateVerdict::Refuse,
            "The world's certificate (CN=localhost, O=Lanthorn test world) expired on "
            "2021-01-01 00:00 UTC." },
        { "expired, pinned", expired, { QSslError(QSslError::CertificateExpired, expired) },
            CertificateFingerprint(expired), CertificateVerdict::Refuse,
            "The world's certificate (CN=localhost, O=Lanthorn test world) expired on 2021-01-01 00:00 UTC." },
        { "not yet valid", early, { QSslError(QSslError::CertificateNotYetValid, early) }, {},
            CertificateVerdict::Refuse,
            "The world's certificate (CN=localhost, O=Lanthorn test world) is not valid until 2025-01-01 00:00 UTC." },
    };
    for (const Case& c : cases) {
        // Every case is judged on its own; an empty `refusal` in the table means no refusal text
        // is expected.
        const CertificateJudgement judgement = JudgeCertificate(c.offered, c.errors, c.pin);
        EXPECT_EQ(judgement.verdict, c.verdict) << c.what;
        EXPECT_EQ(judgement.refusal, QString::fromUtf8(c.refusal)) << c.what;
    }
}
