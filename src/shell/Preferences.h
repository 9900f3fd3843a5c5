#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace lanthorn {

class Program;
class UiServices;
class frmLoad;
class frmOptions;

/// The preference windows, each loaded the first time it is shown.
class Preferences : public QObject {
    Q_OBJECT
public:
    /// What the windows need of the rest of the program.
    struct Hooks {
        /// Tiles the dialogs' background picture over a window.
        std::function<void(QWidget*)> tileBackground;
        /// Gives the keyboard back to the input box.
        std::function<void()> focusInput;
        /// Loads the lists of the features that are switched on and drops the others.
        std::function<void()> matchFeatureLists;
        /// New screen settings are in effect: the input box, the toolbar and the WHO window
        /// take them at once.
        std::function<void()> screenSettingsSaved;
    };

    Preferences(Program& program, UiServices& ui, Hooks hooks);
    ~Preferences() override;

    /// "Enable Or Disable Features".
    void ShowFeatureSwitches();

    /// The feature switches window, for tests; null until loaded.
    frmOptions* featureSwitches() const { return m_options.get(); }

    /// Loads the screen settings window if it is not loaded and shows it in the topmost band
    /// (the Preferences menu, "/settings" and "/set").
    void ShowScreenSettings();

    /// The screen settings window while it is loaded, otherwise null.
    frmLoad* screenSettings() const { return m_screenSettings.get(); }

private:
    Program& m_program;
    UiServices& m_ui;
    Hooks m_hooks;
    std::unique_ptr<frmOptions> m_options;
    std::unique_ptr<frmLoad> m_screenSettings;
};

} // namespace lanthorn
