/*
 * Shows a TerminalDisplay to screen readers through Qt's accessibility interfaces. create()
 * answers only for displays, and interface_cast() hands out the text interface. Every text query
 * is answered from allText(), rebuilt from the display at each call. Selection, geometry and
 * attributes report nothing; only a cursor offset is kept.
 */
#include "platform/TerminalAccessible.h"

#include "platform/TerminalDisplay.h"

namespace lanthorn {

TerminalAccessible::TerminalAccessible(TerminalDisplay* display)
    : QAccessibleWidget(display, QAccessible::Terminal)
{
}

QAccessibleInterface* TerminalAccessible::create(const QString&, QObject* object)
{
    // Null for any other object, so Qt looks elsewhere for its interface.
    if (auto* display = qobject_cast<TerminalDisplay*>(object))
        return new TerminalAccessible(display);
    return nullptr;
}

const TerminalDisplay* TerminalAccessible::display() const
{
    return static_cast<const TerminalDisplay*>(widget());
}

void* TerminalAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TerminalAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TerminalAccessible::allText() const
{
    QString text = display()->ScrollbackText() + display()->ScreenText();
    // Example: "a\r\nb" becomes "a\nb", three characters, one per line end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void TerminalAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int TerminalAccessible::selectionCount() const
{
    return 0;
}

// The reader reads; selecting is done with the mouse or by copying, so these change nothing.
void TerminalAccessible::addSelection(int, int) { }
void TerminalAccessible::removeSelection(int) { }
void TerminalAccessible::setSelection(int, int, int) { }

int TerminalAccessible::cursorPosition() const
{
    const QString text = allText();
    // The text may have shrunk since the position was set, so it is clamped to the current length.
    if (m_cursor >= 0)
        return std::min(m_cursor, int(text.size()));
    // The start of the last row that holds text: where the newest line is.
    qsizetype end = text.size();
    // Example: "ab\ncd\n\n" skips the trailing newlines to end 5; the last '\n' before it is at 2,
    // so the cursor is 3.
    while (end > 0 && text[end - 1] == u'\n')
        --end;
    const qsizetype start = text.lastIndexOf(u'\n', end - 1);
    return int(start < 0 ? 0 : start + 1);
}

void TerminalAccessible::setCursorPosition(int position)
{
    m_cursor = position;
}

QString TerminalAccessible::text(int startOffset, int endOffset) const
{
    const QString text = allText();
    startOffset = std::clamp(startOffset, 0, int(text.size()));
    // A negative end means the end of the text. Example: size 10 gives (3,-1) as 3..10, and (8,5)
    // as empty.
    endOffset = endOffset < 0 ? int(text.size()) : std::clamp(endOffset, startOffset, int(text.size()));
    return text.mid(startOffset, endOffset - startOffset);
}

int TerminalAccessible::characterCount() const
{
    return int(allText().size());
}

QRect TerminalAccessible::characterRect(int) const
{
    // No character geometry is given: an empty rectangle, and -1 below for no character at a
    // point.
    return {};
}

int TerminalAccessible::offsetAtPoint(const QPoint&) const
{
    return -1;
}

void TerminalAccessible::scrollToSubstring(int, int) { }

QString TerminalAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace lanthorn
