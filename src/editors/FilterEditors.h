#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace lanthorn {

class Program;
class UiServices;
class frmGags;
class frmHilite;
class frmSpeech;
class frmTrigs;

/// The editors of the gag, trigger, hilite and speech filter lists. A window is loaded the first time it is
/// shown, which reads its list into memory; it is hidden rather than closed, and the gag and
/// trigger editors are dropped, with their lists, when their features are switched off.
class FilterEditors : public QObject {
    Q_OBJECT
public:
    /// What the windows need of the rest of the program.
    struct Hooks {
        /// Tiles the dialogs' background picture over a window.
        std::function<void(QWidget*)> tileBackground;
        /// Gives the keyboard back to the input box.
        std::function<void()> focusInput;
    };

    FilterEditors(Program& program, UiServices& ui, Hooks hooks);
    ~FilterEditors() override;

    void ShowGagEditor();
    void ShowTriggerEditor();
    void ShowHiliteEditor();
    void ShowSpeechFilterEditor();

    /// After the feature switches were set: the gag and trigger lists of features that are on
    /// are read again (shown again in an open editor); those of features that are off are
    /// emptied and their editors dropped.
    void ApplyFeatureSwitches();

    // The windows, for tests. Null until loaded.
    frmGags* gagEditor() const { return m_gags.get(); }
    frmTrigs* triggerEditor() const { return m_trigs.get(); }
    frmHilite* hiliteEditor() const { return m_hilite.get(); }
    frmSpeech* speechFilterEditor() const { return m_speech.get(); }

private:
    template <typename Window> Window& load(std::unique_ptr<Window>& window);

    Program& m_program;
    UiServices& m_ui;
    Hooks m_hooks;
    std::unique_ptr<frmGags> m_gags;
    std::unique_ptr<frmTrigs> m_trigs;
    std::unique_ptr<frmHilite> m_hilite;
    std::unique_ptr<frmSpeech> m_speech;
};

} // namespace lanthorn
