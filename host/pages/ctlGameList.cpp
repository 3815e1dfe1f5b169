#include "pages/ctlGameList.h"

#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "core/model/Game.h"
#include "core/QuorraFramework.h"
#include "pages/ctlButtonPanel.h"
#include "pages/FaceButton.h"
#include "pages/frmUpload.h"
#include "pages/PageLinks.h"
#include "pages/PageParts.h"
#include "pages/PracticeResults.h"
#include "presentation/Settings.h"

#include "cTransPictureBox.h"
#include "TransLabel.h"
#include "VarnelButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace {

const QString kFailed = QStringLiteral("Error listing the games.");
constexpr double kCaptionPoints = 9.75;
constexpr int kRowTops[5] = {297, 322, 348, 373, 399};
// The best-results table as designed: its frame, and the link line below it.
constexpr QRect kFrame(48, 244, 447, 182);
constexpr int kLinkGap = 4;
constexpr int kLinkLeft = 140, kLinkWidth = 150, kWordsLeft = 293;
// Play stands this far below the level panel at the least, Instructions below Play.
constexpr int kPlayTop = 175;
constexpr int kButtonGap = 4;
constexpr int kPanelGap = 6;
// A panel's caption starts this far into its button, and wants as much room after it.
constexpr int kCaptionIndent = 10;
// The least room between the buttons above the table and its frame.
constexpr int kTableGap = 8;
// The level panel's designed width, and the IDs of its page-turning places.
constexpr int kPanelWidth = 156;
const QString kPreviousPage = QStringLiteral("previous");
const QString kNextPage = QStringLiteral("next");

using PageParts::Label;
using kel::Quietly;

// A press is the top of the call: a failing data call is shown, not thrown on.
template <typename Step>
void Reported(Step step)
{
    kel::Guarded(kFailed, step);
}

ctlButtonPanel *Panel(QWidget *parent, const QRect &geometry)
{
    auto *p = new ctlButtonPanel(parent);
    p->SetTheFont(HostFont(kCaptionPoints, true));
    p->SetBorderStyle(1);
    p->SetAppearance(0);
    p->SetStickySelection(true);
    p->setGeometry(geometry);
    return p;
}

int TextWidth(const QWidget *w, const QString &text)
{
    return PageParts::TextWidth(w->font(), text);
}

} // namespace

