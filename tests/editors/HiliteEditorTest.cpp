// The hilite editor through its window: the stored section, the colour choice and the next line.
#include "EditorsTestKit.h"
#include "editors/EntryChecks.h"
#include "editors/FilterEditors.h"
#include "editors/frmHilite.h"
#include "frame/MDILanthorn.h"
#include "platform/TerminalModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// The three stored keys of each hilite: its text, its colour number and whether the whole line is
// coloured.
const QStringList kKeys { "Hili", "CHili", "THili" };

class HiliteEditorTest : public EditorsTest {
protected:
    frmHilite* window() { return shell->editors().hiliteEditor(); }
    void open()
    {
        shell->mainFrame()->mnuHilites->trigger();
        ASSERT_NE(window(), nullptr);
    }
    void save(const QString& text) { typeAndClick(window(), "Text1", text, "cmdSave"); }
    QCheckBox* wholeLine() { return child<QCheckBox>(window(), "chLine"); }

    /// The foreground colour of a character of the shown row that starts with the given text.
    Rgb colourAt(const QString& start, int column)
    {
        // Rows are scanned from firstRow up to but not including lastRow, and the first row
        // starting with the text is used. If no row matches, a failure is added and a default
        // colour is returned.
        const TerminalModel& model = world(0)->Term->model();
        for (qint64 row = model.firstRow(); row < model.lastRow(); ++row) {
            if (model.line(row).text().startsWith(start))
                return model.line(row).styleAt(column).colours().fore;
        }
        ADD_FAILURE() << "no row starts with " << start.toStdString();
        return {};
    }
};

TEST_F(HiliteEditorTest, SaveStoresTheChosenColourAndResetsTheTextButNotTheColour)
{
    startConnected();
    open();
    EXPECT_TRUE(services.core.messages.isEmpty()) << "hilites have no switch";
    EXPECT_EQ(window()->windowTitle(), "Hilites");
    EXPECT_TRUE(services.isOnTop(window()));
    const struct {
        const char* name;
        const char* caption;
    } options[] = { { "optRed", "&Red" }, { "optGreen", "&Green" }, { "optYellow", "&Yellow" }, { "optBlue", "&Blue" },
        { "optMagenta", "&Magenta" }, { "optCyan", "Cya&n" }, { "optWhite", "&White" }, { "optBlack", "Blac&k" } };
    // Eight colour options, none checked at first, and the colour label is hidden.
    for (const auto& option : options) {
        QRadioButton* button = child<QRadioButton>(window(), option.name);
        EXPECT_EQ(button->text(), option.caption);
        EXPECT_FALSE(button->isChecked()) << "none is chosen at first";
    }
    EXPECT_FALSE(child<QLabel>(window(), "lblColor")->isVisible());

    save("Alice");
    EXPECT_EQ(box(window(), "Text1")->text(), "") << "the box is emptied";
    child<QRadioButton>(window(), "optBlack")->click();
    // Black chosen and whole line ticked: Bob is stored as 9 and True. The save then unticks the
    // box but keeps black chosen.
    wholeLine()->setChecked(true);
    save("Bob");
    EXPECT_FALSE(wholeLine()->isChecked()) << "and the whole-line box unticked";
    save("Carol");
    // Worked through: Alice, saved with no colour chosen, stores 1 and False. Bob stores 9 and
    // True. Carol stores 9 and False, because the colour stayed and the tick was cleared.
    EXPECT_EQ(section("Hili", kKeys, 3),
        (QStringList { "3", "Alice", "1", "False", "Bob", "9", "True", "Carol", "9", "False" }))
        << "red without a choice; the chosen colour stays";
    // Unlike the gag list, hilites are shown in stored order, not sorted.
    EXPECT_EQ(rows(list(window(), "lstHil")), (QStringList { "Alice", "Bob", "Carol" })) << "stored order";

    selectRow(list(window(), "lstHil"), 0);
    button(window(), "cmdDel")->click();
    EXPECT_EQ(section("Hili", kKeys, 3),
        (QStringList { "2", "Bob", "9", "True", "Carol", "9", "False", "Carol", "9", "False" }));
    ASSERT_EQ(program.state.HiliteList.size(), 2);
    EXPECT_EQ(program.state.HiliteList[0].Text, "Bob");
    EXPECT_TRUE(program.state.HiliteList[0].WholeLine);
}

TEST_F(HiliteEditorTest, WarningsAndTheRowOfTwinsThatIsDeleted)
{
    startConnected();
    open();
    const QString lineBreak = *LineBreakRefusal("\n");
    // Three warnings in turn: empty text, a line break, and delete with no row selected.
    save("");
    box(window(), "Text1")->setText("Alice\nBob");
    button(window(), "cmdSave")->click();
    button(window(), "cmdDel")->click();
    EXPECT_EQ(services.core.texts(),
        (QStringList { "No Hilite Text Entered.", lineBreak, "Please hilite a gag from the list to delete." }));
    EXPECT_EQ(box(window(), "Text1")->text(), "Alice\nBob") << "a refused text stays in the box";

    // Two entries read Alice, the first red and the second green. Selecting row 1 deletes the
    // green one, leaving the red entry alone under key 1.
    save("Alice");
    child<QRadioButton>(window(), "optGreen")->click();
    save("Alice");
    selectRow(list(window(), "lstHil"), 1);
    button(window(), "cmdDel")->click();
    EXPECT_EQ(section("Hili", kKeys, 1), (QStringList { "1", "Alice", "1", "False" })) << "the selected twin goes";
}

TEST_F(HiliteEditorTest, TheNextLineShowsTheNameInItsColour)
{
    startConnected();
    open();
    save("Alice");
    server.sendLine("Bob says, \"Hi Alice!\"");
    ASSERT_TRUE(waitForScreen(0, "Hi Alice!"));
    // In `Bob says, "Hi Alice!"`, the A of Alice is column 14. The stored colour 1 shows as
    // palette entry 12. Column 0 keeps entry 7, the TFColor that startConnected gave the world.
    EXPECT_EQ(colourAt("Bob says", 14), kPalette[12]) << "Alice in bright red";
    EXPECT_EQ(colourAt("Bob says", 0), kPalette[7]) << "the rest in the world's colour";

    child<QRadioButton>(window(), "optCyan")->click();
    wholeLine()->setChecked(true);
    // Cyan with the whole line ticked colours from column 0 on, as palette entry 11.
    save("pages:");
    server.sendLine("Bob pages: hello");
    ASSERT_TRUE(waitForScreen(0, "Bob pages: hello"));
    EXPECT_EQ(colourAt("Bob pages", 0), kPalette[11]) << "the whole line in bright cyan";

    // Escape closes the window and it is no longer on top.
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(services.isOnTop(window()));
}

} // namespace
