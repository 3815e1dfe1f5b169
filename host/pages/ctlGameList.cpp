#include "pages/ctlGameList.h"

#include "core/Error.h"
#include "core/ErrorSink.h"
#include "core/Globals.h"
#include "core/QuorraFramework.h"
#include "core/Settings.h"
#include "core/model/DataGlobals.h"
#include "pages/FaceButton.h"
#include "pages/PageLinks.h"
#include "pages/PracticeResults.h"
#include "pages/ctlButtonPanel.h"

#include "TransLabel.h"
#include "VarnelButton.h"
#include "cTransPictureBox.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace {

const QString kSiteAddress = QStringLiteral("www.kelvara.example");
constexpr int kRowTops[5] = {297, 322, 348, 373, 399};

template <typename Step>
void Quietly(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

// Handlers of presses are the top of the call: a failing data call is shown, not thrown on.
template <typename Step>
void Reported(Step step)
{
    try {
        step();
    } catch (const kel::Error &e) {
        ReportError(QStringLiteral("Error listing the games."), e.description());
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Error listing the games."), QString::fromLocal8Bit(e.what()));
    }
}

cTransPictureBox *Label(QWidget *parent, const QRect &geometry, double points, int align = 0)
{
    auto *l = new cTransPictureBox(parent);
    l->setBorderStyle(0);
    l->setFont(HostFont(points, true));
    l->setAlign(align);
    l->setGeometry(geometry);
    return l;
}

ctlButtonPanel *Panel(QWidget *parent, const QRect &geometry)
{
    auto *p = new ctlButtonPanel(parent);
    p->SetTheFont(HostFont(9.75, true));
    p->SetBorderStyle(1);
    p->SetAppearance(0);
    p->SetStickySelection(true);
    p->setGeometry(geometry);
    return p;
}

VarnelButton *Button(QWidget *parent, const QRect &geometry)
{
    auto *b = new VarnelButton(parent);
    b->setFont(HostFont(9.75, true));
    b->setGeometry(geometry);
    return b;
}

} // namespace

ctlGameList::ctlGameList(QWidget *parent) : gdi::PictureSurface(parent)
{
    scale().setMode(gdi::ScalePixels);
    setBackColor(0xE0D0C0);

    m_lblTitle = new TransLabel(this);
    m_lblTitle->setFont(HostFont(18, true));
    m_lblTitle->setAlign(1);
    m_lblTitle->setGeometry(0, 3, 404, 33);

    m_lblCat = Label(this, QRect(0, 39, 144, 18), 9.75);
    m_lblGame = Label(this, QRect(0, 39, 144, 18), 9.75);
    m_lblLevel = Label(this, QRect(0, 39, 144, 18), 9.75);
    m_cCatList = Panel(this, QRect(0, 60, 156, 138));
    m_cGameList = Panel(this, QRect(0, 60, 156, 73));
    m_cLevels = Panel(this, QRect(0, 61, 156, 108));
    connect(m_cCatList, &ctlButtonPanel::Click, this, [this](const QString &id) { Reported([&] { CategoryClick(id); }); });
    connect(m_cGameList, &ctlButtonPanel::Click, this, [this](const QString &id) { Reported([&] { GameClick(id); }); });
    connect(m_cLevels, &ctlButtonPanel::Click, this, [this](const QString &id) { Reported([&] { LevelClick(id); }); });

    m_cmdPlay = Button(this, QRect(0, 175, 120, 23));
    m_cmdInstructions = Button(this, QRect(0, 202, 120, 23));
    m_butUpload = Button(this, QRect(221, 202, 120, 23));
    m_butUpload->setCaption(QStringLiteral("Upload Scores"));
    connect(m_cmdPlay, &VarnelButton::Click, this, [this] { Reported([this] { ClickPlay(); }); });
    connect(m_cmdInstructions, &VarnelButton::Click, this, [this] { Reported([this] { ClickInstructions(); }); });
    // The upload dialog is its own piece of work; until it is there the button opens nothing.

    m_lblBestTime = new TransLabel(this);
    m_lblBestTime->setFont(HostFont(14.25, true));
    m_lblBestTime->setAlign(1);
    m_lblBestTime->setGeometry(98, 249, 337, 24);
    m_lblNameTitle = Label(this, QRect(118, 275, 100, 21), 9.75);
    m_lblScoreTitle = Label(this, QRect(224, 275, 60, 21), 9.75);
    m_lblTimeTitle = Label(this, QRect(312, 275, 60, 21), 9.75);
    m_lblDateTitle = Label(this, QRect(388, 275, 76, 21), 9.75);
    for (int r = 0; r < 5; ++r) {
        const int top = kRowTops[r];
        ResultRow &row = m_rows[size_t(r)];
        row.pos = Label(this, QRect(68, top, 27, 21), 9.75, 2);
        row.pos->setCaption(QStringLiteral("%1.").arg(r + 1));
        row.name = Label(this, QRect(118, top, 107, 21), 9.75);
        row.score = Label(this, QRect(228, top, 43, 21), 9.75, 1);
        row.time = Label(this, QRect(306, top, 43, 21), 9.75, 1);
        row.date = Label(this, QRect(372, top, 76, 21), 9.75);
    }

    m_lblURL = new QLabel(kSiteAddress, this);
    m_lblURL->setFont(HostFont(8.25, true));
    m_lblURL->setGeometry(140, 430, 150, 13);
    m_lblURL->setStyleSheet(QStringLiteral("color: #0000C0;"));
    m_lblURL->setCursor(Qt::PointingHandCursor);
    m_lblURL->installEventFilter(this);
    m_lblNewGames = new QLabel(QStringLiteral("for more games"), this);
    m_lblNewGames->setFont(HostFont(8.25, true));
    m_lblNewGames->setGeometry(293, 430, 72, 13);

    for (QWidget *w : std::initializer_list<QWidget *>{m_cmdPlay, m_cmdInstructions, m_butUpload,
                                                       m_lblGame, m_lblLevel, m_lblURL, m_lblNewGames})
        w->hide();

    // Creation: one level until a game says otherwise; the online extras only when online.
    m_Levels = 1;
    if (gOnline) {
        m_butUpload->show();
        m_lblURL->show();
        m_lblNewGames->show();
    }
    SetStrings();
    ShowBestTimes();
    PageLinks::SizeSurface(this, 505, 446);
}

