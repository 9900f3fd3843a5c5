/*
 * The hilite list editor offers a text box, a whole-line check box, eight colour radio buttons and
 * the stored hilites in stored order, backed by a StoredFilterList of hilites. Clicking a colour
 * writes its code into the hidden lblColor label. Save reads that code as the colour value, along
 * with the text and "True" or "False" from the check box. Because the list is not sorted, Delete
 * goes by row and passes the entry from memory as what was shown. OK, Escape and the close box
 * hide the window, reload the list and emit closed.
 */
#include "editors/frmHilite.h"

#include "core/Program.h"
#include "editors/EntryChecks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lanthorn {

namespace {

/// The colour buttons: caption, colour code, and the colour the button is drawn in.
const struct {
    const char* name;
    const char* caption;
    // The code is the text stored as the hilite's colour value when the button is chosen.
    const char* code;
    // An RGB value without alpha; QColor::fromRgb ignores the alpha bits and makes the colour
    // opaque.
    QRgb colour;
} kColours[] = {
    { "optRed", "&Red", "1", 0xff0000 },
    { "optGreen", "&Green", "2", 0x00a000 },
    { "optYellow", "&Yellow", "3", 0xffff00 },
    { "optBlue", "&Blue", "4", 0x0000ff },
    { "optMagenta", "&Magenta", "5", 0xff00ff },
    { "optCyan", "Cya&n", "6", 0x00ffff },
    { "optWhite", "&White", "7", 0xffffff },
    { "optBlack", "Blac&k", "9", 0x000000 },
};

} // namespace

frmHilite::frmHilite(Program& program, UiServices& ui, QWidget* parent)
    : TopmostDialog(ui, parent)
    , m_program(program)
    , m_list(program, FilterListKind::Hilites)
    , Text1(new QLineEdit(this))
    , chLine(new QCheckBox(QStringLiteral("&Check here if you want the entire line to be hilighted."), this))
    , lstHil(new QListWidget(this))
    , lblColor(new QLabel(QStringLiteral("1"), this))
    , cmdSave(new QPushButton(QStringLiteral("&Save"), this))
    , cmdDel(new QPushButton(QStringLiteral("&Delete"), this))
    , cmdOK(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("frmHilite"));
    setAccessibleDescription(QStringLiteral("Texts shown in colour"));
    lstHil->setAccessibleName(QStringLiteral("Stored hilites"));
    setWindowTitle(QStringLiteral("Hilites"));
    Text1->setObjectName(QStringLiteral("Text1"));
    chLine->setObjectName(QStringLiteral("chLine"));
    lstHil->setObjectName(QStringLiteral("lstHil"));
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->hide();
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDel->setObjectName(QStringLiteral("cmdDel"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the box saves the hilite typed there.
    cmdSave->setDefault(true);

    auto* label = new QLabel(QStringLiteral("&Type in text that will be hilighted."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(Text1);

    auto* colours = new QGridLayout;
    QList<QWidget*> order { Text1, chLine };
    for (std::size_t i = 0; i < std::size(kColours); ++i) {
        const auto& colour = kColours[i];
        auto* option = new QRadioButton(QString::fromLatin1(colour.caption), this);
        option->setObjectName(QLatin1String(colour.name));
        // Each button is drawn in its own colour, its caption in black or white to be read.
        const QColor background = QColor::fromRgb(colour.colour);
        QPalette palette = option->palette();
        for (QPalette::ColorRole role : { QPalette::Window, QPalette::Button })
            palette.setColor(role, background);
        // qGray gives a weighted brightness from 0 to 255. Yellow 0xffff00 gives (11·255 +
        // 16·255)/32 = 215, so its caption is black; blue 0x0000ff gives 5·255/32 = 39, so its
        // caption is white.
        palette.setColor(QPalette::WindowText, qGray(colour.colour) > 128 ? Qt::black : Qt::white);
        option->setPalette(palette);
        option->setAutoFillBackground(true);
        // Four buttons to a row: index 5 (Cyan) lands in row 1, column 1.
        colours->addWidget(option, int(i) / 4, int(i) % 4);
        order.append(option);
        // Each lambda captures its own copy of the code, so every button sets its own value.
        connect(option, &QRadioButton::clicked, this,
            [this, code = QString::fromLatin1(colour.code)] { lblColor->setText(code); });
    }

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : { cmdSave, cmdDel, cmdOK })
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(Text1, 1, 0);
    layout->addWidget(chLine, 2, 0);
    layout->addLayout(colours, 3, 0);
    layout->addWidget(lstHil, 4, 0);
    layout->addLayout(buttons, 1, 1, 4, 1);
    layout->setRowStretch(4, 1);
    resize(480, 360);

    // The resulting tab order is the text box, the check box, the eight colours in table order,
    // Save, Delete, OK, and then the list.
    order << cmdSave << cmdDel << cmdOK << lstHil;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdSave, &QPushButton::clicked, this, &frmHilite::cmdSave_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmHilite::cmdDel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmHilite::cmdOK_Click);

    LoadHiliteList();
}

void frmHilite::ShowEditor()
{
    showOnTop(Text1);
}

void frmHilite::LoadHiliteList()
{
    m_list.load();
    fillList();
}

void frmHilite::fillList()
{
    lstHil->clear();
    for (int i = 0; i < m_list.count(); ++i)
        lstHil->addItem(m_list.entry(i).constFirst());
}

void frmHilite::reject()
{
    // Escape and the close box do what OK does: the window only hides.
    cmdOK_Click();
}

void frmHilite::cmdSave_Click()
{
    const QString text = Text1->text();
    if (text.isEmpty()) {
        m_program.ShowMessage(QStringLiteral("No Hilite Text Entered."), MessageKind::Warning);
        return;
    }
    // The hilite text gets no pattern check here, only the line-break check; when that check
    // returns a message, nothing is stored.
    if (const auto refusal = LineBreakRefusal(text)) {
        m_program.ShowMessage(*refusal, MessageKind::Warning);
        return;
    }
    const QString wholeLine = chLine->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    // What was typed stays in the window when it could not be stored.
    if (m_list.add({ text, lblColor->text(), wholeLine })) {
        Text1->clear();
        chLine->setChecked(false);
    }
    fillList();
}

void frmHilite::cmdDel_Click()
{
    const QList<QListWidgetItem*> selected = lstHil->selectedItems();
    if (selected.isEmpty()) {
        m_program.ShowMessage(QStringLiteral("Please hilite a gag from the list to delete."), MessageKind::Warning);
        return;
    }
    const int row = lstHil->row(selected.constFirst());
    // The shown value comes from memory before removeAt reloads, so the removal is refused when
    // the file has changed under that row since the last load.
    if (row < m_list.count())
        m_list.removeAt(row, m_list.entry(row));
    fillList();
}

void frmHilite::cmdOK_Click()
{
    // Unlike the pattern editors, this window hides before it reloads; the reload still happens
    // before closed is emitted.
    leaveTop();
    hide();
    LoadHiliteList();
    emit closed();
}

} // namespace lanthorn
