#pragma once

#include <QString>

namespace lanthorn {

/// A letter as the player writes it: recipients, copies, blind copies, subject and body. The
/// body holds "%r" where the letter breaks its lines.
struct Letter {
    QString To;
    QString CC;
    QString BCC;
    QString Subject;
    QString Body;

    bool isEmpty() const
    {
        return To.isEmpty() && CC.isEmpty() && BCC.isEmpty() && Subject.isEmpty() && Body.isEmpty();
    }
    bool operator==(const Letter&) const = default;
};

} // namespace lanthorn
