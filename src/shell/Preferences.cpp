#include "shell/Preferences.h"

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

} // namespace lanthorn
