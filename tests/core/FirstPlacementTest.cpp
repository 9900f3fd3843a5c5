/*
 * Tests FirstFrameGeometry, which places the main window on first start, and
 * WindowPlacementStored, which tells whether the settings already hold a placement. The frame is
 * three quarters of the available width and height, capped at 1280 by 960, and centred within the
 * available rectangle, offset included. The stored-placement test sets the four Setup keys one at
 * a time.
 */
#include "core/FirstPlacement.h"

#include "ProgramTest.h"

#include <gtest/gtest.h>

using namespace lanthorn;
using lanthorn::testing::ProgramTest;

namespace {

TEST(FirstPlacement, ThreeQuartersOfTheScreenAtMost1280By960Centred)
{
    // Example, a panel along the top at 0,32 1920x1048: width 1440 is capped to 1280, height is
    // 786, left is (1920-1280)/2 = 320, and top is 32+(1048-786)/2 = 163. For 1400x900, top is
    // (900-675)/2 = 112.5, taken down to 112.
    const struct {
        QRect available;
        QRect frame;
    } cases[] = {
        { QRect(0, 0, 1400, 900), QRect(175, 112, 1050, 675) }, { QRect(0, 0, 800, 600), QRect(100, 75, 600, 450) },
        { QRect(0, 0, 3840, 2160), QRect(1280, 600, 1280, 960) },
        { QRect(0, 32, 1920, 1048), QRect(320, 163, 1280, 786) }, // a panel along the top
        { QRect(1920, 0, 1280, 1024), QRect(2080, 128, 960, 768) }, // the second of two screens
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4")
                         .arg(c.available.x())
                         .arg(c.available.y())
                         .arg(c.available.width())
                         .arg(c.available.height())
                         .toStdString());
        const QRect frame = FirstFrameGeometry(c.available);
        EXPECT_EQ(frame.topLeft(), c.frame.topLeft());
        EXPECT_EQ(frame.size(), c.frame.size());
    }
}

class WindowPlacementStoredTest : public ProgramTest { };

TEST_F(WindowPlacementStoredTest, AnyOfTheFourKeysCountsAnEmptyValueDoesNot)
{
    EXPECT_FALSE(WindowPlacementStored(program));
    program.WriteIniString("Setup", "OutBound", "1100");
    EXPECT_FALSE(WindowPlacementStored(program)) << "the input window's height is no frame placement";
    for (const char* key : { "WindowLeft", "WindowTop", "WindowWidth", "WindowHeight" }) {
        SCOPED_TRACE(key);
        program.WriteIniString("Setup", key, "");
        EXPECT_FALSE(WindowPlacementStored(program));
        program.WriteIniString("Setup", key, "0");
        EXPECT_TRUE(WindowPlacementStored(program));
        // A null value removes the key again, so each key is tested alone and the next one starts
        // with nothing stored.
        program.WriteIniString("Setup", key, std::nullopt);
    }
}

} // namespace
