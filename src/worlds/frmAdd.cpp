/*
 * Runs the Connect window: the site list, the selected site's fields, and buttons to create, save,
 * delete, list and connect sites. m_store loads the book into program.state.Sites. The list shows
 * names in sorted order, so each selection is mapped back to a Sites index by name. Edits turn the
 * Save button's text red through markUnsaved; showing a site, a new blank site, a successful save,
 * connect and cancel turn it black again. Saves and deletes go through a SettingsWrite, and the
 * list is reloaded only when its finish() succeeds.
 */
#include "worlds/frmAdd.h"

#include "core/GetWord.h"
#include "core/Program.h"
#include "core/SettingsWrite.h"
#include "frame/BusyPointer.h"
#include "frame/FontChoices.h"
#include "frame/PickPaletteColour.h"
#include "frame/SortedListItem.h"
#include "platform/UiServices.h"
#include "worlds/SiteSaveRules.h"
#include "worlds/StartAddress.h"
#include "worlds/frmSites.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace lanthorn {

namespace {

// The Save button's text colours: red while the fields hold edits, black once they match what was
// shown or stored.
const QColor kUnsavedColour(255, 0, 0);
const QColor kSavedColour(0, 0, 0);
const QString kSecureUnavailable
    = QStringLiteral("This link asks for a secure connection (telnets://), but secure connections are not available "
                     "on this system. The Connect window holds the address; a connection made from it would not be "
                     "encrypted.");

} // namespace

frmAdd::frmAdd(Program& program, UiServices& ui, QWidget* parent)
    : QWidget(parent, Qt::Dialog)
    , m_program(program)
    , m_ui(ui)
    , m_store(program)
{
    setObjectName(QStringLiteral("frmAdd"));
    setAccessibleDescription(QStringLiteral("The site book: choose, change, save or connect a world"));
    setWindowTitle(QStringLiteral("Connect Window"));
    // The controls must exist before frmSites and connectHandlers. connectHandlers also needs
    // m_siteList, because it connects sitePicked.
    buildControls();
    m_siteList = new frmSites(program, ui, this);
    connectHandlers();

    setCompactSize();
    // Filling the list last means the first site is shown with all handlers already in place.
    LoadSiteBook();
}

void frmAdd::connectHandlers()
{
    // When the list is cleared the row becomes -1; that change is ignored.
    connect(cmbWorlds, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ShowSite();
    });
    // A click on the entry that is already selected shows it again as well.
    connect(cmbWorlds, &QListWidget::itemClicked, this, [this] { ShowSite(); });
    connect(cmbWorlds, &QListWidget::itemDoubleClicked, this, &frmAdd::cmbWorlds_DblClick);

    // Every text change counts as an edit, including ShowSite's own setText calls, which is why
    // ShowSite ends with markSaved.
    for (QLineEdit* edit : { txtName, txtHost, txtPort, txtUserId, txtPass, txtWW, txtInd })
        connect(edit, &QLineEdit::textChanged, this, &frmAdd::markUnsaved);
    connect(chSilent, &QCheckBox::clicked, this, &frmAdd::markUnsaved);
    connect(chTLS, &QCheckBox::clicked, this, &frmAdd::markUnsaved);
    connect(chReconnect, &QCheckBox::clicked, this, &frmAdd::markUnsaved);
    connect(OpMUSH, &QRadioButton::clicked, this, &frmAdd::OpType_Click);
    connect(OpMUD, &QRadioButton::clicked, this, &frmAdd::OpType_Click);
    // activated fires only on the player's own choice, so ShowSite setting the index does not mark
    // the site unsaved.
    connect(cmbEncoding, &QComboBox::activated, this, &frmAdd::cmbEncoding_Click);
    connect(chCompress, &QCheckBox::clicked, this, &frmAdd::chCompress_Click);
    SetUpColourList(FC, lblColor, ColourRole::Text, [this] { markUnsaved(); });
    SetUpColourList(BC, lblColor, ColourRole::Background, [this] { markUnsaved(); });

    connect(cmdTextCol, &QPushButton::clicked, this, &frmAdd::cmdTextCol_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmAdd::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAdd::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAdd::DeleteSite);
    connect(cmdList, &QPushButton::clicked, this, &frmAdd::cmdList_Click);
    connect(cmdConnect, &QPushButton::clicked, this, &frmAdd::cmdConnect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdd::cmdCancel_Click);
    connect(m_siteList, &frmSites::sitePicked, this, &frmAdd::Sites_Picked);
}

