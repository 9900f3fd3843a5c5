/*
 * Splits the resolver's addresses into the first address's family and the other family, skipping
 * null and repeated ones, then alternates the two lists: for example v6a, v6b, v4a becomes v6a,
 * v4a, v6b.
 */
#include "platform/AddressOrder.h"

#include <algorithm>

namespace lanthorn {

QList<QHostAddress> InterleavedAddresses(const QList<QHostAddress>& addresses)
{
    QList<QHostAddress> first;
    QList<QHostAddress> other;
    for (const QHostAddress& address : addresses) {
        if (address.isNull() || first.contains(address) || other.contains(address))
            continue;
        (first.isEmpty() || address.protocol() == first.front().protocol() ? first : other).append(address);
    }
    QList<QHostAddress> order;
    order.reserve(first.size() + other.size());
    for (qsizetype i = 0; i < std::max(first.size(), other.size()); ++i) {
        if (i < first.size())
            order.append(first[i]);
        if (i < other.size())
            order.append(other[i]);
    }
    return order;
}

} // namespace lanthorn
