/*
 * Tests that SaveFeatureSwitches writes the seven switches under [Settings] in a fixed order and
 * that LoadFeatureSwitches reads them back into program.state.Features.
 */
#include "core/StartupSettings.h"

#include "FileBytes.h"
#include "ProgramTest.h"
#include "QtPrinters.h"

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

using StartupSettingsTest = ProgramTest;

TEST_F(StartupSettingsTest, FeatureSwitchesAreSavedInTheCataloguesOrder)
{
    FeatureSwitches& features = program.state.Features;
    // The braced values follow the struct's field order, which differs from the file's key order,
    // so the expected text pins down where each field is written.
    features = { 1, 0, 1, 0, 1, 0, 1 };
    SaveFeatureSwitches(program);

    // With the store starting empty, the file holds only this section, with LF line ends.
    EXPECT_EQ(ReadFileBytes(program.settings.pathOf(kSettingsFile)),
        "[Settings]\nSplitLogs=1\nLoadWHO=1\nLoadGags=1\nLoadTrigs=0\nNumberMap=1\nLoadOmits=0\nActSep=0\n");

    program.state.Features = {};
    LoadFeatureSwitches(program);
    EXPECT_EQ(program.state.Features.GagsEnabled, 1);
    EXPECT_EQ(program.state.Features.TriggersEnabled, 0);
    EXPECT_EQ(program.state.Features.NumberPadMap, 1);
    EXPECT_EQ(program.state.Features.WhoWindowEnabled, 1);
    EXPECT_EQ(program.state.Features.SplitLogs, 1);
}

} // namespace
