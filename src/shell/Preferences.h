#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace lanthorn {

class Program;
class UiServices;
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
    };

    Preferences(Program& program, UiServices& ui, Hooks hooks);
    ~Preferences() override;

    /// "Enable Or Disable Features".
    void ShowFeatureSwitches();

    /// The feature switches window, for tests; null until loaded.
    frmOptions* featureSwitches() const { return m_options.get(); }

private:
    Program& m_program;
    UiServices& m_ui;
    Hooks m_hooks;
    std::unique_ptr<frmOptions> m_options;
};

} // namespace lanthorn