void ctlGameList::SetStrings()
{
    m_lblTitle->setCaption(LangText(2001));
    m_lblCat->setCaption(LangText(2002));
    m_lblGame->setCaption(LangText(2003));
    m_lblLevel->setCaption(LangText(2004));
    m_cmdPlay->setCaption(LangText(2005));
    m_cmdInstructions->setCaption(LangText(2006));
    m_lblBestTime->setCaption(LangText(2007));
    m_lblNameTitle->setCaption(LangText(2008));
    m_lblScoreTitle->setCaption(LangText(2009));
    m_lblTimeTitle->setCaption(LangText(2010));
    m_lblDateTitle->setCaption(LangText(2011));
}

void ctlGameList::LoadCatList()
{
    if (m_cCatList->Count() > 0)
        return;
    m_cCatList->ClearButtons();
    if (gCategories) {
        for (const auto &category : *gCategories)
            m_cCatList->Add(category->LocalName(), QString::number(category->Key()));
    }
    m_cCatList->UpdateButtons();
    LoadGameList();
    SkinUp();
}

void ctlGameList::LoadGameList()
{
    if (!m_Category) {
        m_cGameList->hide();
        m_cLevels->hide();
        m_lblGame->hide();
        m_lblLevel->hide();
        ShowBestTimes();
        return;
    }
    m_cGameList->ClearButtons();
    if (gGames) {
        for (const auto &game : *gGames)
            if (game->Category() == m_Category->Key())
                m_cGameList->Add(game->Name(), QString::number(game->Key()));
    }
    m_cGameList->UpdateButtons();
    m_cGameList->show();
    m_lblGame->show();
    LoadLevels();
}

void ctlGameList::LoadLevels()
{
    if (!m_Game) {
        m_cLevels->hide();
        m_lblLevel->hide();
        m_cmdPlay->hide();
        m_cmdInstructions->hide();
        return;
    }
    m_cLevels->ClearButtons();
    for (int i = 1; i <= m_Levels; ++i)
        m_cLevels->Add(LangText(9) + QLatin1Char(' ') + QString::number(i), QString::number(i));
    m_cLevels->UpdateButtons();
    m_cLevels->SetSelection(1); // marks level 1 and lists its results
    m_Level = 1;
    m_cLevels->show();
    m_lblLevel->show();
    m_cmdPlay->show();
    m_cmdInstructions->show();
}

void ctlGameList::CategoryClick(const QString &id)
{
    m_Category = gCategories->Item(QStringLiteral("K") + id);
    m_Game.reset();
    LoadGameList();
    ShowBestTimes();
}