void frmAdd::setStartArguments(const QString& arguments)
{
    // Empty arguments give nothing, and the window stays as it is.
    const std::optional<StartAddress> address = ReadStartArguments(arguments);
    if (!address)
        return;
    // A refused link is only reported; the window is not opened.
    if (!address->refusal.isEmpty()) {
        m_program.ShowMessage(address->refusal, MessageKind::Warning);
        return;
    }
    // Opened as the menu opens it, so that it is not lost behind the main frame.
    Open();
    // cmdNew_Click first clears the fields and sets the defaults, so only the link's parts replace
    // them.
    cmdNew_Click();
    txtHost->setText(address->host);
    txtPort->setText(address->port);
    txtUserId->setText(address->user);
    txtPass->setText(address->password);
    // The TLS box is ticked only if it is enabled; otherwise the address is kept and the player is
    // warned that the connection would not be encrypted.
    if (address->secure) {
        if (chTLS->isEnabled())
            chTLS->setChecked(true);
        else
            m_program.ShowMessage(kSecureUnavailable, MessageKind::Warning);
    }
}

void frmAdd::Open()
{
    show();
    raise();
    activateWindow();
    m_ui.setAlwaysOnTop(this, true);
}

void frmAdd::finishConnect()
{
    m_connecting = false;
    cmdConnect->setEnabled(true);
    setCompactSize();
}

void frmAdd::LoadSiteBook()
{
    {
        // Blocking signals while the list is rebuilt stops currentRowChanged from calling ShowSite
        // while Sites and the list disagree.
        const QSignalBlocker quiet(cmbWorlds);
        cmbWorlds->clear();
        const int count = m_store.LoadSiteBook();
        for (int i = 0; i < count; ++i)
            SortedListItem::addTo(cmbWorlds, m_program.state.Sites[i].Name);
    }
    // Emitted after every reload, even when the book is empty.
    emit siteBookLoaded();
    if (cmbWorlds->count() == 0)
        return;
    cmbWorlds->setCurrentRow(0);
    ShowSite();
}

void frmAdd::DeleteSite()
{
    const QString name = txtName->text();
    // An answer of 0 leaves the book untouched.
    if (m_program.AskYesNo(QStringLiteral("Are you sure you want to delete ") + name + u'?', 0) == 0)
        return;
    SettingsWrite write(m_program, QStringLiteral("the site book without ") + name);
    // DeleteSite removes every stored site of this exact name and rewrites the order; on success
    // LoadSiteBook below refreshes Sites and the list.
    m_store.DeleteSite(write, name);
    // After a failure the list stays as it was: nothing (or only the site's own settings)
    // went, and the book on disk still names it.
    if (write.finish())
        LoadSiteBook();
}

void frmAdd::SelectSite(const QString& name)
{
    // The match is case-sensitive, as the store's lookups are, so "Elf" never selects "elf".
    const QList<QListWidgetItem*> matches = cmbWorlds->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (matches.isEmpty())
        return;
    // findItems answers in list order; the first in the list is the one to select.
    QListWidgetItem* first = matches.first();
    // Setting the item that is already current fires no change signal, so ShowSite is called
    // directly.
    if (cmbWorlds->currentItem() == first)
        ShowSite();
    else
        cmbWorlds->setCurrentItem(first);
}

void frmAdd::ShowSite()
{
    const QListWidgetItem* selected = cmbWorlds->currentItem();
    if (!selected)
        return;
    // The list text is mapped to the first stored site of that name; with duplicate names the
    // first one is shown.
    const int i = m_store.firstIndexOf(selected->text());
    if (i < 0)
        return;
    const SiteRecord& site = m_program.state.Sites[i];

    txtName->setText(site.Name);
    txtHost->setText(site.Host);
    txtPort->setText(QString::number(site.Port));
    txtUserId->setText(site.UserId);
    txtPass->setText(site.Password);
    chBold->setChecked(site.BoldANSI != 0);
    // An encoding that the combo box does not list gives index -1, which leaves no choice shown.
    cmbEncoding->setCurrentIndex(cmbEncoding->findData(int(site.Encoding)));
    chCompress->setChecked(site.Compress);
    chSilent->setChecked(site.Silent);
    chTLS->setChecked(site.TLS);
    chReconnect->setChecked(site.Reconnect);

    // Repair comes after the plain fields but before the type, font and colours are shown, so
    // those controls get the repaired values.
    if (m_store.needsRepair(i)) {
        // Values the controls cannot take are replaced in memory; the file keeps them until
        // the site is saved.
        m_program.ShowMessage(QStringLiteral("Your Site Configuration for ") + site.Name
                + QStringLiteral(" appears to be damaged.  Setting to defaults to repair this."),
            MessageKind::Warning);
        m_store.repair(i);
        m_program.ShowMessage(QStringLiteral("Please save ") + site.Name
                + QStringLiteral(" to ensure the repairs are saved to your Lanthorn.ini File"),
            MessageKind::Information);
    }

    // Any type other than MUD is shown as MUSH; after repair an unknown type has already become
    // MUSH.
    if (site.Type == kSiteTypeMud) {
        OpMUD->setChecked(true);
        disableWrapForMud();
    } else {
        OpMUSH->setChecked(true);
        chWW->setEnabled(true);
        chWW->setChecked(site.WordWrap);
        txtInd->setText(QString::number(site.Indent));
        txtWW->setText(QString::number(site.WrapAt));
    }

    // The preview label holds the site's font and colours; fieldsOfWindow later reads the font
    // back from it.
    lblColor->setFont(QFontOf(site.font()));
    SetWidgetColour(lblColor, ColourRole::Text, PaletteQColor(site.TFColor));
    SetWidgetColour(lblColor, ColourRole::Background, PaletteQColor(site.TBColor));

    ShowColourListValue(FC, site.TFColor);
    ShowColourListValue(BC, site.TBColor);
    // Last, because the setText calls above have marked the site unsaved.
    markSaved();
}

