#pragma once

#include <QByteArray>
#include <QString>

namespace lanthorn {

/// The world a letter goes to.
class MailWorld {
public:
    virtual ~MailWorld() = default;

    virtual bool connected() = 0;
    /// The name of the world's site.
    virtual QString name() = 0;
    /// Sends one line followed by CR LF; raises LanthornError when it cannot be sent.
    virtual void sendLine(const QByteArray& line) = 0;
};

} // namespace lanthorn
