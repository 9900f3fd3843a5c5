#include "incoming/Triggers.h"

#include "core/GetWord.h"
#include "core/Program.h"
#include "incoming/FilterMatchers.h"
#include "incoming/IncomingWorldWindow.h"
#include "incoming/TriggerLoopGuard.h"

namespace lanthorn {

QByteArray TriggerReaction(const TriggerEntry& trigger, const QByteArray& text)
{
    if (trigger.StackWord == 0)
        return trigger.Reaction;
    QByteArray word = GetWord(text, trigger.StackWord);
    word.removeIf([](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    QByteArray reaction = trigger.Reaction;
    // Only the placeholders of the stored reaction are replaced, not a "|" the word brings.
    return reaction.replace('|', word);
}

void RunTriggers(Program& program, FilterMatchers& filters, TriggerLoopGuard& guard, const QByteArray& text,
    IncomingWorldWindow& window)
{
    // The lines of a world that has closed the connection may still be arriving; there is no
    // one to answer, and a failure box for each of them would only pile up.
    if (!window.connected())
        return;
    const std::optional<TriggerEntry> trigger = filters.FindTrigger(text);
    if (!trigger || !guard.mayReact(window.slot()))
        return;
    try {
        window.send(TriggerReaction(*trigger, text) + "\r\n");
    } catch (const LanthornError& error) {
        program.ShowMessage(
            kTriggerErrorMessage + QString::number(error.number()) + error.description(), MessageKind::Warning);
    }
}

} // namespace lanthorn
