/*
 * Tests the connect window (frmAdd) through its child widgets, found by object name. Each test
 * writes site sections into the settings with setIni or storeSites, then calls load(), which
 * builds a fresh window that reads them, so storing must come first. The Save button's text colour
 * is the unsaved mark: red after an edit that marks the site, black after a load, save, cancel or
 * connect. Message boxes are recorded in services.core and answered from a script queued before
 * the click, and the settings file's raw bytes are compared to show that a refused action wrote
 * nothing.
 */
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "UiProgramTest.h"
#include "core/Program.h"
#include "frame/PickPaletteColour.h"
#include "frame/Twips.h"
#include "worlds/frmAdd.h"
#include "worlds/frmSites.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace lanthorn;
using lanthorn::testing::FileSizeLimit;
using lanthorn::testing::ReadFileBytes;
using lanthorn::testing::UiProgramTest;

namespace {

// The two colours saveColour() is compared against: red means the editor holds unsaved changes,
// black means it matches what is stored.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// Only the name must be given: the defaults make a brace list such as { "Zeta" } a complete site.
// Type "1" shows as the MUD option and the default "0" as MUSH, as ShowingASiteFillsEveryControl
// checks.
struct StoredSite {
    QString name;
    QString host = "host.example.org";
    QString port = "4201";
    QString type = "0";
};

// A program fixture plus one connect window. Tests may call load() more than once, and each call
// replaces the window.
class ConnectWindowTest : public UiProgramTest {
protected:
    // The site list's directory, so a sites.ini written here is the one the site list reads, and
    // it is removed with the fixture.
    QTemporaryDir programDir;
    // Replaced by each load(); make_unique builds the new window before the old one is destroyed
    // by the assignment.
    std::unique_ptr<frmAdd> window;

    /// Stores sites in the given storage order with complete sections.
    void storeSites(const QList<StoredSite>& sites)
    {
        // Sites/Total and Site<i> follow the list's storage order, which is the order the window's
        // connect signal reports as site numbers.
        setIni("Sites", "Total", QString::number(sites.size()));
        for (int i = 0; i < sites.size(); ++i) {
            const StoredSite& site = sites[i];
            // Two entries with the same name write the same section twice, so its keys hold the
            // later entry's values (the "Twin" case relies on this).
            setIni("Sites", "Site" + QString::number(i), site.name);
            setIni(site.name, "Host", site.host);
            setIni(site.name, "Port", site.port);
            // Every stored site gets the same one-word password, so saving an unchanged site
            // passes the password check.
            setIni(site.name, "UserId", "Alice");
            setIni(site.name, "Password", "alicepw");
            setIni(site.name, "Type", site.type);
        }
    }

    frmAdd& load()
    {
        // The window reads the stored sites while it is built, so any setIni meant for it must
        // come before this call.
        window = std::make_unique<frmAdd>(program, services);
        // Set after construction: the site list reads sites.ini only when it is opened through
        // cmdList.
        window->siteList()->setDirectory(programDir.path());
        return *window;
    }

