// The log omission window: its presets, the stored section, the warnings and the next logged
// line.
#include "FileBytes.h"
#include "QtPrinters.h"
#include "WorldsTest.h"
#include "editors/EntryChecks.h"
#include "frame/MDILanthorn.h"
#include "incoming/FilterMatchers.h"
#include "input/CommandActions.h"
#include "input/FormIn.h"
#include "log/LogCommands.h"
#include "log/LogFiles.h"
#include "log/frmLogOpt.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

class LogOptionsTest : public WorldsTest {
protected:
    FakeWorldServer server;
    QTemporaryDir logs;

    void startConnected(const QList<QPair<QString, QString>>& settings = {})
    {
        // One world named Home on the fake server, started with any extra settings given.
        start({ { "Home", server.port(), " " } }, settings);
        ASSERT_TRUE(connectByName("home"));
        ASSERT_TRUE(server.waitForClients(1));
    }
    // Null until the log omission window has been made.
    frmLogOpt* window() { return shell->logging().logOptionsWindow(); }
    template <typename Control> Control* child(const char* name)
    {
        auto* control = window()->findChild<Control*>(QLatin1String(name));
        // A missing control is reported by its name.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* txtOmit() { return child<QLineEdit>("txtOmit"); }
    QListWidget* lstOmits() { return child<QListWidget>("lstOmits"); }
    QListWidget* lsPreSet() { return child<QListWidget>("lsPreSet"); }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    void choosePreset(const QString& text)
    {
        const QList<QListWidgetItem*> found = lsPreSet()->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // ClearAndSelect leaves the found preset as the current and only selected item.
        lsPreSet()->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
    }
    static QStringList rows(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    QStringList omits(int entries)
    {
        // ini gives <missing> for an absent key. The count comes from Lines, then Omit1 to
        // Omit<entries>, so entries past the count can be seen too.
        QStringList values { ini("Omits", "Lines") };
        for (int i = 1; i <= entries; ++i)
            values.append(ini("Omits", QStringLiteral("Omit%1").arg(i)));
        return values;
    }
};

TEST_F(LogOptionsTest, TheMenuOffersToSwitchOmissionsOnAndShowsTheElevenPresetsSorted)
{
    startConnected();
    shell->mainFrame()->mnuLog->trigger();
    // The first menu use asks about enabling omissions, with Yes as the default, and afterwards
    // the feature flag is 1.
    ASSERT_EQ(
        services.core.texts(), QStringList { "Log Omissions are currently disabled, do you want to enable them now?" });
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(program.state.Features.LogOmissionsEnabled, 1);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(services.isOnTop(window()));
    EXPECT_EQ(window()->windowTitle(), "Log Omissions");
    EXPECT_EQ(child<QLabel>("Label3")->text(),
        "Type in a matching expression to omit from logs or choose from the list to the right.");
    EXPECT_EQ(child<QLabel>("Label2")->text(), "&Enter New:");
    // The presets come sorted, and each one passes the same pattern check a typed omission goes
    // through.
    EXPECT_EQ(rows(lsPreSet()),
        (QStringList { "* has arrived.", "* has left.", "* pages: *", "* whispers *", "<*> *", "[[*]] *", "Huh? *",
            "MAIL: *", "Set.", "You paged *", "You whisper *" }));
    for (const QString& preset : rows(lsPreSet()))
        EXPECT_EQ(PatternRefusal(preset, kOmissionErrorMessage), std::nullopt) << preset.toStdString();

    services.core.messages.clear();
    shell->mainFrame()->mnuLog->trigger();
    EXPECT_TRUE(services.core.messages.isEmpty()) << "omissions are on now: no question";
}

TEST_F(LogOptionsTest, APresetIsCopiedDownAndStoredOnlyBySave)
{
    startConnected({ { "LoadOmits", "1" } });
    shell->mainFrame()->mnuLog->trigger();
    ASSERT_TRUE(waitFor([&] { return window()->isActiveWindow(); }));
    // With no preset chosen, copying down only warns.
    click("cmdDown");
    EXPECT_EQ(services.core.texts(), QStringList { "Please select an Omit from the list above to add." });

    choosePreset("* pages: *");
    click("cmdDown");
    EXPECT_EQ(txtOmit()->text(), "* pages: *");
    EXPECT_EQ(lstOmits()->count(), 0);
    EXPECT_EQ(ini("Omits", "Lines"), "<missing>") << "copying stores nothing";

    choosePreset("You paged *");
    // A double-click copies the preset just as cmdDown does.
    Q_EMIT lsPreSet()->itemDoubleClicked(lsPreSet()->currentItem());
    EXPECT_EQ(txtOmit()->text(), "You paged *");
    // Saving stores You paged * as Omit1, with Lines set to 1.
    click("cmdSave");

    // By the keyboard: Enter on a preset copies it, Enter in the box saves it.
    choosePreset("<*> *");
    lsPreSet()->setFocus();
    QTest::keyClick(lsPreSet(), Qt::Key_Return);
    EXPECT_EQ(txtOmit()->text(), "<*> *");
    // Return on a preset copied it and moved the focus to the box, but stored nothing: Lines is
    // still 1.
    EXPECT_EQ(ini("Omits", "Lines"), "1");
    ASSERT_TRUE(txtOmit()->hasFocus());
    // Return in the box saves <*> * as Omit2.
    QTest::keyClick(txtOmit(), Qt::Key_Return);

    choosePreset("* has arrived.");
    click("cmdDown");
    click("cmdSave");
    // Stored in the order saved, while the list shows them sorted.
    EXPECT_EQ(omits(3), (QStringList { "3", "You paged *", "<*> *", "* has arrived." }));
    EXPECT_EQ(rows(lstOmits()), (QStringList { "* has arrived.", "<*> *", "You paged *" }));

    lstOmits()->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    // Row 1 of the sorted list is <*> *; deleting it moves * has arrived. down to Omit2 and sets
    // Lines to 2, while Omit3 is left in place.
    click("cmdDelete");
    EXPECT_EQ(omits(3), (QStringList { "2", "You paged *", "* has arrived.", "* has arrived." }))
        << "Omit3 stays, ignored";
    // The only message was the warning from the first, empty copy.
    EXPECT_EQ(services.core.messages.size(), 1);
}

TEST_F(LogOptionsTest, WhatCannotBeStoredIsRefusedWithAWarning)
{
    startConnected({ { "LoadOmits", "1" } });
    shell->mainFrame()->mnuLog->trigger();
    // An empty box, a pattern that does not compile and one with a line break are each saved in
    // turn, then delete is clicked with nothing selected.
    for (const char* typed : { "", "[abc", "Huh?\n*" }) {
        txtOmit()->setText(typed);
        click("cmdSave");
    }
    click("cmdDelete");
    EXPECT_EQ(services.core.texts(),
        (QStringList { "No Omit Text Entered.", kOmissionErrorMessage + "93Invalid pattern string",
            *LineBreakRefusal("\n"), "Please select a Omit from the list to delete." }));
    // None of the refused entries was stored.
    EXPECT_EQ(ini("Omits", "Lines"), "<missing>");
}

TEST_F(LogOptionsTest, TheNextLoggedLineMatchingANewOmissionIsLeftOutButShown)
{
    startConnected({ { "LoadOmits", "1" } });
    const QString log = logs.filePath("home.log");
    // Two answers, Yes then No, are queued for the prompts that follow, and the log path for the
    // file prompt.
    services.core.answer({ MessageAnswer::Yes, MessageAnswer::No });
    services.fileAnswers.push_back(log);
    shell->actions().ToggleLogging();
    ASSERT_TRUE(program.state.WorldStates[0].Logging);

    shell->mainFrame()->mnuLog->trigger();
    choosePreset("* has arrived.");
    click("cmdDown");
    click("cmdSave");
    click("cmdOK");
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(services.isOnTop(window()));
    // Closing with OK hands the focus back to the input box.
    EXPECT_TRUE(waitFor([&] { return shell->inputWindow()->txtOutBound->hasFocus(); }));

    server.sendLine("Bob has arrived.");
    server.sendLine("Bob says, \"Hi.\"");
    ASSERT_TRUE(waitForScreen(0, "Bob says"));
    EXPECT_TRUE(screen(0).contains("Bob has arrived.")) << "still shown";
    // The log holds only the header and the says line, with a CRLF ending; the omitted line never
    // reached it.
    EXPECT_EQ(ReadFileBytes(log), LogHeader(QDate::currentDate()) + "Bob says, \"Hi.\"\r\n");
}

} // namespace