void frmAdd::disableWrapForMud()
{
    // MUD worlds get no wrapping. The wrap fields are emptied, so a save stores empty WrapAt and
    // Indent text.
    chWW->setChecked(false);
    chWW->setEnabled(false);
    txtInd->clear();
    txtWW->clear();
}

void frmAdd::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Each time the window becomes active, focus moves to the site list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        cmbWorlds->setFocus();
}

void frmAdd::closeEvent(QCloseEvent* event)
{
    // The window is never unloaded: its close box cancels.
    event->ignore();
    cmdCancel_Click();
}

void frmAdd::cmbWorlds_DblClick(QListWidgetItem* item)
{
    // The clicked item is made current before connecting, because cmdConnect_Click uses the name
    // shown in txtName.
    if (item)
        cmbWorlds->setCurrentItem(item);
    ShowSite();
    cmdConnect_Click();
}

void frmAdd::OpType_Click()
{
    markUnsaved();
    if (OpMUD->isChecked()) {
        disableWrapForMud();
    } else {
        chWW->setEnabled(true);
    }
}

void frmAdd::cmbEncoding_Click()
{
    markUnsaved();
}

void frmAdd::chCompress_Click()
{
    markUnsaved();
}

void frmAdd::cmdTextCol_Click()
{
    // Always-on-top is dropped while the font dialog is open and restored afterwards, whatever the
    // choice.
    m_ui.setAlwaysOnTop(this, false);
    const std::optional<QFont> chosen = m_ui.chooseFont(this, lblColor->font());
    if (chosen) {
        markUnsaved();
        // The chosen font goes through FontChoiceOf and back, so the preview holds only what a
        // saved FontChoice can keep.
        lblColor->setFont(QFontOf(FontChoiceOf(*chosen)));
    }
    m_ui.setAlwaysOnTop(this, true);
}

void frmAdd::cmdNew_Click()
{
    txtName->clear();
    txtHost->clear();
    txtPort->clear();
    txtUserId->clear();
    txtPass->clear();
    // A new site wraps at 80 with an indent of 2.
    txtWW->setText(QStringLiteral("80"));
    txtInd->setText(QStringLiteral("2"));
    OpMUSH->setChecked(true);
    chWW->setEnabled(true);
    chWW->setChecked(true);
    cmbEncoding->setCurrentIndex(cmbEncoding->findData(int(WorldEncoding::Utf8)));
    chCompress->setChecked(true);
    chSilent->setChecked(false);
    chTLS->setChecked(false);
    chReconnect->setChecked(false);

    // A new site takes the program's defaults: the default font, the screen's send colours for the
    // preview, and the screen's text and background indices for the colour lists.
    const ProgramState& state = m_program.state;
    lblColor->setFont(QFontOf(state.DefaultFont));
    SetWidgetColour(lblColor, ColourRole::Text, ColourFromValue(state.Screen.SendText));
    SetWidgetColour(lblColor, ColourRole::Background, ColourFromValue(state.Screen.SendColor));
    ShowColourListValue(FC, state.Screen.TFColor);
    ShowColourListValue(BC, state.Screen.TBColor);

    // Only a new site expands the window; finishConnect and cancel make it compact again.
    setExpandedSize();
    markSaved();
}