ctlGameList::ctlGameList(QWidget *parent) : gdi::PictureSurface(parent)
{
    scale().setMode(gdi::ScalePixels);
    setBackColor(0xE0D0C0);

    m_lblTitle = PageParts::Heading(this, QRect(0, 3, 404, 33), 18);

    m_lblCat = Label(this, QRect(0, 39, 144, 18), kCaptionPoints);
    m_lblGame = Label(this, QRect(0, 39, 144, 18), kCaptionPoints);
    m_lblLevel = Label(this, QRect(0, 39, 144, 18), kCaptionPoints);
    m_cCatList = Panel(this, QRect(0, 60, 156, 138));
    m_cGameList = Panel(this, QRect(0, 60, 156, 73));
    m_cLevels = Panel(this, QRect(0, 61, 156, 108));
    connect(m_cCatList, &ctlButtonPanel::Click, this, [this](const QString &id) { Reported([&] { CategoryClick(id); }); });
    connect(m_cGameList, &ctlButtonPanel::Click, this, [this](const QString &id) { Reported([&] { GameClick(id); }); });
    connect(m_cLevels, &ctlButtonPanel::Click, this, [this](const QString &id) { Reported([&] { LevelClick(id); }); });

    m_cmdPlay = PageParts::Button(this, QRect(0, kPlayTop, 120, 23));
    m_cmdInstructions = PageParts::Button(this, QRect(0, kPlayTop + 23 + kButtonGap, 120, 23));
    m_butUpload = PageParts::Button(this, QRect(221, m_cmdInstructions->y(), 120, 23));
    m_butUpload->setCaption(QStringLiteral("Upload Scores"));
    connect(m_cmdPlay, &VarnelButton::Click, this, [this] { Reported([this] { ClickPlay(); }); });
    connect(m_cmdInstructions, &VarnelButton::Click, this, [this] { Reported([this] { ClickInstructions(); }); });
    connect(m_butUpload, &VarnelButton::Click, this, [this] { Reported([this] { ClickUpload(); }); });

    m_lblBestTime = PageParts::Heading(this, QRect(98, 249, 337, 24), 14.25);
    m_lblNameTitle = Label(this, QRect(118, 275, 100, 21), kCaptionPoints);
    m_lblScoreTitle = Label(this, QRect(224, 275, 60, 21), kCaptionPoints);
    m_lblTimeTitle = Label(this, QRect(312, 275, 60, 21), kCaptionPoints);
    m_lblDateTitle = Label(this, QRect(388, 275, 76, 21), kCaptionPoints);
    for (int r = 0; r < 5; ++r) {
        const int top = kRowTops[r];
        ResultRow &row = m_rows[size_t(r)];
        row.pos = Label(this, QRect(68, top, 27, 21), kCaptionPoints, 2);
        row.pos->setCaption(QStringLiteral("%1.").arg(r + 1));
        row.name = Label(this, QRect(118, top, 107, 21), kCaptionPoints);
        row.score = Label(this, QRect(228, top, 43, 21), kCaptionPoints, 1);
        row.time = Label(this, QRect(306, top, 43, 21), kCaptionPoints, 1);
        row.date = Label(this, QRect(372, top, 76, 21), kCaptionPoints);
    }

    m_lblURL = new QLabel(QLatin1String(PageLinks::SiteAddress), this);
    m_lblURL->setFont(HostFont(8.25, true));
    m_lblURL->setGeometry(kLinkLeft, 430, kLinkWidth, 13);
    m_lblURL->setStyleSheet(QStringLiteral("color: #0000C0;"));
    m_lblURL->setCursor(Qt::PointingHandCursor);
    m_lblURL->installEventFilter(this);
    m_lblNewGames = new QLabel(QStringLiteral("for more games"), this);
    m_lblNewGames->setFont(HostFont(8.25, true));
    m_lblNewGames->setGeometry(kWordsLeft, 430, 72, 13);

    // The table keeps its design shape; Relayout moves it as one.
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblBestTime, m_lblNameTitle, m_lblScoreTitle,
                                                       m_lblTimeTitle, m_lblDateTitle})
        m_table.push_back({w, w->geometry()});
    for (const ResultRow &row : m_rows)
        for (QWidget *w : std::initializer_list<QWidget *>{row.pos, row.name, row.score, row.time, row.date})
            m_table.push_back({w, w->geometry()});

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
    Relayout();
}

void ctlGameList::LoadLevels()
{
    if (!m_Game) {
        m_cLevels->hide();
        m_lblLevel->hide();
        m_cmdPlay->hide();
        m_cmdInstructions->hide();
        Relayout();
        return;
    }
    m_levelPage = 0;
    m_Level = 1;
    FillLevels();
    m_cLevels->show();
    m_lblLevel->show();
    m_cmdPlay->show();
    m_cmdInstructions->show();
    Relayout();
}

ctlGameList::LevelGrid ctlGameList::PlanLevels() const
{
    LevelGrid grid;
    // Rows: as many as leave Play, Instructions and the table on the page, and at least the
    // designed rows above Play.
    const int linkRoom = m_lblURL->isHidden() ? 0 : QFontMetrics(m_lblURL->font()).height() + kLinkGap;
    const int tableTop = height() - 2 - linkRoom - kFrame.height();
    const int panelBottom = tableTop - kTableGap - 2 * ctlButtonPanel::ButtonHeight - kButtonGap - 2 - kPanelGap;
    const int designRows = (kPlayTop - kPanelGap - m_cLevels->y() - 2) / ctlButtonPanel::ButtonHeight;
    grid.rows = std::max({1, designRows, (panelBottom - m_cLevels->y() - 2) / ctlButtonPanel::ButtonHeight});

    const auto widest = [this](bool numbersOnly) {
        return TextWidth(m_cLevels, numbersOnly ? QString::number(m_Levels)
                                                : LangText(9) + QLatin1Char(' ') + QString::number(m_Levels));
    };
    // "Level 12" captions while they fit; past that, the numbers alone under the "Level"
    // heading, in as many columns as fit up to the page's edge.
    grid.width = kPanelWidth;
    grid.columns = std::max(1, (kPanelWidth - 2) / (widest(false) + kCaptionIndent));
    if (m_Levels <= grid.rows * grid.columns) {
        grid.columns = std::clamp((m_Levels + grid.rows - 1) / grid.rows, 1, grid.columns);
        return grid;
    }
    grid.numbersOnly = true;
    const int cell = widest(true) + kCaptionIndent;
    grid.width = std::max(kPanelWidth, std::min(width() - 4 - m_cLevels->x(), kPanelWidth + 2 * cell));
    grid.columns = std::max(1, (grid.width - 2) / cell);
    if (m_Levels <= grid.rows * grid.columns) {
        grid.columns = std::clamp((m_Levels + grid.rows - 1) / grid.rows, 1, grid.columns);
        return grid;
    }
    // Still more: pages of levels, the last two places turning the page.
    grid.perPage = std::max(1, grid.rows * grid.columns - 2);
    return grid;
}

