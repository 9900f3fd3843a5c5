/*
 * A test base that starts the shell as a returning player and opens the mail composer by typing
 * "/mail" into the input window and pressing Return, as a player does. Its helpers fill the
 * composer with a Letter, read the draft back from the "Mail" settings keys, read keys of the
 * mailbox file, and list the texts of recorded messages. start must run before any helper that
 * uses shell.
 */
#pragma once

#include "EventLoop.h"
#include "ShellTest.h"
#include "input/FormIn.h"
#include "mail/MailRoom.h"
#include "mail/frmMail.h"
#include "shell/Shell.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace lanthorn::testing {

/// A running program whose mail windows are opened the way the player opens them.
class MailRoomTest : public ShellTest {
protected:
    void start()
    {
        setUpAsReturningPlayer();
        startShell();
    }

    /// Opens the composer with "/mail".
    frmMail* openComposer()
    {
        // Going through the input window tests the command path itself, not only the composer.
        QPlainTextEdit* input = shell->inputWindow()->txtOutBound;
        input->setPlainText(QStringLiteral("/mail"));
        QTest::keyClick(input, Qt::Key_Return);
        frmMail* window = composer();
        EXPECT_TRUE(window && window->isVisible());
        return window;
    }
    frmMail* composer() const { return shell->mail().composer(); }

    void fill(const Letter& letter) { composer()->setLetter(letter); }
    Letter draft()
    {
        // Builds the draft in Letter field order; the body is the key "Out".
        return { ini("Mail", "To"), ini("Mail", "CC"), ini("Mail", "BCC"), ini("Mail", "Subject"), ini("Mail", "Out") };
    }
    QString box(const QString& section, const QString& key)
    {
        // "<missing>" as the default tells a missing key apart from a key that is stored empty.
        return program.ReadIniString(section, key, QStringLiteral("<missing>"), kMailboxFile);
    }
    QStringList messageTexts() const { return services.core.texts(); }
};

} // namespace lanthorn::testing
