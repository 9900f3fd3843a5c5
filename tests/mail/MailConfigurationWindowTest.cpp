// The Mail Configure window: the style in use, each style's commands, and the copies switch.
#include "FileSizeLimit.h"
#include "MailRoomTest.h"
#include "mail/frmMailConf.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace lanthorn;
using namespace lanthorn::testing;

namespace {

// Reaches the Mail Configure window through the composer's Command2 button, opening the composer
// first when it is absent or hidden.
class MailConfigurationWindowTest : public MailRoomTest {
protected:
    frmMailConf* configure()
    {
        if (!composer() || !composer()->isVisible())
            openComposer();
        composer()->Command2->click();
        frmMailConf* window = shell->mail().configuration();
        // EXPECT_NE rather than ASSERT_NE, since gtest fatal assertions cannot be used in a
        // function that returns a value; callers assert on the result.
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The five command boxes' text in a fixed order, for comparison with a whole list.
    static QStringList boxes(frmMailConf* window)
    {
        return { window->txtMail->text(), window->txtCC->text(), window->txtBCC->text(), window->txtAdd->text(),
            window->txtSend->text() };
    }
};

TEST_F(MailConfigurationWindowTest, OKStoresTheChosenStyleAndItsCommandsAndNothingElse)
{
    start();
    frmMailConf* window = configure();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Mail Configure");
    EXPECT_TRUE(services.isOnTop(window));
    // With no settings stored, +Mail is selected, so its button is checked and its defaults are
    // shown.
    EXPECT_TRUE(window->optMail2->isChecked());
    EXPECT_EQ(boxes(window), (QStringList { "+mail", "+cc", "+bcc", "-", "--" }));
    EXPECT_FALSE(window->Check1->isChecked());

    window->optMail1->click();
    EXPECT_EQ(boxes(window), (QStringList { "@mail", "@mail/cc", "", "-", "--" }));
    window->txtBCC->setText("@mail/bcc");
    // Picking another style and coming back reloads the stored commands, so the unstored edit to
    // the BCC box is lost.
    window->optCustom->click();
    window->optMail1->click();
    EXPECT_EQ(window->txtBCC->text(), "") << "switching styles drops edits that were not stored";

    window->txtBCC->setText("@mail/bcc");
    QTest::keyClick(window->txtBCC, Qt::Key_Return);
    EXPECT_TRUE(window->isVisible()) << "Enter in a box does nothing";
    // OK stores only the style shown, its flag and all its commands, including defaults never
    // edited, while Mail2M and CustomM stay missing.
    window->cmdOK->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(services.isOnTop(window));
    EXPECT_EQ(ini("Mail", "Mail1"), "True");
    EXPECT_EQ(ini("Mail", "Mail2"), "False");
    EXPECT_EQ(ini("Mail", "Custom"), "False");
    EXPECT_EQ(ini("Mail", "Mail1M"), "@mail");
    EXPECT_EQ(ini("Mail", "Mail1BCC"), "@mail/bcc");
    EXPECT_EQ(ini("Mail", "Mail2M"), "<missing>");
    EXPECT_EQ(ini("Mail", "CustomM"), "<missing>");

    // Reopening shows the stored style together with the edited command.
    window = configure();
    EXPECT_TRUE(window->optMail1->isChecked());
    EXPECT_EQ(boxes(window), (QStringList { "@mail", "@mail/cc", "@mail/bcc", "-", "--" }));

    // The close box stores nothing.
    window->optMail2->click();
    // Picking +Mail and then using the close box leaves Mail1 True, since only OK stores.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ini("Mail", "Mail1"), "True");
}

TEST_F(MailConfigurationWindowTest, WithNoStyleInUseNoneIsShownAndOKStoresNothing)
{
    // All three flags False means no style is selected, so no button is checked, every box is
    // empty, and OK has no style to store.
    for (const char* flag : { "Mail1", "Mail2", "Custom" })
        setIni("Mail", flag, "False");
    start();
    frmMailConf* window = configure();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->optMail1->isChecked() || window->optMail2->isChecked() || window->optCustom->isChecked());
    EXPECT_EQ(boxes(window), (QStringList { "", "", "", "", "" }));
    window->cmdOK->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ini("Mail", "Mail2"), "False");
    EXPECT_EQ(ini("Mail", "Mail2M"), "<missing>");
}

TEST_F(MailConfigurationWindowTest, SaveCopiesIsStoredTheMomentItIsClicked)
{
    start();
    frmMailConf* window = configure();
    ASSERT_NE(window, nullptr);
    // Each click writes SaveCopies at once, without waiting for OK.
    window->Check1->click();
    EXPECT_EQ(ini("Mail", "SaveCopies"), "1");
    window->Check1->click();
    EXPECT_EQ(ini("Mail", "SaveCopies"), "0");
    {
        // Under the limit the write fails, so the box returns to unchecked and one message reports
        // the failure.
        const FileSizeLimit fullDisk(8);
        window->Check1->click();
    }
    EXPECT_FALSE(window->Check1->isChecked()) << "a setting that was not stored is not shown as set";
    EXPECT_EQ(ini("Mail", "SaveCopies"), "0");
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith("Lanthorn could not save the Save Copies of Mail Sent setting in "));
}

} // namespace