void ctlGameList::FillLevels()
{
    const LevelGrid grid = PlanLevels();
    const int pages = grid.perPage > 0 ? (m_Levels + grid.perPage - 1) / grid.perPage : 1;
    m_levelPage = std::clamp(m_levelPage, 0, pages - 1);
    const int first = grid.perPage > 0 ? m_levelPage * grid.perPage + 1 : 1;
    const int last = grid.perPage > 0 ? std::min(m_Levels, first + grid.perPage - 1) : m_Levels;
    m_cLevels->ClearButtons();
    for (int i = first; i <= last; ++i)
        m_cLevels->Add(grid.numbersOnly ? QString::number(i) : LangText(9) + QLatin1Char(' ') + QString::number(i),
                       QString::number(i));
    if (pages > 1) {
        // Every page has the same places, so the panel keeps its size, and the arrows keep
        // the last two; an arrow that would lead nowhere is left out.
        for (int i = last - first + 1; i < grid.perPage; ++i)
            m_cLevels->Add(QString(), QString());
        if (m_levelPage > 0)
            m_cLevels->Add(QStringLiteral("\u25C0"), kPreviousPage);
        else
            m_cLevels->Add(QString(), QString());
        if (m_levelPage < pages - 1)
            m_cLevels->Add(QStringLiteral("\u25B6"), kNextPage);
        else
            m_cLevels->Add(QString(), QString());
    }
    m_cLevels->resize(grid.width, m_cLevels->height());
    const int shown = m_cLevels->Count();
    m_cLevels->SetMaxRows((shown + grid.columns - 1) / grid.columns);
    m_cLevels->UpdateButtons();
    if (m_Level >= first && m_Level <= last)
        m_cLevels->SetSelection(m_Level - first + 1);
}

void ctlGameList::ShowLevelPage(int step)
{
    m_levelPage += step;
    FillLevels();
    Relayout();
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
    // No more levels than the catalogue keeps for a game.
    m_Levels = std::min<int>(CGame::MaxLevels, PracticeResults::LevelCount(m_Game->GetSetting(
                                                   QStringLiteral("config"), QStringLiteral("levels"))));
    LoadLevels();
}

void ctlGameList::LevelClick(const QString &id)
{
    if (id == kPreviousPage || id == kNextPage) {
        ShowLevelPage(id == kNextPage ? 1 : -1);
        return;
    }
    m_Level = id.toInt();
    ShowBestTimes();
}

