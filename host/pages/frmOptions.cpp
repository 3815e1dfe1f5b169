/*
 * The options dialog lets the player choose a skin from the list, turn sound on or off and pick
 * the white background. When online, it also shows a link to find more skins. The constructor
 * builds the controls at fixed design places, loads their captions, skins the buttons and reads
 * the current settings from the globals. It then fills the skin list, whose selection keeps m_Skin
 * in step through the combo's lambda. OK runs ApplyOptions and closes with 1; Cancel closes with 0
 * and writes no global.
 */
#include "pages/frmOptions.h"

#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"
#include "pages/PageLinks.h"
#include "pages/Pages.h"
#include "presentation/Settings.h"

#include "presentation/Presentation.h"
#include "VarnelButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QUrl>

namespace {

// A bold, plain-text label with a see-through background, so the dialog's picture shows behind the
// caption.
QLabel *Caption(QWidget *parent, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(HostFont(10, true));
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

frmOptions::frmOptions(QWidget *parent) : DialogBase(parent)
{
    setFixedSize(378, 278);
    lblTitle = Caption(this, QRect(55, 6, 259, 38));
    lblTitle->setFont(HostFont(15.75, true));
    lblTitle->setAlignment(Qt::AlignCenter);
    DragBy(lblTitle);
    picSkin = Caption(this, QRect(100, 60, 43, 16));
    picSkin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboSkin = new QComboBox(this);
    cboSkin->setGeometry(144, 59, 136, 21);
    lblURL = new QLabel(this);
    lblURL->setGeometry(62, 83, 150, 13);
    lblURL->setText(QLatin1String(SiteAddress));
    lblURL->setStyleSheet(QStringLiteral("color: #0000C0;"));
    lblURL->setCursor(Qt::PointingHandCursor);
    lblURL->hide();
    lblNewSkins = new QLabel(QStringLiteral("for more skins"), this);
    lblNewSkins->setGeometry(215, 83, 81, 13);
    lblNewSkins->hide();
    // Small enough for the link's line, as the practice page's link is.
    for (QLabel *l : {lblURL, lblNewSkins})
        l->setFont(HostFont(8.25));
    chkSoundOn = new QCheckBox(this);
    chkSoundOn->setGeometry(31, 119, 14, 13);
    picSoundOn = Caption(this, QRect(50, 116, 304, 19));
    chkWhiteBackground = new QCheckBox(this);
    chkWhiteBackground->setGeometry(31, 148, 14, 13);
    picWhiteBackground = Caption(this, QRect(50, 146, 304, 19));
    cmdOK = new VarnelButton(this);
    cmdOK->setGeometry(235, 243, 60, 23);
    cmdCancel = new VarnelButton(this);
    cmdCancel->setGeometry(304, 243, 60, 23);
    for (VarnelButton *b : {cmdOK, cmdCancel})
        b->setFont(HostFont(9.75, true));
    connect(cmdOK, &VarnelButton::Click, this, &frmOptions::PressOK);
    connect(cmdCancel, &VarnelButton::Click, this, &frmOptions::PressCancel);
    // A name not found in gSkins, or no gSkins at all, leaves m_Skin null, and ChooseSkin later
    // receives that null.
    connect(cboSkin, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        m_Skin = gSkins && gSkins->Contains(name) ? gSkins->Item(name) : nullptr;
    });
    // The filter turns a left click on the address into opening it in the browser.
    lblURL->installEventFilter(this);

    LoadCaptions();
    if (gFramework) {
        gFramework->SkinButton(cmdOK);
        gFramework->SkinButton(cmdCancel);
        gFramework->SkinPicbox(this);
    }
    chkSoundOn->setChecked(gSoundOn);
    chkWhiteBackground->setChecked(gWhiteBackground);
    if (gOnline) {
        lblURL->show();
        lblNewSkins->show();
    }
    // This runs after the lambda is connected, so the clearing and adding in FillSkinList already
    // set m_Skin.
    FillSkinList();
}

void frmOptions::LoadCaptions()
{
    lblTitle->setText(LangText(601));
    picSkin->setText(LangText(602));
    picSoundOn->setText(LangText(603));
    picWhiteBackground->setText(LangText(604));
    cmdOK->setCaption(LangText(1));
    cmdCancel->setCaption(LangText(2));
}

void frmOptions::FillSkinList()
{
    // Both clear() and the first addItem change the combo's current text, which fires the lambda,
    // so m_Skin ends on whichever item is finally selected.
    cboSkin->clear();
    if (gSkins)
        for (const auto &skin : *gSkins)
            cboSkin->addItem(skin->Name());
    if (gSkin) {
        // Qt::MatchFixedString compares without regard to case, so a skin named "Blue" still
        // matches "blue".
        const int current = cboSkin->findText(gSkin->Name(), Qt::MatchFixedString);
        if (current >= 0)
            cboSkin->setCurrentIndex(current);
        else
            m_Skin = gSkin;   // the skin in use stays when it is not offered
    }
}

void frmOptions::PressOK()
{
    HostSound(QStringLiteral("highbeep"));
    ApplyOptions();
    done(1);
}

void frmOptions::PressCancel()
{
    HostSound(QStringLiteral("highbeep"));
    done(0);
}

void frmOptions::ApplyOptions()
{
    // A second call made while one is still applying returns at once and applies nothing.
    if (m_ApplyBusy)
        return;
    m_ApplyBusy = true;
    hide();
    ChooseSkin(m_Skin);
    gSoundOn = chkSoundOn->isChecked();
    // The host's sounds and every game's own follow the one setting.
    if (gSounds)
        gSounds->setSoundOn(gSoundOn);
    if (gGames)
        for (const auto &game : *gGames)
            game->Sounds().setSoundOn(gSoundOn);
    gWhiteBackground = chkWhiteBackground->isChecked();
    // This comes last, so it runs with the new skin and the new background setting already in
    // place.
    PageLinks::SetSkin();
    m_ApplyBusy = false;
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblURL && PageLinks::LeftClickOf(lblURL, event))
        PageLinks::OpenWebAddress(QStringLiteral("http://") + lblURL->text());
    return DialogBase::eventFilter(watched, event);
}

void ShowOptionsDialog(QWidget *owner)
{
    // With no owner, the main window becomes the parent. The dialog lives on the stack and is
    // destroyed when exec returns.
    QWidget *parent = owner ? owner : PageLinks::Window();
    frmOptions dialog(parent);
    if (parent)
        dialog.CentreOn(parent);
    dialog.exec();
}
