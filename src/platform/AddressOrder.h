#pragma once

#include <QHostAddress>
#include <QList>

namespace lanthorn {

/// The order in which a host's addresses are tried: the families take turns, beginning with
/// the family of the first address the resolver gave (which already put the preferred one
/// first), each family keeping its own order; an address given twice is tried once. A host
/// whose IPv6 address is unreachable is so reached over IPv4 with the second try, not after
/// every IPv6 address has failed.
QList<QHostAddress> InterleavedAddresses(const QList<QHostAddress>& addresses);

} // namespace lanthorn