void ctlGameList::ShowBestTimes()
{
    QVector<PracticeResults::Play> plays;
    if (m_Game) {
        const auto results = m_Game->BestTimes(m_Level, ModePractice);
        for (int i = 1; i <= results->Count() && i <= PracticeResults::Rows; ++i) {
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
    const auto rows = PracticeResults::BestRows(plays, name, LangText(506));
    for (int r = 0; r < PracticeResults::Rows; ++r) {
        const ResultRow &row = m_rows[size_t(r)];
        // A long name is cut with an ellipsis before it reaches the score column.
        row.name->setCaption(QFontMetrics(row.name->Font())
                                 .elidedText(rows[size_t(r)].name, Qt::ElideRight, row.name->width() - 4));
        row.name->setToolTip(rows[size_t(r)].name);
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

void ctlGameList::ClickUpload()
{
    ShowUploadDialog(this);
}

void ctlGameList::SkinUp()
{
    Quietly([this] { SetStrings(); });
    // Parts stand where this size puts them before the headings take the picture under them.
    Quietly([this] {
        if (m_Game && !m_cLevels->isHidden())
            FillLevels();
        Relayout();
    });
    Quietly([this] { PageParts::PaintWindowBackground(this); });
    Quietly([this] { m_cCatList->SetSkin(); });
    Quietly([this] { m_cGameList->SetSkin(); });
    Quietly([this] { m_cLevels->SetSkin(); });
    Quietly([this] { MarkSelections(); });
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

void ctlGameList::MarkSelections()
{
    // Rebuilt panels show no mark: mark again what Play and the table go by.
    const auto mark = [](ctlButtonPanel *panel, const QString &id) {
        for (int i = 1; i <= panel->Count(); ++i)
            if (panel->ID(i) == id)
                return panel->MarkSelected(i);
    };
    if (m_Category)
        mark(m_cCatList, QString::number(m_Category->Key()));
    if (m_Game) {
        mark(m_cGameList, QString::number(m_Game->Key()));
        mark(m_cLevels, QString::number(m_Level));
    }
}

void ctlGameList::resizeEvent(QResizeEvent *event)
{
    gdi::PictureSurface::resizeEvent(event);
    // The room for levels depends on the page's height.
    if (m_Game && !m_cLevels->isHidden())
        FillLevels();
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

    // Play and Instructions under the level panel, the upload button level with Instructions.
    int playTop = kPlayTop;
    if (!m_cLevels->isHidden())
        playTop = std::max(playTop, m_cLevels->geometry().bottom() + 1 + kPanelGap);
    m_cmdPlay->move(m_cmdPlay->x(), playTop);
    m_cmdInstructions->move(m_cmdInstructions->x(), playTop + m_cmdPlay->height() + kButtonGap);
    m_butUpload->move(m_butUpload->x(), m_cmdInstructions->y());

    // The table where it was designed, pushed down only as far as a tall level panel and the
    // buttons under it need, and raised as far as the link line needs to stay on the page.
    int above = 0;
    for (const QWidget *part : std::initializer_list<const QWidget *>{
             m_cCatList, m_cGameList, m_cLevels, m_cmdPlay, m_cmdInstructions, m_butUpload})
        if (!part->isHidden())
            above = std::max(above, part->geometry().bottom() + 1);
    const int linkHeight = m_lblURL->isHidden() ? 0 : QFontMetrics(m_lblURL->font()).height();
    int top = kFrame.top();
    if (linkHeight > 0)
        top = std::min(top, height() - 2 - linkHeight - kLinkGap - kFrame.height());
    top = std::max(top, above + kTableGap);
    // A page narrower than the design still shows the table's right edge.
    const int left = std::clamp(w - 2 - (kFrame.right() + 1), -kFrame.left(), 0);
    const QPoint shift(left, top - kFrame.top());
    m_frame = kFrame.translated(shift);
    for (const auto &[part, designed] : m_table)
        part->setGeometry(designed.translated(shift));
    // The see-through headings keep the picture that was under them: moved, they take it
    // again from where they stand now.
    m_lblTitle->Draw();
    m_lblBestTime->Draw();

    // The link and the words after it at their designed places below the table: the link at
    // its designed width, so a press beside the address opens it too, and the words as wide
    // as their text; they move right only when a long address would reach them.
    const int linkWidth = TextWidth(m_lblURL, m_lblURL->text());
    const int space = TextWidth(m_lblNewGames, QStringLiteral(" "));
    const int wordsWidth = TextWidth(m_lblNewGames, m_lblNewGames->text());
    const int linkTop = m_frame.bottom() + 1 + kLinkGap;
    const int lineHeight = std::max(linkHeight, QFontMetrics(m_lblNewGames->font()).height());
    m_lblURL->setGeometry(kLinkLeft + shift.x(), linkTop, kLinkWidth, lineHeight);
    m_lblNewGames->setGeometry(std::max(kWordsLeft, kLinkLeft + linkWidth + space) + shift.x(), linkTop, wordsWidth,
                               lineHeight);
    update();
}

bool ctlGameList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblURL && PageLinks::LeftClickOf(m_lblURL, event)) {
        PageLinks::OpenWebAddress(QStringLiteral("http://") + m_lblURL->text());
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
    p.drawRoundedRect(QRectF(m_frame).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
