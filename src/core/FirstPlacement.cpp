/*
 * Tells whether the settings hold a main-frame placement and, for a first run, sizes and centres
 * the frame on the screen's available area.
 */
#include "core/FirstPlacement.h"

#include "core/Program.h"

#include <algorithm>

namespace lanthorn {

namespace {

constexpr int kLargestWidth = 1280;
constexpr int kLargestHeight = 960;

} // namespace

bool WindowPlacementStored(Program& program)
{
    for (const char* key : { "WindowLeft", "WindowTop", "WindowWidth", "WindowHeight" }) {
        if (!program.ReadIniString(QStringLiteral("Setup"), QString::fromLatin1(key), QString()).isEmpty())
            return true;
    }
    return false;
}

QRect FirstFrameGeometry(const QRect& available)
{
    // For example, a 1920 x 1080 area gives min(1440, 1280) x min(810, 960) = 1280 x 810.
    const QSize size(
        std::min(available.width() * 3 / 4, kLargestWidth), std::min(available.height() * 3 / 4, kLargestHeight));
    QRect geometry(QPoint(), size);
    geometry.moveCenter(available.center());
    return geometry;
}

} // namespace lanthorn
