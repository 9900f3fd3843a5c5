#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lanthorn {

class Program;
class UiServices;

/// The quote window: the file to send, the prefix of its lines and the delay between them,
/// for the world named at its top. OK checks the choices and asks for the quote to start;
/// the sending itself is QuoteSender's.
class frmQuote : public QWidget {
    Q_OBJECT
public:
    frmQuote(Program& program, UiServices& ui, const QString& worldCaption, QWidget* parent = nullptr);

    QLabel* const lblWorld;
    QLineEdit* const txtFile;
    QPushButton* const cmdSel;
    QRadioButton* const optSay;
    QRadioButton* const optRaw;
    QRadioButton* const optEmit;
    QRadioButton* const optCustom;
    QLineEdit* const txtCustom;
    QLineEdit* const txtDelay;
    QPushButton* const cmdOK;
    QPushButton* const cmdCancel;

    /// The prefix chosen: "Raw", "Say", "Emit" or the custom text; "Raw" when no option is
    /// chosen or the custom text is empty.
    QString QuotePrefix() const;

Q_SIGNALS:
    /// OK with a file and a delay in range.
    void startRequested(const QString& file, int delayMs, const QString& prefix);
    /// The window's Cancel or its close box: the window is to go.
    void unloadRequested();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdSel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    Program& m_program;
    UiServices& m_ui;
};

} // namespace lanthorn
