#pragma once

#include "core/ProgramState.h"

#include <QByteArray>

namespace lanthorn {

class FilterMatchers;
class IncomingWorldWindow;
class Program;
class TriggerLoopGuard;

/// The text a trigger sends for a received text (without the line end): its reaction with
/// every "|" replaced by the stack word, when it has one. The word loses its control
/// characters (CR and LF among them), so a world can never make the client send an extra line.
QByteArray TriggerReaction(const TriggerEntry& trigger, const QByteArray& text);

/// Sends the reaction of the first trigger the text matches, plus CR LF, to the window's
/// world, unless the loop guard holds that world's triggers back. A failed send is reported
/// with the trigger error message. While the world is not connected nothing is matched, sent
/// or shown.
void RunTriggers(Program& program, FilterMatchers& filters, TriggerLoopGuard& guard, const QByteArray& text,
    IncomingWorldWindow& window);

} // namespace lanthorn
