#pragma once

#include <QDialog>

namespace lanthorn {

class UiServices;

/// A tool window that stays above the frame and the world windows while it is open (the list
/// editors and option windows): it takes the topmost band when shown and again whenever it
/// becomes active, since another topmost window may have pushed it down, and leaves it when
/// hidden.
class TopmostDialog : public QDialog {
    Q_OBJECT
public:
    TopmostDialog(UiServices& ui, QWidget* parent);

protected:
    /// Shows the window in the topmost band, activates it and gives `focus` the keys.
    void showOnTop(QWidget* focus);
    /// Leaves the topmost band; call before hiding.
    void leaveTop();
    /// The window became active again; what it shows may have changed meanwhile.
    virtual void activated() { }

    void changeEvent(QEvent* event) override;

private:
    UiServices& m_ui;
};

} // namespace lanthorn
