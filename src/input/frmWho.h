#pragma once

#include <QString>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace lanthorn {

class Program;
class UiServices;

/// The WHO window: the rows of a world's WHO answer in a sorted list, in the font and colours
/// of the WHO settings, titled with the answer's closing line.
class frmWho : public QWidget {
    Q_OBJECT
public:
    frmWho(Program& program, UiServices& ui, QWidget* parent = nullptr);

    QListWidget* const PlayerName;
    QPushButton* const cmdOK;

    /// Set (to any text) after the WHO look was changed: the next activation reads it again.
    QString tag;

    /// Shows an answer: its rows (sorted by the list) under its title. The window comes up in
    /// the topmost band without taking the keyboard from the player.
    void ShowAnswer(const QString& title, const QStringList& rows);

    /// New WHO settings were saved: the list shows them at once.
    void LookChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyLook();
    void cmdOK_Click();

    Program& m_program;
    UiServices& m_ui;
};

} // namespace lanthorn
