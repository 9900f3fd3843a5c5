#pragma once

#include <QByteArray>

namespace lanthorn {

/// Who wants the text of the units that pass the gags on their way to a display (the speech
/// output). The chain asks `listening()` once per unit, so nobody listening costs it nothing.
class ShownTextListener {
public:
    virtual ~ShownTextListener() = default;

    virtual bool listening() const = 0;
    /// A unit of the world in `slot` passed the gags and is shown: its plain text (a MUSH line,
    /// or a MUD chunk with its own line ends).
    virtual void unitShown(int slot, const QByteArray& plain) = 0;
};

} // namespace lanthorn
