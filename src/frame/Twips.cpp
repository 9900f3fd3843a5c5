/*
 * Converts between twips and pixels at the logical vertical DPI of a widget's screen, or of the
 * primary screen when no widget is given.
 */
#include "frame/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace lanthorn {

namespace {
double logicalDpi(const QWidget* reference)
{
    const QScreen* screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // The DPI falls back to 96 when there is no screen or the screen reports a DPI that is not
    // positive, so neither conversion can divide by zero.
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

int TwipsToPixels(double twips, const QWidget* reference)
{
    // At 120 DPI, 1440 twips give 120 pixels. lround rounds halves away from zero, so 7.5 twips at
    // 96 DPI is 0.5 pixel and becomes 1.
    return static_cast<int>(std::lround(twips * logicalDpi(reference) / 1440.0));
}

double PixelsToTwips(int pixels, const QWidget* reference)
{
    return pixels * 1440.0 / logicalDpi(reference);
}

} // namespace lanthorn
