/*
 * Keeps one window per filter list editor and creates each only when it is first asked for,
 * through load. Each Show method loads its window and shows it, so later calls reuse the same
 * window and whatever state it holds. ApplyFeatureSwitches reads the gag and trigger switches from
 * the program state. A list whose switch is off is emptied and its editor destroyed; a list that
 * is on is read again, through its open editor when there is one, otherwise straight into memory.
 */
#include "editors/FilterEditors.h"

#include "core/Program.h"
#include "editors/FilterListLoaders.h"
#include "editors/frmGags.h"
#include "editors/frmHilite.h"
#include "editors/frmSpeech.h"
#include "editors/frmTrigs.h"

namespace lanthorn {

FilterEditors::FilterEditors(Program& program, UiServices& ui, Hooks hooks)
    : m_program(program)
    , m_ui(ui)
    , m_hooks(std::move(hooks))
{
}

FilterEditors::~FilterEditors() = default;

template <typename Window> Window& FilterEditors::load(std::unique_ptr<Window>& window)
{
    // The hooks are applied only on creation, so a reused window is not tiled or connected a
    // second time; either hook may be empty and is tested before it is called.
    if (!window) {
        window = std::make_unique<Window>(m_program, m_ui);
        if (m_hooks.tileBackground)
            m_hooks.tileBackground(window.get());
        // Every way the window hides (OK, Escape, close box) emits closed, so each one hands the
        // keyboard back to the input box.
        connect(window.get(), &Window::closed, this, [this] {
            if (m_hooks.focusInput)
                m_hooks.focusInput();
        });
    }
    return *window;
}

void FilterEditors::ShowGagEditor()
{
    load(m_gags).ShowEditor();
}

void FilterEditors::ShowTriggerEditor()
{
    load(m_trigs).ShowEditor();
}

void FilterEditors::ShowHiliteEditor()
{
    load(m_hilite).ShowEditor();
}

void FilterEditors::ShowSpeechFilterEditor()
{
    load(m_speech).ShowEditor();
}

void FilterEditors::ApplyFeatureSwitches()
{
    const FeatureSwitches& features = m_program.state.Features;
    // Only 0 counts as off; any other value turns the feature on.
    if (features.TriggersEnabled == 0) {
        m_trigs.reset();
        m_program.state.TriggerList.clear();
    } else if (m_trigs) {
        m_trigs->LoadTriggerList();
    } else {
        LoadTriggerList(m_program);
    }
    if (features.GagsEnabled == 0) {
        m_gags.reset();
        m_program.state.GagList.clear();
    } else if (m_gags) {
        m_gags->LoadGagList();
    } else {
        LoadGagList(m_program);
    }
}

} // namespace lanthorn
