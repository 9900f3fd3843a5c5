#pragma once

#include <QAccessibleWidget>

namespace lanthorn {

class TerminalDisplay;

/// What a screen reader sees of a world display: a read-only terminal whose text is the
/// scroll-back followed by the screen, one line per shown row, so the reader can go through it
/// line by line, word by word or character by character. The text is read when asked for, so
/// the display pays nothing while no screen reader looks.
class TerminalAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TerminalAccessible(TerminalDisplay* display);

    /// The factory Qt asks for the interface of every object; answers for world displays.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    using QAccessibleWidget::text;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    /// Scroll-back and screen, rows ended by "\n" (the reader's line ends).
    QString allText() const;
    const TerminalDisplay* display() const;

    int m_cursor = -1; // -1: at the start of the screen's last line
};

} // namespace lanthorn