    // Records a failure naming the object when no child has that name, but still hands null to the
    // caller.
    template <typename T> T* child(const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    // QAbstractButton::click emits clicked and toggles a check box or radio button just as a mouse
    // click would, so the window's handlers run.
    void click(const char* name) { child<QAbstractButton>(name)->click(); }

    // The ButtonText role of cmdSave's palette is the unsaved mark.
    QColor saveColour() { return child<QPushButton>("cmdSave")->palette().color(QPalette::ButtonText); }
    // Entries in display order, which is sorted, unlike program.state.Sites.
    QStringList listEntries()
    {
        QStringList out;
        auto* list = child<QListWidget>("cmbWorlds");
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }
    QString selectedEntry()
    {
        const QListWidgetItem* item = child<QListWidget>("cmbWorlds")->currentItem();
        // An empty string when no entry is current.
        return item ? item->text() : QString();
    }
    void selectEntry(const QString& name)
    {
        auto* list = child<QListWidget>("cmbWorlds");
        // When no entry matches, value(0) is null and the current item is cleared.
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    }
    // Raw bytes, so a comparison catches any rewrite, even one that stores the same values.
    QByteArray settingsBytes() { return ReadFileBytes(program.settings.pathOf(kSettingsFile)); }
    QSize twipsSize(double width, double height)
    {
        // Both lengths pass through TwipsToPixels with the window, so the expected size is in the
        // same pixels the window reports.
        return { TwipsToPixels(width, window.get()), TwipsToPixels(height, window.get()) };
    }
    /// Fills the editor with a site that passes every check.
    void fillValidSite(const QString& name)
    {
        box("txtName")->setText(name);
        box("txtHost")->setText("new.example.org");
        box("txtPort")->setText("4000");
        box("txtPass")->setText("secret");
    }
};

TEST_F(ConnectWindowTest, LoadingListsTheSitesSortedAndShowsTheFirst)
{
    // Stored as Zeta, alpha, Mid. The list shows alpha, Mid, Zeta, an order that ignores letter
    // case: a plain byte order would put alpha last.
    storeSites({ { "Zeta" }, { "alpha", "alpha.example.org", "23" }, { "Mid" } });
    load();
    EXPECT_EQ(window->windowTitle(), "Connect Window");
    EXPECT_FALSE(window->isVisible()) << "the window loads hidden";
    EXPECT_EQ(listEntries(), QStringList({ "alpha", "Mid", "Zeta" }));
    EXPECT_EQ(selectedEntry(), "alpha");
    EXPECT_EQ(box("txtName")->text(), "alpha");
    EXPECT_EQ(box("txtHost")->text(), "alpha.example.org");
    EXPECT_EQ(box("txtPort")->text(), "23");
    EXPECT_EQ(saveColour(), kBlack);
    // The compact size is 3650 by 5420 twips; the editor is hidden until New or an edit expands
    // the window.
    EXPECT_EQ(window->size(), twipsSize(3650, 5420));
    EXPECT_FALSE(window->isExpanded());
    EXPECT_EQ(program.state.Sites.size(), 3);
    // program.state.Sites keeps storage order, so index 0 is Zeta though the list shows alpha
    // first.
    EXPECT_EQ(program.state.Sites[0].Name, "Zeta") << "Sites keeps the stored order";
    EXPECT_TRUE(services.core.messages.isEmpty());
}

TEST_F(ConnectWindowTest, ShowingASiteFillsEveryControl)
{
    // Mush gets every display key below; Mud is type 1 and only has WrapAt, to show that a MUD
    // hides stored wrap values.
    storeSites({ { "Mush" }, { "Mud", "mud.example.org", "4000", "1" } });
    setIni("Mush", "WordWrap", "True");
    setIni("Mush", "WrapAt", "72");
    setIni("Mush", "Indent", "4");
    setIni("Mush", "Font", "Fixedsys");
    setIni("Mush", "FontSize", "14");
    setIni("Mush", "FontBold", "True");
    setIni("Mush", "FontItalic", "False");
    // Palette index 14 is shown in the preview as RGB 255, 255, 0 and index 1 as 0, 0, 128, which
    // the checks further down assert.
    setIni("Mush", "TFColor", "14");
    setIni("Mush", "TBColor", "1");
    setIni("Mush", "BoldANSI", "0");
    setIni("Mush", "Encoding", "CP437");
    setIni("Mush", "Compress", "False");
    setIni("Mush", "Reconnect", "True");
    setIni("Mud", "WrapAt", "60");
    load();

    selectEntry("Mush");
    EXPECT_TRUE(child<QRadioButton>("OpMUSH")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chWW")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>("chWW")->isChecked());
    EXPECT_EQ(box("txtWW")->text(), "72");
    EXPECT_EQ(box("txtInd")->text(), "4");
    EXPECT_EQ(box("txtUserId")->text(), "Alice");
    EXPECT_EQ(box("txtPass")->text(), "alicepw");
    // The password box masks its text while the text itself stays readable by the test.
    EXPECT_EQ(box("txtPass")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(child<QCheckBox>("chBold")->isChecked());
    EXPECT_EQ(child<QComboBox>("cmbEncoding")->currentText(), "CP437");
    EXPECT_FALSE(child<QCheckBox>("chCompress")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chReconnect")->isChecked());
    const QLabel* preview = child<QLabel>("lblColor");
    EXPECT_EQ(preview->text(), "Sample Screen");
    EXPECT_EQ(preview->font().family(), "Fixedsys");
    EXPECT_EQ(preview->font().pointSize(), 14);
    EXPECT_TRUE(preview->font().bold());
    EXPECT_FALSE(preview->font().italic());
    EXPECT_EQ(preview->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(preview->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(child<QListWidget>("FC")->property("tag").toString(), "14");
    EXPECT_EQ(child<QListWidget>("BC")->property("tag").toString(), "1");
    // The tag property holds the palette index as text; loading sets the tag and preview without
    // choosing a row in the colour list.
    EXPECT_EQ(child<QListWidget>("FC")->currentRow(), -1) << "no colour name is highlighted";
    EXPECT_EQ(saveColour(), kBlack);

    selectEntry("Mud");
    EXPECT_TRUE(child<QRadioButton>("OpMUD")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chWW")->isEnabled());
    EXPECT_EQ(box("txtWW")->text(), "") << "a MUD shows no wrap values, even stored ones";
    EXPECT_EQ(box("txtInd")->text(), "");
    // Mud stores no Encoding, Compress or Reconnect, so these are the defaults: the UTF-8 entry,
    // compression on, reconnect off.
    EXPECT_EQ(child<QComboBox>("cmbEncoding")->currentText(), "UTF-8 (Latin-1 fallback)");
    EXPECT_TRUE(child<QCheckBox>("chCompress")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chReconnect")->isChecked());
    EXPECT_EQ(saveColour(), kBlack);
}

TEST_F(ConnectWindowTest, NewOpensTheEditorWithTheDefaults)
{
    storeSites({ { "Mush" } });
    // New takes the preview font from DefaultFont, the preview colours from SendText and
    // SendColor, and the colour tags from TFColor and TBColor.
    program.state.DefaultFont = { "Fixedsys", 9.75, true, true };
    // 0x0000FF shows as QColor(255, 0, 0) and 0xFFFFFF as white, so in these numbers red sits in
    // the lowest byte.
    program.state.Screen.SendText = 0x0000FF; // red, in the settings' colour numbering
    program.state.Screen.SendColor = 0xFFFFFF;
    program.state.Screen.TFColor = 7;
    program.state.Screen.TBColor = 1;
    load();
    // Checked before New so the test can see that New clears it.
    child<QCheckBox>("chSilent")->setChecked(true);
    click("cmdNew");

    EXPECT_TRUE(window->isExpanded());
    EXPECT_EQ(window->width(), twipsSize(7650, 6735).width());
    // The width is fixed in twips, while the height may grow past the twips value if the controls
    // need more room.
    EXPECT_GE(window->height(), twipsSize(7650, 6735).height()) << "taller only when its controls need it";
    // Every choice shows its whole caption, and the colour lists show several colours at once.
    const QWidget* editor = child<QWidget>("editor");
    // Only visible buttons and combo boxes are checked: each must be at least as wide as its size
    // hint and end inside the editor.
    for (const QWidget* control : editor->findChildren<QWidget*>()) {
        if (!qobject_cast<const QAbstractButton*>(control) && !qobject_cast<const QComboBox*>(control))
            continue;
        if (!control->isVisibleTo(window.get()))
            continue;
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
        EXPECT_LE(control->geometry().right(), editor->width()) << control->objectName().toStdString();
    }
    for (const char* name : { "FC", "BC" }) {
        const auto* list = child<QListWidget>(name);
        // Each colour list must be tall enough for at least six rows of its first item's height.
        EXPECT_GE(list->height(), 6 * list->sizeHintForRow(0)) << name;
    }
    EXPECT_FALSE(child<QCheckBox>("chSilent")->isChecked());
    EXPECT_TRUE(child<QWidget>("txtName")->isVisibleTo(window.get()));
    for (const char* name : { "txtName", "txtHost", "txtPort", "txtUserId", "txtPass" })
        EXPECT_EQ(box(name)->text(), "") << name;
    EXPECT_EQ(box("txtWW")->text(), "80");
    EXPECT_EQ(box("txtInd")->text(), "2");
    EXPECT_TRUE(child<QRadioButton>("OpMUSH")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chWW")->isChecked());
    EXPECT_EQ(child<QComboBox>("cmbEncoding")->currentText(), "UTF-8 (Latin-1 fallback)");
    EXPECT_TRUE(child<QCheckBox>("chCompress")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chReconnect")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chReconnect")->isVisibleTo(window.get()));
    const QLabel* preview = child<QLabel>("lblColor");
    EXPECT_EQ(preview->font().family(), "Fixedsys");
    EXPECT_DOUBLE_EQ(preview->font().pointSizeF(), 9.75);
    EXPECT_TRUE(preview->font().bold());
    EXPECT_TRUE(preview->font().italic());
    EXPECT_EQ(preview->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(preview->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(child<QListWidget>("FC")->property("tag").toString(), "7");
    EXPECT_EQ(child<QListWidget>("BC")->property("tag").toString(), "1");
    EXPECT_EQ(saveColour(), kBlack);
}

// Each case starts from New, which resets the mark to black, then makes one edit. The wrap and
// bold check boxes and a cancelled font chooser leave the mark black; every other edit, the
// compression and reconnect boxes included, turns it red.
TEST_F(ConnectWindowTest, EditsMarkTheSiteUnsavedButTheCheckBoxesDoNot)
{
    storeSites({ { "Mush" } });
    load();
    struct Case {
        const char* what;
        std::function<void()> edit;
        bool marks;
    } cases[] = {
        { "name", [&] { box("txtName")->setText("x"); }, true },
        { "host", [&] { box("txtHost")->setText("x"); }, true },
        { "port", [&] { box("txtPort")->setText("1"); }, true },
        { "user", [&] { box("txtUserId")->setText("x"); }, true },
        { "password", [&] { box("txtPass")->setText("x"); }, true },
        { "wrap column", [&] { box("txtWW")->setText("70"); }, true },
        { "indent", [&] { box("txtInd")->setText("3"); }, true },
        { "MUSH option", [&] { click("OpMUSH"); }, true },
        { "MUD option", [&] { click("OpMUD"); }, true },
        { "text colour", [&] { child<QListWidget>("FC")->setCurrentRow(3); }, true },
        { "background colour", [&] { child<QListWidget>("BC")->setCurrentRow(2); }, true },
        { "wrap check box", [&] { click("chWW"); }, false },
        { "bold check box", [&] { click("chBold"); }, false },
        { "encoding",
            [&] {
                auto* list = child<QComboBox>("cmbEncoding");
                // setCurrentIndex does not emit activated, which QComboBox sends only for user
                // choices, so the test emits it itself to run the window's handler.
                list->setCurrentIndex(2);
                Q_EMIT list->activated(2);
            },
            true },
        { "compression check box", [&] { click("chCompress"); }, true },
        { "reconnect check box", [&] { click("chReconnect"); }, true },
        { "custom font",
            [&] {
                // A queued font answer makes the chooser return that font; with none queued, as in
                // the next case, the chooser counts as cancelled.
                services.fontAnswers.push_back(QFont("Fixedsys", 12));
                click("cmdTextCol");
            },
            true },
        { "custom font cancelled", [&] { click("cmdTextCol"); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click("cmdNew");
        ASSERT_EQ(saveColour(), kBlack);
        c.edit();
        EXPECT_EQ(saveColour(), c.marks ? kRed : kBlack);
    }
}

TEST_F(ConnectWindowTest, TheWorldTypeSwitchesTheWrapControls)
{
    storeSites({ { "Mush" } });
    load();
    click("cmdNew");
    click("OpMUD");
    EXPECT_FALSE(child<QCheckBox>("chWW")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("chWW")->isChecked());
    EXPECT_EQ(box("txtWW")->text(), "");
    EXPECT_EQ(box("txtInd")->text(), "");
    click("OpMUSH");
    EXPECT_TRUE(child<QCheckBox>("chWW")->isEnabled());
}

// Picking Bright Yellow and Blue by name must set the tags to 14 and 1 and paint the preview, then
// the font chooser is tried cancelled and accepted.
TEST_F(ConnectWindowTest, ColourListsAndTheFontChooserSetThePreview)
{
    storeSites({ { "Mush" } });
    load();
    click("cmdNew");
    auto* fore = child<QListWidget>("FC");
    auto* back = child<QListWidget>("BC");
    fore->setCurrentItem(fore->findItems("Bright Yellow", Qt::MatchExactly).value(0));
    back->setCurrentItem(back->findItems("Blue", Qt::MatchExactly).value(0));
    const QLabel* preview = child<QLabel>("lblColor");
    EXPECT_EQ(fore->property("tag").toString(), "14");
    EXPECT_EQ(back->property("tag").toString(), "1");
    EXPECT_EQ(preview->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(preview->palette().color(QPalette::Window), QColor(0, 0, 128));

    const QFont before = preview->font();
    services.onTopRequests.clear();
    // No font answer is queued, so the chooser is cancelled and the font stays as it was.
    click("cmdTextCol"); // cancelled: nothing changes
    EXPECT_EQ(preview->font(), before);
    // The window drops its on-top state while the chooser is open and takes it back afterwards, in
    // that order, even when cancelled.
    EXPECT_EQ(services.onTopRequests, (QList<QPair<QString, bool>> { { "frmAdd", false }, { "frmAdd", true } }));

    QFont chosen("Fixedsys", 16);
    chosen.setBold(true);
    chosen.setItalic(true);
    services.fontAnswers.push_back(chosen);
    click("cmdTextCol");
    EXPECT_EQ(preview->font().family(), "Fixedsys");
    EXPECT_EQ(preview->font().pointSize(), 16);
    EXPECT_TRUE(preview->font().bold());
    EXPECT_TRUE(preview->font().italic());
    EXPECT_TRUE(services.isOnTop(window.get()));
}

// Each case fills just enough to pass the checks before the one it triggers, so exactly one
// warning appears. Port 0, 70000 and abc all fail the 1 to 65535 range, and "mush" collides with
// the stored Mush regardless of letter case.
TEST_F(ConnectWindowTest, SaveRefusesIncompleteOrUnsafeSitesWithoutWriting)
{
    storeSites({ { "Mush" } });
    load();
    struct Case {
        QString name, host, port, password;
        QString message;
    } cases[] = {
        { "", "", "", "", "Please name this site first." },
        { "New", "", "", "", "Saved records must have a Host Address. \nPlease Enter One." },
        { "New", "h", "", "", "Saved records must have a Port Address. \nPlease Enter One." },
        { "New", "h", "23", "two words", "The Password should only be one word." },
        { "Setup", "h", "23", "",
            "\"Setup\" is the name of one of Lanthorn's own settings sections and cannot be used for a site. "
            "Please choose another name." },
        { "[New]", "h", "23", "",
            "Site names cannot contain the characters [ ] or = or a line break. Please choose another name." },
        { "New ", "h", "23", "", "Site names cannot begin or end with a blank. Please remove the blanks." },
        { "New", "my host", "23", "", "A Hostname cannot contain blanks. Please correct the Hostname." },
        { "New", "h", "0", "", "The Port must be a whole number from 1 to 65535." },
        { "New", "h", "70000", "", "The Port must be a whole number from 1 to 65535." },
        { "New", "h", "abc", "", "The Port must be a whole number from 1 to 65535." },
        { "mush", "h", "23", "", "A site named Mush already exists. Site names must differ by more than letter case." },
    };
    // Read once: after all twelve refused saves the file must be byte for byte the same.
    const QByteArray before = settingsBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        click("cmdNew");
        box("txtName")->setText(c.name);
        box("txtHost")->setText(c.host);
        box("txtPort")->setText(c.port);
        box("txtPass")->setText(c.password);
        services.core.messages.clear();
        // Taken after the edits, so a refused save must leave the mark as the edits set it.
        const QColor mark = saveColour();
        click("cmdSave");
        ASSERT_EQ(services.core.messages.size(), 1);
        EXPECT_EQ(services.core.messages[0].text, c.message);
        EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(saveColour(), mark) << "a refused save changes nothing";
    }
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(ConnectWindowTest, AMissingPasswordShowsABlankThatSaveRefuses)
{
    storeSites({ { "Mush" } });
    // A null value removes the Password key from the Mush section.
    program.WriteIniString("Mush", "Password", std::nullopt);
    load();
    // A missing password is shown as one blank, and saving it gives the one-word warning.
    EXPECT_EQ(box("txtPass")->text(), " ");
    click("cmdSave");
    EXPECT_EQ(services.core.texts(), QStringList({ "The Password should only be one word." }));
}

// The new site is appended to storage as Site2 while the list shows it sorted between Alpha and
// Zeta. Compression starts on and reconnect off, so one click each stores Compress False and
// Reconnect True; a MUD stores Type 1 and no WrapAt.
TEST_F(ConnectWindowTest, SavingANewSiteAppendsItAndSelectsItInItsSortedPlace)
{
    storeSites({ { "Zeta" }, { "Alpha" } });
    load();
    click("cmdNew");
    fillValidSite("Mid");
    // Saved and redisplayed without the blanks at its ends.
    box("txtHost")->setText(" padded.example.org "); // blanks at the ends are dropped
    click("OpMUD");
    child<QCheckBox>("chBold")->setChecked(true);
    child<QComboBox>("cmbEncoding")->setCurrentText("Latin-1");
    click("chCompress");
    click("chReconnect");
    click("cmdSave");

    EXPECT_TRUE(services.core.messages.isEmpty());
    // "<missing>" is what ini() returns for an absent key, as the WrapAt check shows.
    EXPECT_EQ(ini("Sites", "Total"), "3");
    EXPECT_EQ(ini("Sites", "Site2"), "Mid");
    EXPECT_EQ(ini("Mid", "Host"), "padded.example.org");
    EXPECT_EQ(ini("Mid", "Port"), "4000");
    EXPECT_EQ(ini("Mid", "Type"), "1");
    EXPECT_EQ(ini("Mid", "BoldANSI"), "1");
    EXPECT_EQ(ini("Mid", "Encoding"), "Latin-1");
    EXPECT_EQ(ini("Mid", "Compress"), "False");
    EXPECT_EQ(ini("Mid", "Reconnect"), "True");
    EXPECT_EQ(ini("Mid", "WrapAt"), "<missing>");
    EXPECT_EQ(listEntries(), QStringList({ "Alpha", "Mid", "Zeta" }));
    EXPECT_EQ(selectedEntry(), "Mid");
    EXPECT_EQ(box("txtHost")->text(), "padded.example.org");
    EXPECT_TRUE(child<QRadioButton>("OpMUD")->isChecked());
    EXPECT_EQ(program.state.Sites.size(), 3);
    EXPECT_EQ(saveColour(), kBlack);
}

// An existing name asks before overwriting, with Yes as the default button. Answering No writes
// nothing and keeps the mark red; answering Yes overwrites in place, so Total stays 2.
TEST_F(ConnectWindowTest, SavingAnExistingNameAsksBeforeOverwriting)
{
    storeSites({ { "Alpha" }, { "Mush" } });
    load();
    selectEntry("Mush");
    box("txtHost")->setText("changed.example.org");
    const QByteArray before = settingsBytes();

    // Queues the answer the next message box will return.
    services.core.answer({ MessageAnswer::No });
    click("cmdSave");
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_EQ(services.core.messages[0].text, "Site Mush already exists. Overwrite it?");
    EXPECT_EQ(services.core.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::Yes);
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(saveColour(), kRed) << "nothing was saved";

    services.core.answer({ MessageAnswer::Yes });
    click("cmdSave");
    EXPECT_EQ(ini("Mush", "Host"), "changed.example.org");
    EXPECT_EQ(ini("Sites", "Total"), "2");
    EXPECT_EQ(selectedEntry(), "Mush");
    EXPECT_EQ(box("txtHost")->text(), "changed.example.org");
}

// Every pairing of a refusing file and a save or delete must produce exactly one failure message
// after any questions, keep the list unchanged, and leave the editor unsaved. Each action's
// answers list holds the Yes its question needs, so messages expected equal answers plus one.
TEST_F(ConnectWindowTest, ASaveOrDeleteTheFileRefusesIsReportedOnceAndNeverMarkedSaved)
{
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>(const QString& path)> make;
    } ways[] = {
        { "a full disk", [](const QString&) { return std::make_shared<FileSizeLimit>(8); } },
        { "a folder where the file belongs",
            [](const QString& path) {
                // Replacing the settings file with a folder of the same name makes any write of
                // the file fail; no guard object is needed, so a null pointer is returned.
                QFile::remove(path);
                QDir().mkdir(path);
                // shared_ptr<void> lets both ways return one type and keeps whatever guard they
                // made alive until the block ends.
                return std::shared_ptr<void>();
            } },
    };
    const struct {
        const char* name;
        QList<int> answers;
        const char* what;
        std::function<void()> act;
    } actions[] = {
        { "a new site", {}, "the site New",
            [this] {
                click("cmdNew");
                fillValidSite("New");
                click("cmdSave");
            } },
        { "a changed site", { MessageAnswer::Yes }, "the site Mush",
            [this] {
                selectEntry("Mush");
                box("txtHost")->setText("changed.example.org");
                click("cmdSave");
            } },
        { "a deleted site", { MessageAnswer::Yes }, "the site book without Mush",
            [this] {
                selectEntry("Mush");
                click("cmdDelete");
            } },
    };
    for (const auto& way : ways) {
        for (const auto& action : actions) {
            SCOPED_TRACE(std::string(way.name) + ", " + action.name);
            const QString path = program.settings.pathOf(kSettingsFile);
            // Removes the folder left by the folder way so storeSites can write the file again; on
            // a regular file rmdir fails and changes nothing.
            QDir().rmdir(path);
            storeSites({ { "Alpha" }, { "Mush" } });
            load();
            const QByteArray before = settingsBytes();
            services.core.messages.clear();
            // One scripted answer per question the action asks before writing.
            services.core.script.assign(action.answers.begin(), action.answers.end());
            {
                // The inner block ends the refusal before the checks, so settingsBytes() and the
                // next iteration can use the file normally.
                const auto refusing = way.make(path);
                action.act();
            }
            ASSERT_EQ(services.core.messages.size(), action.answers.size() + 1)
                << services.core.texts().join(" / ").toStdString();
            const lanthorn::testing::RecordedMessage& told = services.core.messages.last();
            // The message names what was being saved and the file's path in native separators,
            // then a blank line before further text.
            EXPECT_TRUE(told.text.startsWith(QStringLiteral("Lanthorn could not save %1 in %2.\n\n")
                                                 .arg(action.what, QDir::toNativeSeparators(path))))
                << told.text.toStdString();
            EXPECT_EQ(told.icon, MessageIcon::Warning);
            EXPECT_EQ(listEntries(), QStringList({ "Alpha", "Mush" }));
            // A deleted site has no typed fields to keep, so only saves are checked for the red
            // mark and the kept host.
            if (QString(action.name) != "a deleted site") {
                EXPECT_EQ(saveColour(), kRed) << "never marked saved";
                EXPECT_FALSE(box("txtHost")->text().isEmpty()) << "the window keeps what was typed";
            }
            // When the folder way ran, the path is a folder, not a file, and there are no bytes to
            // compare.
            if (QFileInfo(path).isFile()) {
                EXPECT_EQ(settingsBytes(), before);
            }
        }
    }
}

// Delete asks with No as the default. After Yes the storage is rewritten without gaps: Total
// becomes 2, Gamma moves to Site1, Beta's section is gone, and the first listed entry is selected.
TEST_F(ConnectWindowTest, DeleteAsksWithNoAsDefaultAndRewritesTheBook)
{
    storeSites({ { "Alpha" }, { "Beta" }, { "Gamma" } });
    load();
    selectEntry("Beta");

    services.core.answer({ MessageAnswer::No });
    click("cmdDelete");
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_EQ(services.core.messages[0].text, "Are you sure you want to delete Beta?");
    EXPECT_EQ(services.core.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(listEntries().size(), 3);

    services.core.answer({ MessageAnswer::Yes });
    click("cmdDelete");
    EXPECT_EQ(ini("Sites", "Total"), "2");
    EXPECT_EQ(ini("Sites", "Site1"), "Gamma");
    EXPECT_EQ(ini("Beta", "Host"), "<missing>");
    EXPECT_EQ(listEntries(), QStringList({ "Alpha", "Gamma" }));
    EXPECT_EQ(selectedEntry(), "Alpha");
}

// Each case damages one key of an otherwise readable site. Loading repairs it in memory, shows a
// warning and then an information message, and leaves the file alone until the site is saved.
// Against the stored 13, 3 and 6, each row differs only in the damaged key's value.
TEST_F(ConnectWindowTest, ADamagedSiteIsRepairedInMemoryWithTwoMessagesKeepingTheOtherChoices)
{
    struct Case {
        const char* key;
        const char* stored;
        int pointSize; // shown after the repair
        const char* fore;
        const char* back;
    } cases[] = {
        { "TFColor", "16", 13, "0", "6" },
        { "FontSize", "0", 11, "3", "6" },
        { "TBColor", "16", 13, "3", "15" },
        // An unreadable value takes its key's default, here the default background.
        { "TBColor", "99999", 13, "3", "1" },
        { "FontBold", "sometimes", 13, "3", "6" },
    };
    // Known defaults for the repairs: FontSize 0 becomes 11 from DefaultFont, and TBColor 99999
    // becomes 1 from Screen.TBColor.
    program.state.DefaultFont = { "Fixedsys", 11, false, false };
    program.state.Screen.TBColor = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        storeSites({ { "Broken" } });
        // A font name with no installed font is not treated as damage: it is still shown as
        // stored.
        setIni("Broken", "Font", "Nonesuch");
        setIni("Broken", "FontSize", "13");
        setIni("Broken", "TFColor", "3");
        setIni("Broken", "TBColor", "6");
        // Applied last so it overwrites the good value for that one key.
        setIni("Broken", c.key, c.stored);
        const QByteArray before = settingsBytes();
        services.core.messages.clear();
        load();

        EXPECT_EQ(services.core.texts(),
            QStringList(
                { "Your Site Configuration for Broken appears to be damaged.  Setting to defaults to repair this.",
                    "Please save Broken to ensure the repairs are saved to your Lanthorn.ini File" }));
        ASSERT_EQ(services.core.messages.size(), 2);
        EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(services.core.messages[1].icon, MessageIcon::Information);
        const QLabel* preview = child<QLabel>("lblColor");
        EXPECT_EQ(preview->font().family(), "Nonesuch") << "the font was not damaged";
        EXPECT_EQ(preview->font().pointSize(), c.pointSize);
        EXPECT_EQ(preview->palette().color(QPalette::WindowText), PaletteQColor(QString(c.fore).toInt()));
        EXPECT_EQ(preview->palette().color(QPalette::Window), PaletteQColor(QString(c.back).toInt()));
        EXPECT_EQ(child<QListWidget>("FC")->property("tag").toString(), c.fore);
        EXPECT_EQ(child<QListWidget>("BC")->property("tag").toString(), c.back);
        EXPECT_EQ(settingsBytes(), before) << "the repair is written only by a save";
        // Null key and value remove the whole Broken section, so the next case starts from
        // storeSites alone.
        program.WriteIniString("Broken", std::nullopt, std::nullopt);
    }
}

// Twin is stored at positions 0 and 2, so its section holds the second host. A name that differs
// only in case is not found; the exact name connects the later storage index, 2. After connecting,
// the window hides, stops being on top, disables Connect and clears the mark until finishConnect.
TEST_F(ConnectWindowTest, ConnectNeedsASavedNameAndHandsOverTheLastMatch)
{
    storeSites({ { "Twin", "first.example.org" }, { "Other" }, { "Twin", "second.example.org" } });
    load();
    QList<int> requested;
    QObject::connect(window.get(), &frmAdd::connectRequested, [&](int site) { requested.append(site); });
    window->Open();

    box("txtName")->setText("twin"); // letter case counts
    click("cmdConnect");
    EXPECT_EQ(services.core.texts(), QStringList({ "Please save this world first." }));
    EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(requested.count(), 0);
    EXPECT_TRUE(window->isVisible());

    box("txtName")->setText("Twin");
    // Typing the name marked the site unsaved; connecting clears the mark.
    ASSERT_EQ(saveColour(), kRed);
    click("cmdConnect");
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested[0], 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(services.isOnTop(window.get()));
    EXPECT_FALSE(child<QPushButton>("cmdConnect")->isEnabled());
    EXPECT_EQ(saveColour(), kBlack);

    // New expands the window first, so finishConnect's collapse to the compact size can be seen.
    click("cmdNew");
    window->finishConnect();
    EXPECT_TRUE(child<QPushButton>("cmdConnect")->isEnabled());
    EXPECT_FALSE(window->isExpanded());
    EXPECT_EQ(window->size(), twipsSize(3650, 5420));
    // finishConnect also moves the window to 10 twips from the top left corner.
    const int corner = TwipsToPixels(10, window.get());
    EXPECT_EQ(window->pos(), QPoint(corner, corner));
}

// The signal carries the storage index, not the list row: Beta is stored second, so 1.
TEST_F(ConnectWindowTest, DoubleClickingASiteConnectsIt)
{
    storeSites({ { "Alpha" }, { "Beta" } });
    load();
    QList<int> requested;
    QObject::connect(window.get(), &frmAdd::connectRequested, [&](int site) { requested.append(site); });
    auto* list = child<QListWidget>("cmbWorlds");
    QListWidgetItem* beta = list->findItems("Beta", Qt::MatchExactly).value(0);
    emit list->itemDoubleClicked(beta);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested[0], 1);
}

// Once a connect has been requested, reopening the window must not let either way start a second
// one until finishConnect is called. The final finishConnect lets the next way start from the same
// state.
TEST_F(ConnectWindowTest, WhileItsConnectIsUnderWayTheWindowStartsNoOther)
{
    storeSites({ { "Alpha" }, { "Beta" } });
    load();
    QList<int> requested;
    QObject::connect(window.get(), &frmAdd::connectRequested, [&](int site) { requested.append(site); });
    auto* list = child<QListWidget>("cmbWorlds");
    const struct {
        const char* name;
        std::function<void()> connect;
    } ways[] = {
        { "Connect button", [&] { click("cmdConnect"); } },
        { "double-click", [&] { emit list->itemDoubleClicked(list->findItems("Beta", Qt::MatchExactly).value(0)); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        requested.clear();
        window->Open();
        selectEntry("Alpha");
        click("cmdConnect");
        ASSERT_EQ(requested, QList<int> { 0 });
        window->Open(); // shown again while the world is still being connected
        way.connect();
        EXPECT_EQ(requested, QList<int> { 0 });
        window->finishConnect();
        way.connect();
        EXPECT_EQ(requested.size(), 2) << "the attempt is over: connecting works again";
        window->finishConnect();
    }
}

// Cancel hides and collapses the window, drops its on-top state, clears the mark and asks once for
// the input box, while the typed fields stay filled and nothing is stored.
TEST_F(ConnectWindowTest, CancelHidesTheCompactWindowAndAsksForTheInputBox)
{
    storeSites({ { "Alpha" } });
    load();
    int focus = 0;
    QObject::connect(window.get(), &frmAdd::inputFocusRequested, [&] { ++focus; });
    window->Open();
    click("cmdNew");
    box("txtHost")->setText("typed.example.org");
    click("cmdCancel");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isExpanded());
    EXPECT_FALSE(services.isOnTop(window.get()));
    EXPECT_EQ(saveColour(), kBlack);
    EXPECT_EQ(focus, 1);
    EXPECT_EQ(box("txtHost")->text(), "typed.example.org") << "the fields keep their contents";
    EXPECT_EQ(ini("Alpha", "Host"), "host.example.org");
}

// Each case builds a fresh window and hands it start arguments. Two words give host and port; a
// single word fills both boxes, as "solo" shows. A telnet link may carry a user, password and
// bracketed IPv6 host, and without a port it gives 23.
TEST_F(ConnectWindowTest, StartArgumentsOpenANewSiteAtThatAddress)
{
    struct Case {
        const char* arguments;
        const char* host;
        const char* port;
        const char* user;
        const char* password;
    } cases[] = {
        { "mush.example.org 4201", "mush.example.org", "4201", "", "" },
        { "solo", "solo", "solo", "", "" },
        { "telnet://alice:alicepw@[::1]:4201/", "::1", "4201", "alice", "alicepw" },
        { "telnet://mush.example.org", "mush.example.org", "23", "", "" },
    };
    storeSites({ { "Alpha" } });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        load();
        window->setStartArguments(c.arguments);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(services.isOnTop(window.get())) << "in front of the main frame, as the menu opens it";
        EXPECT_TRUE(window->isExpanded());
        EXPECT_EQ(box("txtName")->text(), "");
        EXPECT_EQ(box("txtHost")->text(), c.host);
        EXPECT_EQ(box("txtPort")->text(), c.port);
        EXPECT_EQ(box("txtUserId")->text(), c.user);
        EXPECT_EQ(box("txtPass")->text(), c.password);
        // The address is only in the editor, so the site is marked unsaved.
        EXPECT_EQ(saveColour(), kRed) << "the address is not stored yet";
    }
    EXPECT_TRUE(services.core.messages.isEmpty());
    load();
    // Empty arguments leave the window hidden.
    window->setStartArguments("");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ConnectWindowTest, AMalformedLinkIsRefusedWithAMessageAndNoNewSite)
{
    storeSites({ { "Alpha" } });
    load();
    // 99999 is outside 1 to 65535, so the link is refused with a warning and the stored site stays
    // in the editor.
    window->setStartArguments("telnet://mush.example.org:99999");
    ASSERT_EQ(services.core.messages.size(), 1);
    EXPECT_EQ(services.core.messages[0].text,
        "Lanthorn cannot open the link telnet://mush.example.org:99999 because the port must be a number from 1 "
        "to 65535.");
    EXPECT_EQ(services.core.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(box("txtName")->text(), "Alpha") << "the stored site is still shown";
}

TEST_F(ConnectWindowTest, ASecureLinkOpensTheAddressAsASecureSiteOrSaysWhyItCannot)
{
    // Runs the same link with TLS available and then unavailable, starting each pass from a fresh
    // window and cleared messages.
    for (const bool available : { true, false }) {
        SCOPED_TRACE(available ? "TLS available" : "TLS unavailable");
        services.tls = available;
        services.core.messages.clear();
        storeSites({ { "Alpha" } });
        load();
        window->setStartArguments("telnets://mush.example.org");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(box("txtHost")->text(), "mush.example.org");
        // A telnets link without a port gives 992.
        EXPECT_EQ(box("txtPort")->text(), "992");
        auto* secure = child<QCheckBox>("chTLS");
        EXPECT_EQ(secure->isChecked(), available);
        EXPECT_EQ(secure->isEnabled(), available);
        // Without TLS the secure box is unchecked and disabled, a label explains why, and one
        // message says the connection would not be encrypted.
        EXPECT_EQ(child<QLabel>("lblTLS")->isVisibleTo(window.get()), !available)
            << "the window says plainly when TLS is unavailable";
        if (available) {
            EXPECT_TRUE(services.core.messages.isEmpty());
        } else {
            ASSERT_EQ(services.core.messages.size(), 1);
            EXPECT_TRUE(services.core.messages[0].text.contains("secure connections are not available"));
            EXPECT_TRUE(services.core.messages[0].text.contains("would not be encrypted"));
        }
    }
}

TEST_F(ConnectWindowTest, TheSiteListFillsNameHostAndPort)
{
    QFile file(QDir(programDir.path()).filePath("sites.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // CRLF lines of name, host, port and free text; the second line has only two words, to show
    // what the window does without a port.
    file.write("Haven haven.example.org 4201 A quiet place\r\nPair pair.example.org\r\n");
    file.close();
    storeSites({ { "Alpha" } });
    load();
    click("cmdNew");
    box("txtUserId")->setText("Bob");
    box("txtPass")->setText("bobpw");
    box("txtWW")->setText("66");
    click("cmdList");

    frmSites* sites = window->siteList();
    EXPECT_TRUE(sites->isVisible());
    auto* list = sites->findChild<QListWidget*>("Sites");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    // MatchStartsWith because an entry's text may include more than the name.
    emit list->itemDoubleClicked(list->findItems("Haven", Qt::MatchStartsWith).value(0));
    EXPECT_FALSE(sites->isVisible());
    EXPECT_EQ(box("txtName")->text(), "Haven");
    // The name, host and port words are filled, user and password cleared, and other settings
    // kept; host and port keep the blank that followed them on the line.
    EXPECT_EQ(box("txtHost")->text(), "haven.example.org ") << "a middle word keeps its blank";
    EXPECT_EQ(box("txtPort")->text(), "4201 ");
    EXPECT_EQ(box("txtUserId")->text(), "");
    EXPECT_EQ(box("txtPass")->text(), "");
    EXPECT_EQ(box("txtWW")->text(), "66") << "the other settings stay";
    EXPECT_EQ(saveColour(), kRed);

    // Saving trims those trailing blanks before storing host and port.
    click("cmdSave"); // the blanks the word routine leaves are not stored
    EXPECT_EQ(ini("Haven", "Host"), "haven.example.org");
    EXPECT_EQ(ini("Haven", "Port"), "4201");

    click("cmdList");
    emit list->itemDoubleClicked(list->findItems("Pair", Qt::MatchStartsWith).value(0));
    // With fewer than three words the port box receives the whole line.
    EXPECT_EQ(box("txtPort")->text(), "Pair pair.example.org") << "no third word: the whole line";
}

} // namespace
