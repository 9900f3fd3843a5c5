#include "platform/QtServices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lanthorn;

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

} // namespace
