/*
 * Works out how long to wait between reconnect tries and whether text sent to a world holds a QUIT
 * line of its own.
 */
#include "worlds/ReconnectRules.h"

#include <array>

namespace lanthorn {

qint64 ReconnectRules::delayMs(int failedTries)
{
    static constexpr std::array<qint64, 4> kFirstDelays { 5000, 10000, 20000, 40000 };
    constexpr qint64 kLaterDelay = 60000;
    if (failedTries < 0)
        return kFirstDelays.front();
    // A negative count waits as the first try does. Two failed tries give 20000 ms, and four or
    // more give the one-minute wait.
    return failedTries < int(kFirstDelays.size()) ? kFirstDelays[std::size_t(failedTries)] : kLaterDelay;
}

bool ReconnectRules::holdsQuit(QByteArrayView text)
{
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        // A last line with no newline is still checked, and trimming drops the blanks and any
        // carriage return around the command.
        const QByteArrayView line = (end < 0 ? text : text.first(end)).trimmed();
        if (line.compare("quit", Qt::CaseInsensitive) == 0)
            return true;
        if (end < 0)
            break;
        text = text.sliced(end + 1);
    }
    return false;
}

} // namespace lanthorn
