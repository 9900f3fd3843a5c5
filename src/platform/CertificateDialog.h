#pragma once

#include "platform/CertificateTrust.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace lanthorn {

/// The certificate question: a world's certificate did not verify (or is not the one the site
/// trusts), and the player sees what it is and why before deciding. Cancel is the default;
/// Escape and the close box cancel too.
class CertificateDialog : public QDialog {
    Q_OBJECT
public:
    CertificateDialog(const CertificateQuestion& question, QWidget* parent = nullptr);

    CertificateAnswer answer() const { return m_answer; }

private:
    void answerWith(CertificateAnswer answer);

    CertificateAnswer m_answer = CertificateAnswer::Cancel;
    QLabel* lblQuestion = nullptr;
    QLabel* lblDetails = nullptr;
    QPushButton* cmdTrust = nullptr;
    QPushButton* cmdOnce = nullptr; // only for a site that trusts no certificate yet
    QPushButton* cmdCancel = nullptr;
};

} // namespace lanthorn
