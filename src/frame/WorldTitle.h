#pragma once

#include "core/ProgramState.h"

#include <QString>

namespace lanthorn {

/// A world's name as its caption and its Worlds-menu entry show it: a secure (TLS) site's
/// carries a lock before it.
inline QString WorldTitle(const SiteRecord& site)
{
    return site.TLS ? QStringLiteral("\U0001F512 ") + site.Name : site.Name;
}

} // namespace lanthorn
