#pragma once

#include "core/ScreenSettings.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lanthorn {

class Program;
class UiServices;

/// The screen settings, "Lanthorn Default Settings": the default display colours, font and
/// scroll-back, the input box's colours, the toolbar colour and the look of the WHO list.
/// Nothing takes effect before it is saved. The window is unloaded when it closes and loaded
/// afresh the next time.
class frmLoad : public QWidget {
    Q_OBJECT
public:
    frmLoad(Program& program, UiServices& ui, QWidget* parent = nullptr);

    QListWidget* const FC;
    QListWidget* const BC;
    QLabel* const lblColor;
    QLineEdit* const txtScBack;
    QPushButton* const SSCommand1;
    QListWidget* const lstWHO;
    QPushButton* const cmdFont;
    QPushButton* const cmdTextColor;
    QPushButton* const cmdBackColor;
    QFrame* const Pan_Send_Color;
    QFrame* const pan_Send_Text;
    QFrame* const pan_tool;
    QPushButton* const cmdChSend;
    QPushButton* const cmdChTC;
    QPushButton* const cmdchTool;
    QLabel* const Label2;
    QPushButton* const cmdOK2;
    QPushButton* const cmdCancel;

    /// Shows the window in the topmost band and activates it.
    void ShowSettings();

    /// Shows the settings in effect; the status is "Saved".
    void LoadScreenSettingsWindow();
    /// OK: asks whether to save changes, saves them, and unloads the window; it stays open
    /// when the player declines, refuses a value or a write fails.
    void CloseScreenSettings();

Q_SIGNALS:
    /// New settings were saved and are the defaults in memory now.
    void saved();
    /// The window closed; its owner lets it go.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void connectHandlers();

    void SSCommand1_Click();
    void cmdFont_Click();
    void cmdTextColor_Click();
    void cmdBackColor_Click();
    /// The colour dialog for one of the colour panels.
    void choosePanelColour(QFrame* panel, std::int32_t& colour);
    void cmdCancel_Click();

    void markChanged();
    bool isChanged() const;
    /// The settings as the window shows them, with this scroll-back.
    ScreenSettings shownSettings(int scrollRows) const;
    void showWhoLook();
    void unload();

    Program& m_program;
    UiServices& m_ui;
    // What the window shows besides its lists and text box: the colour panels' colours and
    // the two fonts.
    std::int32_t m_sendColor = 0;
    std::int32_t m_sendText = 0;
    std::int32_t m_toolColour = 0;
    FontChoice m_font;
    WhoLook m_who;
    bool m_unloaded = false;
};

} // namespace lanthorn