void frmAdd::cmdSave_Click()
{
    const QString name = txtName->text();
    const SiteFields fields = fieldsOfWindow();
    // Checked against every stored name, so a name that differs from a stored one only in letter
    // case is refused.
    if (const auto refusal = SaveRefusal(name, fields, m_store.names())) {
        m_program.ShowMessage(*refusal, MessageKind::Warning);
        return;
    }
    // An exact name match means overwriting, which the player must confirm.
    const bool exists = m_store.firstIndexOf(name) >= 0;
    if (exists
        && m_program.AskYesNo(QStringLiteral("Site ") + name + QStringLiteral(" already exists. Overwrite it?"), 1)
            == 0)
        return;
    SettingsWrite write(m_program, QStringLiteral("the site ") + name);
    m_store.SaveSite(write, name, fields);
    // The site's section is written before its name joins the order, and the write stops at the
    // first failure. So a failed section write never adds a name.
    if (!exists)
        m_store.AddSiteName(write, name);
    if (!write.finish()) {
        // What the window holds was not stored: it stays there, marked as unsaved.
        markUnsaved();
        return;
    }
    markSaved();
    // The book is reloaded and the site selected again by name, because sorting may have moved it
    // in the list.
    LoadSiteBook();
    SelectSite(name);
}

void frmAdd::cmdList_Click()
{
    m_siteList->Open();
}

void frmAdd::cmdConnect_Click()
{
    // One attempt at a time from this window, whichever way it is asked for (the button, a
    // double-click on a site).
    if (m_connecting)
        return;
    // The last stored site of that exact name is the one connected.
    const int site = m_store.lastIndexOf(txtName->text());
    // Only a stored name can be connected; unsaved fields alone cannot.
    if (site < 0) {
        m_program.ShowMessage(QStringLiteral("Please save this world first."), MessageKind::Information);
        return;
    }
    markSaved();
    // m_connecting and the disabled button stay set until finishConnect is called.
    m_connecting = true;
    cmdConnect->setEnabled(false);
    m_ui.setAlwaysOnTop(this, false);
    hide();
    // The signal carries the Sites index; the window stays hidden while the connection is made.
    emit connectRequested(site);
}

void frmAdd::cmdCancel_Click()
{
    markSaved();
    // Any busy pointer left over is restored before the window hides and focus goes back to input.
    BusyPointer::restore();
    setCompactSize();
    m_ui.setAlwaysOnTop(this, false);
    hide();
    emit inputFocusRequested();
}

void frmAdd::Sites_Picked(const QString& line)
{
    // A site-list line holds the name, host and port as words 1 to 3. It carries no login, so user
    // and password are cleared.
    txtHost->setText(GetWord(line, 2));
    txtPort->setText(GetWord(line, 3));
    txtName->setText(GetWord(line, 1));
    txtUserId->clear();
    txtPass->clear();
}

void frmAdd::markUnsaved()
{
    SetWidgetColour(cmdSave, ColourRole::Text, kUnsavedColour);
}

void frmAdd::markSaved()
{
    SetWidgetColour(cmdSave, ColourRole::Text, kSavedColour);
}

SiteFields frmAdd::fieldsOfWindow() const
{
    SiteFields fields;
    // Blanks at the ends of a host or port are never meant (the site list leaves them), so
    // they are not stored.
    fields.Host = txtHost->text().trimmed();
    fields.Port = txtPort->text().trimmed();
    fields.UserId = txtUserId->text();
    fields.Password = txtPass->text();
    fields.Type = OpMUD->isChecked() ? kSiteTypeMud : kSiteTypeMush;
    fields.WordWrap = chWW->isChecked();
    // Wrap and indent are stored as typed; nothing here checks that they are numbers.
    fields.WrapAt = txtWW->text();
    fields.Indent = txtInd->text();
    const QFont font = lblColor->font();
    fields.Font = FontChoiceOf(font);
    fields.TFColor = ColourListValue(FC);
    fields.TBColor = ColourListValue(BC);
    fields.BoldANSI = chBold->isChecked();
    // The combo box holds each encoding's int value as item data, and it is cast back to
    // WorldEncoding.
    fields.Encoding = WorldEncoding(cmbEncoding->currentData().toInt());
    fields.Compress = chCompress->isChecked();
    fields.Silent = chSilent->isChecked();
    fields.TLS = chTLS->isChecked();
    // The trusted certificate is the stored site's; the window does not show it.
    const int stored = m_store.firstIndexOf(txtName->text());
    if (stored >= 0)
        fields.TLSPin = m_program.state.Sites[stored].TLSPin;
    fields.Reconnect = chReconnect->isChecked();
    return fields;
}

} // namespace lanthorn