void ctlGameList::GameClick(const QString &id)
{
    m_Game = gGames->Item(id.toInt());
    m_Levels = PracticeResults::LevelCount(m_Game->GetSetting(QStringLiteral("config"), QStringLiteral("levels")));
    LoadLevels();
}

void ctlGameList::LevelClick(const QString &id)
{
    m_Level = id.toInt();
    ShowBestTimes();
}

void ctlGameList::ShowBestTimes()
{
    QVector<PracticeResults::Play> plays;
    if (m_Game) {
        const auto results = m_Game->BestTimes(m_Level, ModePractice);
        for (int i = 1; i <= results->Count() && i <= PracticeResults::kRows; ++i) {
            const auto play = results->Item(i);
            plays.push_back({play->Player(), play->Score(), play->Time(), play->Timestamp()});
        }
    }
    const auto name = [](int key) -> std::optional<QString> {
        if (!gPlayers)
            return std::nullopt;
        try {
            return gPlayers->Item(key)->Name();
        } catch (const kel::Error &) {
            return std::nullopt; // the player has been deleted since
        }
    };
    const auto rows = PracticeResults::BestRows(plays, name);
    for (int r = 0; r < PracticeResults::kRows; ++r) {
        const ResultRow &row = m_rows[size_t(r)];
        row.name->setCaption(rows[size_t(r)].name);
        row.score->setCaption(rows[size_t(r)].score);
        row.time->setCaption(rows[size_t(r)].time);
        row.date->setCaption(rows[size_t(r)].date);
    }
}

void ctlGameList::ClickPlay()
{
    HostSound(QStringLiteral("highbeep"));
    if (m_Game)
        PageLinks::StartGame(m_Game, m_Level);
}

void ctlGameList::ClickInstructions()
{
    HostSound(QStringLiteral("highbeep"));
    if (m_Game)
        PageLinks::Instructions(m_Game, m_Level);
}

void ctlGameList::SkinUp()
{
    Quietly([this] { SetStrings(); });
    Quietly([this] {
        const QImage background = PageLinks::GameBackgroundUnder(this);
        if (background.isNull())
            return;
        QPainter p(&image());
        p.drawImage(0, 0, background);
    });
    Quietly([this] { m_cCatList->SetSkin(); });
    Quietly([this] { m_cGameList->SetSkin(); });
    Quietly([this] { m_cLevels->SetSkin(); });
    Quietly([this] {
        if (!gFramework)
            return;
        Quietly([this] { gFramework->SkinButton(m_cmdPlay); });
        Quietly([this] { gFramework->SkinButton(m_cmdInstructions); });
        Quietly([this] { gFramework->SkinButton(m_butUpload); });
    });
    Quietly([this] {
        update();
        m_lblTitle->Draw();
        m_lblBestTime->Draw();
    });
}

void ctlGameList::resizeEvent(QResizeEvent *event)
{
    gdi::PictureSurface::resizeEvent(event);
    Relayout();
}

void ctlGameList::Relayout()
{
    const int w = width();
    m_lblTitle->move((w - m_lblTitle->width()) / 2, m_lblTitle->y());
    m_cGameList->move((w - m_cGameList->width()) / 2, m_cGameList->y());
    m_cCatList->move(m_cGameList->x() - m_cCatList->width() - 10, m_cCatList->y());
    m_cLevels->move(m_cGameList->x() + m_cGameList->width() + 10, m_cLevels->y());
    m_cmdPlay->move(m_cLevels->x() + 18, m_cmdPlay->y());
    m_cmdInstructions->move(m_cmdPlay->x(), m_cmdInstructions->y());
    m_butUpload->move((w - m_butUpload->width()) / 2, m_butUpload->y());
    m_lblCat->move(m_cCatList->x(), m_lblCat->y());
    m_lblGame->move(m_cGameList->x(), m_lblGame->y());
    m_lblLevel->move(m_cLevels->x(), m_lblLevel->y());
}

bool ctlGameList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblURL && event->type() == QEvent::MouseButtonRelease) {
        QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + m_lblURL->text()));
        return true;
    }
    return gdi::PictureSurface::eventFilter(watched, event);
}

void ctlGameList::paintEvent(QPaintEvent *event)
{
    gdi::PictureSurface::paintEvent(event);
    // The rounded frame round the best-results table.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(48.5, 244.5, 446, 181), 12, 12);
}
