/*
 * Implements the tool windows that keep to the topmost band through UiServices. showOnTop shows
 * the window, raises it, activates it, joins the band and then gives focus to the widget passed
 * in, which must not be null. leaveTop only leaves the band. Every later activation rejoins the
 * band before the activated() hook runs.
 */
#include "frame/TopmostDialog.h"

#include "platform/UiServices.h"

#include <QEvent>

namespace lanthorn {

TopmostDialog::TopmostDialog(UiServices& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
{
}

void TopmostDialog::showOnTop(QWidget* focus)
{
    show();
    raise();
    activateWindow();
    m_ui.setAlwaysOnTop(this, true);
    focus->setFocus();
}

void TopmostDialog::leaveTop()
{
    m_ui.setAlwaysOnTop(this, false);
}

void TopmostDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The check for isActiveWindow skips deactivations, which also send ActivationChange.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_ui.setAlwaysOnTop(this, true);
        activated();
    }
}

} // namespace lanthorn
