/*
 * Offers the lines of sites.ini in a sorted list, in a dialog window that is a child of the
 * Connect window. Open reads the file again on every call, as UTF-8 or else as Latin-1, or shows a
 * notice line when the file is missing. A double-click emits sitePicked with the raw line.
 * Picking, Cancel and the close box all drop the topmost state, hide the window and bring the
 * Connect window forward, so one instance serves every opening.
 */
#include "worlds/frmSites.h"

#include "core/Program.h"
#include "core/ProgramFiles.h"
#include "frame/BusyPointer.h"
#include "frame/SortedListItem.h"
#include "frame/Twips.h"
#include "platform/UiServices.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStringDecoder>

namespace lanthorn {

namespace {

constexpr double kWidth = 6000;
constexpr double kHeight = 5400;
constexpr double kListMargin = 100;
constexpr double kBelowList = 1000;
constexpr double kButtonGap = 90;
constexpr double kButtonWidth = 1335;
constexpr double kButtonHeight = 405;

// The whole file is decoded at once: one invalid UTF-8 sequence anywhere makes every line Latin-1.
// "a\r\nb\r\n" splits into "a\r", "b\r" and "", the empty last entry is dropped and the carriage
// returns are chopped, giving "a" and "b"; an empty file gives no lines, while blank lines in the
// middle are kept.
QStringList LinesOf(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace

frmSites::frmSites(Program& program, UiServices& ui, QWidget* connectWindow)
    : QWidget(connectWindow, Qt::Dialog)
    , m_program(program)
    , m_ui(ui)
    , m_directory(ProgramFilesDirectory())
    , Sites(new QListWidget(this))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("frmSites"));
    setAccessibleDescription(
        QStringLiteral("Sites from the site list file; double-click one to fill the Connect window"));
    setWindowTitle(QStringLiteral("Site List"));
    Sites->setObjectName(QStringLiteral("Sites"));
    Sites->setSortingEnabled(true);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    resize(TwipsToPixels(kWidth, this), TwipsToPixels(kHeight, this));

    connect(Sites, &QListWidget::itemDoubleClicked, this, &frmSites::Sites_DblClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSites::cmdCancel_Click);
}

void frmSites::Open()
{
    BusyPointer::show();
    Sites->clear();
    // The flag is reset on every open, so a notice from an earlier opening does not block picking
    // from a file that now exists.
    m_fileMissing = false;
    QFile file(QDir(m_directory).filePath(QStringLiteral("sites.ini")));
    if (!file.exists()) {
        m_program.ShowMessage(
            QStringLiteral("Your site file is missing.  Refer to the Help Files for creating a new one."),
            MessageKind::Information);
        // The notice becomes a list entry, and the flag makes double-clicks ignore it.
        SortedListItem::addTo(Sites, QStringLiteral("No Site File."));
        m_fileMissing = true;
    } else if (!file.open(QIODevice::ReadOnly)) {
        m_program.ShowMessage(QStringLiteral("Unhandled Error: ") + file.errorString(), MessageKind::Critical);
        // This early return skips the restore at the end, so the busy pointer is restored here;
        // the window is not shown.
        BusyPointer::restore();
        return;
    } else {
        for (const QString& line : LinesOf(file.readAll()))
            SortedListItem::addTo(Sites, line);
        file.close();
    }
    show();
    m_ui.setAlwaysOnTop(this, true);
    BusyPointer::restore();
}

void frmSites::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The topmost band is applied again each time the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_ui.setAlwaysOnTop(this, true);
}

void frmSites::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int margin = TwipsToPixels(kListMargin, this);
    // The list fills the width less a margin on each side, and leaves kBelowList for the button:
    // at the default 5400 twips the list is 4400 twips tall.
    Sites->setGeometry(
        margin, margin, width() - TwipsToPixels(2 * kListMargin, this), height() - TwipsToPixels(kBelowList, this));
    // QRect::bottom is the last row of pixels, hence the + 1 before the gap.
    cmdCancel->setGeometry(margin, Sites->geometry().bottom() + 1 + TwipsToPixels(kButtonGap, this),
        TwipsToPixels(kButtonWidth, this), TwipsToPixels(kButtonHeight, this));
}

void frmSites::closeEvent(QCloseEvent* event)
{
    // The close box does what Cancel does; the window stays loaded for the next time.
    event->ignore();
    cmdCancel_Click();
}

void frmSites::Sites_DblClick(QListWidgetItem* item)
{
    if (!item || m_fileMissing)
        return; // the notice line is no site
    // The text is copied before the window hides and before anything else happens to the list.
    const QString line = item->text();
    m_ui.setAlwaysOnTop(this, false);
    emit sitePicked(line);
    hide();
    returnToConnectWindow();
}

void frmSites::cmdCancel_Click()
{
    m_ui.setAlwaysOnTop(this, false);
    hide();
    returnToConnectWindow();
    // The list is emptied on cancel; Open fills it again from the file.
    Sites->clear();
}

void frmSites::returnToConnectWindow()
{
    // Without a parent, nothing is raised.
    if (QWidget* connectWindow = parentWidget()) {
        connectWindow->raise();
        connectWindow->activateWindow();
    }
}

} // namespace lanthorn
