#pragma once

#include "mail/MailCommands.h"

#include <QWidget>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lanthorn {

class Program;
class UiServices;

/// The mail configuration, "Mail Configure": the mail style in use and the five commands of
/// each style, stored with OK, and "Save Copies of Mail Sent", stored the moment it is
/// clicked. The window reads the settings anew on every opening and stays above the others
/// while it is active.
class frmMailConf : public QWidget {
    Q_OBJECT
public:
    frmMailConf(Program& program, UiServices& ui, QWidget* parent = nullptr);

    QRadioButton* const optMail1;
    QRadioButton* const optMail2;
    QRadioButton* const optCustom;
    QLineEdit* const txtMail;
    QLineEdit* const txtCC;
    QLineEdit* const txtBCC;
    QLineEdit* const txtAdd;
    QLineEdit* const txtSend;
    QCheckBox* const Check1;
    QPushButton* const cmdOK;

    /// Reads the configuration and shows the window in the topmost band.
    void ShowConfiguration();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void optStyle_Click(MailStyle style);
    void Check1_Click(bool checked);
    void cmdOK_Click();
    void FillCommands(const MailCommands& commands);
    void selectStyle(std::optional<MailStyle> style);
    std::optional<MailStyle> selectedStyle() const;
    void Unload();

    Program& m_program;
    UiServices& m_ui;
    QButtonGroup* m_styles;
};

} // namespace lanthorn
