#include "EventLoop.h"
#include "platform/QtServices.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lanthorn;
using lanthorn::testing::waitFor;

namespace {

/// What the box showed and how, read while it is open; then it is answered with No/OK.
struct ShownBox {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString visibleText;
};

ShownBox ShowAndRead(const MessageBoxRequest& request)
{
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.text = box->text();
        shown.format = box->textFormat();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown.visibleText = label->textFormat() == Qt::PlainText ? label->text() : QString();
        box->done(QMessageBox::No);
    });
    QtServices services;
    services.messageBox(request);
    return shown;
}

TEST(MessageBox, TextIsShownAsWrittenNeverAsMarkup)
{
    // Text from links, site names and servers may hold angle brackets; the box must not render them.
    MessageBoxRequest request;
    request.text = QStringLiteral("Lanthorn cannot open the link telnet://<b>mush:4201 because ...\r\nnext line");
    request.title = QStringLiteral("Lanthorn");
    const ShownBox shown = ShowAndRead(request);
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(
        shown.visibleText.toStdString(), "Lanthorn cannot open the link telnet://<b>mush:4201 because ...\nnext line");
}

/// Once a message box is up, hands it to `look` and answers it with `button`.
void whenABoxIsUp(QMessageBox::StandardButton button, std::function<void(QMessageBox&)> look)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, button, look = std::move(look)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        look(*box);
        box->button(button)->click();
    });
    poll->start(10);
}

TEST(MessageBox, AMessageBoxBelongsToTheActiveWindowSoItIsNeverHiddenBehindIt)
{
    QtServices services;
    QWidget editor(nullptr, Qt::Dialog);
    editor.setWindowFlag(Qt::WindowStaysOnTopHint);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(waitFor([&] { return editor.isActiveWindow(); }));

    QWidget* parent = nullptr;
    QString text;
    whenABoxIsUp(QMessageBox::Ok, [&](QMessageBox& box) {
        parent = box.parentWidget();
        text = box.text();
    });
    EXPECT_EQ(services.messageBox({ "No Gag Text Entered.", "Lanthorn", MessageIcon::Warning }), MessageAnswer::Ok);
    EXPECT_EQ(parent, &editor);
    EXPECT_EQ(text, "No Gag Text Entered.");
}

TEST(MessageBox, WhileNoWindowIsActiveTheBoxStillOpensAboveAWindowKeptOnTop)
{
    // Between two boxes asked one after the other (a save, then its second question) the window
    // system has not yet given the focus back: for that moment no window is active.
    QtServices services;
    QWidget frame;
    frame.show();
    QWidget settings(nullptr, Qt::Dialog);
    settings.setWindowFlag(Qt::WindowStaysOnTopHint);
    settings.show();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    QWidget* parent = nullptr;
    whenABoxIsUp(QMessageBox::Yes, [&](QMessageBox& box) { parent = box.parentWidget(); });
    services.messageBox({ "Woah! That is a lot of lines.", "Lanthorn", MessageIcon::Information, MessageButtons::YesNo,
        MessageAnswer::No });
    EXPECT_EQ(parent, &settings);
}

TEST(MessageBox, InsideAModalDialogTheBoxBelongsToTheDialog)
{
    QtServices services;
    QWidget frame;
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(waitFor([&] { return frame.isActiveWindow(); }));
    QDialog dialog(&frame);

    QWidget* parent = nullptr;
    int answer = 0;
    QTimer::singleShot(0, &dialog, [&] {
        whenABoxIsUp(QMessageBox::Yes, [&](QMessageBox& box) { parent = box.parentWidget(); });
        answer = services.messageBox(
            { "Overwrite it?", "Lanthorn", MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::No });
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(parent, &dialog);
    EXPECT_EQ(answer, MessageAnswer::Yes);
}

} // namespace
