/*
 * Owns the options window and the screen settings window, creating each one on first request and
 * connecting its signals to optional hooks. Each hook is checked before it is called. The options
 * window is kept for later requests. The screen settings window is released when it reports being
 * unloaded, so the next request builds a new one.
 */
#include "shell/Preferences.h"

#include "frame/BusyPointer.h"
#include "shell/frmLoad.h"
#include "shell/frmOptions.h"

namespace lanthorn {

Preferences::Preferences(Program& program, UiServices& ui, Hooks hooks)
    : m_program(program)
    , m_ui(ui)
    , m_hooks(std::move(hooks))
{
}

Preferences::~Preferences() = default;

void Preferences::ShowFeatureSwitches()
{
    if (!m_options) {
        m_options = std::make_unique<frmOptions>(m_program, m_ui);
        if (m_hooks.tileBackground)
            m_hooks.tileBackground(m_options.get());
        connect(m_options.get(), &frmOptions::listsToMatch, this, [this] {
            if (m_hooks.matchFeatureLists)
                m_hooks.matchFeatureLists();
        });
        connect(m_options.get(), &frmOptions::closed, this, [this] {
            if (m_hooks.focusInput)
                m_hooks.focusInput();
        });
    }
    m_options->ShowSwitches();
}

void Preferences::ShowScreenSettings()
{
    // The busy pointer covers both creating and showing the window, and it is restored after
    // ShowSettings returns.
    BusyPointer::show();
    if (!m_screenSettings) {
        m_screenSettings = std::make_unique<frmLoad>(m_program, m_ui);
        if (m_hooks.tileBackground)
            m_hooks.tileBackground(m_screenSettings.get());
        connect(m_screenSettings.get(), &frmLoad::saved, this, [this] {
            if (m_hooks.screenSettingsSaved)
                m_hooks.screenSettingsSaved();
        });
        connect(m_screenSettings.get(), &frmLoad::unloaded, this, [this] {
            // Unloaded: the next time the window is wanted it is loaded afresh from the settings.
            m_screenSettings.release()->deleteLater();
            if (m_hooks.focusInput)
                m_hooks.focusInput();
        });
    }
    m_screenSettings->ShowSettings();
    BusyPointer::restore();
}

} // namespace lanthorn
