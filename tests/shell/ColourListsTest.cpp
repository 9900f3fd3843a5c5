// The colour lists of the set-up wizard, the Connect window and the screen settings: one table of
// names, one behaviour.
#include "EventLoop.h"
#include "ShellTest.h"
#include "core/Palette.h"
#include "frame/MDILanthorn.h"
#include "shell/Preferences.h"
#include "shell/frmAskFor.h"
#include "shell/frmLoad.h"
#include "worlds/frmAdd.h"

#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

using ColourListsTest = ShellTest;

// Collects the row texts from top to bottom, so two lists compare equal only when they hold the
// same names in the same order.
QStringList namesOf(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// Builds the expected names from the shared kColourNames table, in table order, so every window is
// checked against one source rather than a copy of the names.
QStringList tableNames()
{
    QStringList names;
    for (const ColourName& entry : kColourNames)
        names.append(QString::fromLatin1(entry.name));
    return names;
}

// Works on any window with lists named FC and BC and a sample label named lblColor. The ASSERT
// below leaves only this function on failure, so the calling test carries on with its next window.
void checkLists(QWidget* window)
{
    auto* fore = window->findChild<QListWidget*>("FC");
    auto* back = window->findChild<QListWidget*>("BC");
    auto* sample = window->findChild<QLabel*>("lblColor");
    ASSERT_TRUE(fore && back && sample);
    EXPECT_EQ(namesOf(fore), tableNames());
    EXPECT_EQ(namesOf(back), tableNames());
    EXPECT_EQ(tableNames().size(), 15);
    EXPECT_FALSE(tableNames().contains("Grey")) << "index 8 is not offered";

    // Tabbing into a list picks nothing by itself.
    const QString valueBefore = fore->property("tag").toString();
    fore->setEnabled(true);
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(fore, &tabbedIn);
    EXPECT_EQ(fore->currentRow(), -1);
    EXPECT_EQ(fore->property("tag").toString(), valueBefore);

    // Each pick gives a list, the entry to choose, the tag the list must then hold and the colour
    // the sample label must show. The fore list drives the text role and the back list the window
    // role.
    const struct {
        QListWidget* list;
        const char* name;
        const char* value;
        QPalette::ColorRole role;
        QColor colour;
    } picks[] = {
        { back, "Bright Yellow", "14", QPalette::Window, QColor(255, 255, 0) },
        { fore, "White", "7", QPalette::WindowText, QColor(192, 192, 192) },
        { fore, "Blue", "1", QPalette::WindowText, QColor(0, 0, 128) },
        { back, "Bright Cyan", "11", QPalette::Window, QColor(0, 255, 255) },
    };
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.name);
        // findItems(...).value(0) yields a null item when the name is absent, so a missing name
        // shows as failed tag and colour checks rather than a crash.
        pick.list->setCurrentItem(pick.list->findItems(pick.name, Qt::MatchExactly).value(0));
        EXPECT_EQ(pick.list->property("tag").toString(), pick.value);
        EXPECT_EQ(sample->palette().color(pick.role), pick.colour);
    }
}

TEST_F(ColourListsTest, EveryColourListOffersTheSameNamesAndPicksTheirPaletteColours)
{
    startShell();
    ASSERT_NE(shell->wizard(), nullptr);
    {
        SCOPED_TRACE("set-up wizard");
        checkLists(shell->wizard());
    }
    // Two clicks take the wizard through both of its steps, and the main frame comes only after
    // that, hence the wait. The wizard's last picks were Blue on the fore list and Bright Cyan on
    // the back list, which is why TFColor is 1 and TBColor is 11.
    shell->wizard()->Command2->click();
    shell->wizard()->Command2->click();
    ASSERT_TRUE(waitFor([&] { return shell->mainFrame() != nullptr; }));
    EXPECT_EQ(ini("Setup", "TBColor"), "11");
    EXPECT_EQ(ini("Setup", "TFColor"), "1");

    {
        SCOPED_TRACE("Connect window");
        frmAdd* connect = shell->ConnectWindow();
        connect->findChild<QPushButton*>("cmdNew")->click();
        checkLists(connect);
    }
    {
        SCOPED_TRACE("screen settings");
        // The menu action opens the screen settings window through the preferences object. Label2
        // reads "Changed" after the picks checkLists has just made there.
        shell->mainFrame()->mnuSetting->trigger();
        frmLoad* settings = shell->preferences().screenSettings();
        ASSERT_NE(settings, nullptr);
        checkLists(settings);
        EXPECT_EQ(settings->Label2->text(), "Changed");
    }
}

} // namespace
