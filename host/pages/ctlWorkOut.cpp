/*
 * Builds the workout page: a heading, a next-due line, a start button, a column of category rows,
 * a column of game rows for the chosen category, and a message at the foot. ListCats is the main
 * refresh. It reads the current workout from gPlayer, passes the categories to WorkOutRows for
 * captions and states, fills the category rows and sets the headings, then calls ListGames and
 * PlaceMessage. Rows are created on demand by CatRowAt and GameRowAt. Row 0 of each column is made
 * in the constructor and is the anchor the other rows are placed from. Relayout recentres the
 * columns, headings and message on resize.
 */
#include "pages/ctlWorkOut.h"

#include "core/db/DbDate.h"
#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "core/PlayRecord.h"
#include "core/QuorraFramework.h"
#include "pages/AwardPictures.h"
#include "pages/AwardSymbols.h"
#include "pages/FaceButton.h"
#include "pages/PageLinks.h"
#include "pages/PageParts.h"
#include "pages/WorkOutRows.h"

#include "cTransPictureBox.h"
#include "TransLabel.h"
#include "VarnelButton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Row 0 of both columns sits at this y. Each later row sits 59 + kRowGap pixels below the one
// before it.
constexpr int kRowTop = 76;
constexpr int kRowGap = 4;
// Room kept free at the page's left and right edges and between a caption and its neighbour.
constexpr int kMargin = 6;
constexpr double kCaptionPoints = 9.75;
constexpr double kSmallestPoints = 7.5;
constexpr int kWorkoutWidth = 500;
constexpr double kWorkoutPoints = 18;
constexpr int kNextDueWidth = 470;
constexpr double kNextDuePoints = 12;
constexpr int kAwardsLeft = 65;
constexpr int kMessageWidth = 478, kMessageHeight = 44;
constexpr gdi::ColorRef kWhite = 0xFFFFFF;
constexpr gdi::ColorRef kYellow = 0x00FFFF; // colour numbers are 0xBBGGRR
// The text kel::Guarded is given for every press run through Reported.
const QString kFailed = QStringLiteral("Error updating the workout.");

// Text wraps LangText so that it can be passed as a function to the WorkOutRows builders.
QString Text(int n)
{
    return LangText(n);
}

using PageParts::Label;
using kel::Quietly;
using PageParts::TextWidth;

// A press is the top of the call: a failing data call is shown, not thrown on.
template <typename Step>
void Reported(Step step)
{
    kel::Guarded(kFailed, step);
}

} // namespace

ctlWorkOut::ctlWorkOut(QWidget *parent) : gdi::PictureSurface(parent)
{
    scale().setMode(gdi::ScalePixels);
    setBackColor(0xE0D0C0);

    m_lblWorkout = PageParts::Heading(this, QRect(0, 2, kWorkoutWidth, 33), kWorkoutPoints);
    m_lblNextDue = PageParts::Heading(this, QRect(0, 36, kNextDueWidth, 33), kNextDuePoints);
    m_butNextWorkout = PageParts::Button(this, QRect(0, 42, 120, 24));
    connect(m_butNextWorkout, &VarnelButton::Click, this, [this] { Reported([this] { ClickNextWorkout(); }); });

    m_lblMessage = Label(this, QRect(0, 0, kMessageWidth, kMessageHeight), kCaptionPoints, 1);
    m_lblMessage->setForeColor(0xFF0000);
    m_lblMessage->hide();

    // The tick and four award symbols are loaded once and then drawn into row images with
    // DrawKeyed.
    m_picTick = AwardPictures::Tick();
    for (int s = 0; s < 4; ++s)
        m_picSymbols[s] = AwardPictures::Symbol(AwardSymbols::Symbol(s));

    // Row 0 of each column must exist before SetStrings, which writes to m_games[0] without a
    // check, and before any later row, which is placed from row 0.
    CatRowAt(0);
    GameRowAt(0);
    SetStrings();
    PageLinks::SizeSurface(this, 505, 386);
}

ctlWorkOut::CatRow &ctlWorkOut::CatRowAt(int row)
{
    // Row i is placed i * 63 pixels below row 0, so row 2 sits at 76 + 126 = 202 while row 0 keeps
    // its y. Relayout moves only x.
    while (m_cats.size() <= row) {
        const int i = int(m_cats.size());
        CatRow r;
        r.pic = new gdi::PictureSurface(this);
        r.pic->scale().setMode(gdi::ScalePixels);
        PageLinks::SizeSurface(r.pic, 200, 59);
        r.pic->move(0, i == 0 ? kRowTop : m_cats[0].pic->y() + i * (59 + kRowGap));
        r.pic->setBackColor(kWhite);
        r.pic->Cls();
        // Clicks on the row's surface reach ClickCategory through eventFilter. Clicks on its two
        // labels reach it through their Click signals.
        r.pic->installEventFilter(this);
        r.lblCat = Label(r.pic, QRect(8, 0, 117, 27), kCaptionPoints, 0);
        r.lblCatScore = Label(r.pic, QRect(82, 0, 102, 27), kCaptionPoints, 2);
        r.lblCatScore->hide();
        connect(r.lblCat, &cTransPictureBox::Click, this, [this, i] { ClickCategory(i); });
        connect(r.lblCatScore, &cTransPictureBox::Click, this, [this, i] { ClickCategory(i); });
        m_cats.push_back(r);
        // A row past 0 is centred at once by Relayout, which also refits the headings and the
        // message.
        if (i > 0)
            Relayout();
    }
    return m_cats[row];
}

ctlWorkOut::GameRow &ctlWorkOut::GameRowAt(int row)
{
    while (m_games.size() <= row) {
        const int i = int(m_games.size());
        GameRow r;
        r.pic = new gdi::PictureSurface(this);
        r.pic->scale().setMode(gdi::ScalePixels);
        PageLinks::SizeSurface(r.pic, 275, 59);
        r.pic->move(0, i == 0 ? kRowTop : m_games[0].pic->y() + i * (59 + kRowGap));
        r.pic->setBackColor(kWhite);
        r.pic->Cls();
        r.lblGame = Label(r.pic, QRect(7, 2, 117, 27), kCaptionPoints, 0);
        r.lblLevel = Label(r.pic, QRect(5, 28, 60, 27), kCaptionPoints, 0);
        r.lblPoints = Label(r.pic, QRect(116, 1, 124, 27), kCaptionPoints, 2);
        r.butPlay = PageParts::Button(r.pic, QRect(147, 3, 120, 24));
        r.butInstructions = PageParts::Button(r.pic, QRect(147, 30, 120, 24));
        // Copying row 0's captions and faces makes a row created after SetStrings and SkinUp match
        // the others.
        if (i > 0) {
            // Later elements copy the first one's captions and faces.
            const GameRow &first = m_games[0];
            r.butPlay->setCaption(first.butPlay->Caption());
            r.butInstructions->setCaption(first.butInstructions->Caption());
            r.butPlay->setPictureUp(first.butPlay->PictureUp());
            r.butPlay->setPictureDown(first.butPlay->PictureDown());
            r.butInstructions->setPictureUp(first.butInstructions->PictureUp());
            r.butInstructions->setPictureDown(first.butInstructions->PictureDown());
        }
        r.lblPoints->hide();
        r.butPlay->hide();
        r.butInstructions->hide();
        // Every row's Play and Instructions buttons act on m_Game, the category's due game, not on
        // their own row.
        connect(r.butPlay, &VarnelButton::Click, this, [this] { Reported([this] { ClickPlay(); }); });
        connect(r.butInstructions, &VarnelButton::Click, this,
                [this] { Reported([this] { ClickInstructions(); }); });
        m_games.push_back(r);
        if (i > 0)
            Relayout();
    }
    return m_games[row];
}

void ctlWorkOut::SetStrings()
{
    m_games[0].butPlay->setCaption(Text(2005));
    m_games[0].butInstructions->setCaption(Text(2006));
    for (int i = 1; i < m_games.size(); ++i) {
        m_games[i].butPlay->setCaption(Text(2005));
        m_games[i].butInstructions->setCaption(Text(2006));
    }
    m_butNextWorkout->setCaption(Text(4008));
    m_lblMessage->setCaption(Text(4009));
}

void ctlWorkOut::SkinUp()
{
    Quietly([this] { SetStrings(); });
    Quietly([this] { PageParts::PaintWindowBackground(this); });
    Quietly([this] {
        if (!gFramework)
            return;
        gFramework->SkinButton(m_butNextWorkout);
        for (const GameRow &r : m_games) {
            Quietly([&] { gFramework->SkinButton(r.butPlay); });
            Quietly([&] { gFramework->SkinButton(r.butInstructions); });
        }
    });
    Quietly([this] {
        update();
        m_lblWorkout->Draw();
        m_lblNextDue->Draw();
    });
}

void ctlWorkOut::DrawAwards(QImage &dest, int x, int y, int awards)
{
    // Place gives a position and a symbol index for each award in the count, and each symbol is
    // drawn keyed into dest.
    for (const AwardSymbols::Placement &p : AwardSymbols::Place(x, y, awards))
        PageLinks::DrawKeyed(dest, p.x, p.y, m_picSymbols[p.symbol]);
}

void ctlWorkOut::ShowNothingToPlay()
{
    for (const CatRow &r : m_cats)
        r.pic->hide();
    for (const GameRow &r : m_games)
        r.pic->hide();
    m_Game.reset();
    m_lblMessage->hide();
    m_lblNextDue->hide();
    m_butNextWorkout->hide(); // nothing to start
    m_lblWorkout->setCaption(Text(4001));
    FitHeadings();
}

void ctlWorkOut::ListCats(bool fanfare)
{
    // gWorkout is read again on every listing. Without a player it is null, which the row and
    // heading builders receive as having no workout.
    gWorkout = gPlayer ? gPlayer->Workouts()->Current() : nullptr;

    // Rows past 0 are hidden here; the loops below show only the rows WorkOutRows returns.
    for (int i = 1; i < m_cats.size(); ++i)
        m_cats[i].pic->hide();
    for (int i = 1; i < m_games.size(); ++i)
        m_games[i].pic->hide();

    // The categories the workout is made of, and what the player has of each.
    QVector<WorkOutRows::CategoryIn> input;
    QVector<std::shared_ptr<CCategory>> listed;
    int games = 0;
    if (gCategories) {
        for (const auto &category : *gCategories) {
            // A category named "zzz" is left out entirely: it is not listed, not counted for games
            // and not clickable.
            if (category->Name() == QLatin1String("zzz"))
                continue;
            WorkOutRows::CategoryIn in;
            in.key = category->Key();
            in.name = category->Name();
            in.localName = category->LocalName();
            // points keeps CategoryIn's default when the workout has no play in this category.
            in.awards = gPlayer ? gPlayer->Awards(*category) : 0;
            if (gWorkout) {
                if (const auto play = gWorkout->GamesPlayed()->ByCat(category->Key()))
                    in.points = play->Points();
            }
            games += category->Games()->Count();
            input.push_back(in);
            listed.push_back(category);
        }
    }
    // games is summed over all listed categories, so one game in any category is enough to go on.
    if (games == 0) {
        // Without a game in any category there is no workout to take or to finish.
        m_listed.clear();
        ShowNothingToPlay();
        return;
    }

    const WorkOutRows::Categories cats =
        WorkOutRows::MakeCategories(input, m_Category ? m_Category->Key() : 0, gWorkout != nullptr, Text);
    if (!m_Category) {
        for (const auto &c : listed)
            if (c->Key() == cats.selectedKey)
                m_Category = c;
    }
    // ClickCategory maps a row index into m_listed.
    m_listed = listed;

    for (int row = 0; row < cats.rows.size(); ++row) {
        const WorkOutRows::CategoryRow &in = cats.rows[row];
        CatRow &r = CatRowAt(row);
        r.lblCat->setCaption(in.caption);
        r.lblCat->show();
        // The colour is set before Cls, so the row is cleared in its new colour (yellow when
        // selected) before the tick and awards are drawn into its image.
        r.pic->setBackColor(in.selected ? kYellow : kWhite);
        r.pic->Cls();
        r.lblCatScore->hide();
        if (in.scoreShown) {
            r.lblCatScore->setCaption(in.score);
            r.lblCatScore->show();
        }
        // The tick is drawn 10 pixels in from the row's right edge and 25 pixels down.
        if (in.tick)
            PageLinks::DrawKeyed(r.pic->image(), r.pic->width() - m_picTick.width() - 10, 25, m_picTick);
        DrawAwards(r.pic->image(), 10, 30, in.awards);
        r.pic->update();
        r.pic->show();
    }

    m_lblMessage->hide();
    // The date is empty when there is no workout. MakeHeading also receives today's date and
    // whether every category is done.
    const std::optional<QDate> date =
        gWorkout ? std::optional<QDate>(gWorkout->Timestamp().date()) : std::nullopt;
    const WorkOutRows::Heading h =
        WorkOutRows::MakeHeading(date, cats.allDone, DbDate::Today().date(), fanfare, Text);
    m_lblWorkout->setCaption(h.workout);
    m_lblNextDue->setCaption(h.nextDue);
    m_lblNextDue->setVisible(h.nextDueShown);
    m_butNextWorkout->setVisible(h.startShown);
    m_lblMessage->setVisible(h.messageShown);
    if (h.fanfare)
        HostSound(QStringLiteral("fanfare"));
    // The headings are refitted after their captions change, because the fit measures the text.
    FitHeadings();

    ListGames();
    PlaceMessage();
}

void ctlWorkOut::ListGames()
{
    // With no category, every game row is hidden and no game is due.
    if (!m_Category) {
        for (const GameRow &r : m_games)
            r.pic->hide();
        m_Game.reset();
        return;
    }
    int dueKey = 0;
    m_Game.reset();
    // m_Game is set only while there is both a workout and a player. Its key marks the due row for
    // MakeGames.
    if (gWorkout && gPlayer) {
        m_Game = gPlayer->NextGameToPlay(m_Category->Key());
        dueKey = m_Game ? m_Game->Key() : 0;
    }
    std::optional<WorkOutRows::TodaysPlay> today;
    if (gWorkout) {
        if (const auto play = gWorkout->GamesPlayed()->ByCat(m_Category->Key()))
            today = WorkOutRows::TodaysPlay{play->Game(), play->Points(), play->Award()};
    }

    QVector<WorkOutRows::GameIn> input;
    for (const auto &game : *m_Category->Games()) {
        WorkOutRows::GameIn in;
        in.key = game->Key();
        in.name = game->Name();
        if (gPlayer) {
            // gPlayerGame is set for each game in turn. ClickPlay and ClickInstructions set it
            // again before they use it.
            gPlayerGame = gPlayer->GameData()->Item(game->Key());
            in.level = gPlayerGame->Level();
            in.unspentAwards = gPlayerGame->UnspentAwards();
        }
        input.push_back(in);
    }
    const QVector<WorkOutRows::GameRow> rows =
        WorkOutRows::MakeGames(input, gWorkout != nullptr, dueKey, today, Text);

    for (int row = 0; row < rows.size(); ++row) {
        const WorkOutRows::GameRow &in = rows[row];
        GameRow &r = GameRowAt(row);
        // The row's image is cleared and its parts hidden before this listing's state is applied.
        r.pic->Cls();
        r.lblPoints->hide();
        r.butInstructions->hide();
        r.butPlay->hide();
        if (in.buttons) {
            r.butPlay->show();
            r.butInstructions->show();
        }
        if (in.pointsShown) {
            r.lblPoints->setCaption(in.points);
            r.lblPoints->show();
        }
        if (in.star)
            PageLinks::DrawKeyed(r.pic->image(), r.pic->width() - 25, 5,
                                 m_picSymbols[AwardSymbols::Star]);
        r.lblGame->setCaption(in.name);
        r.lblGame->show();
        r.lblLevel->setCaption(in.level);
        r.lblLevel->show();
        // FitGameRow runs after the buttons and points label are shown or hidden, because it
        // measures the room up to whichever one is visible. Its result is the x where the awards
        // start.
        DrawAwards(r.pic->image(), FitGameRow(r), 30, in.unspentAwards);
        r.pic->update();
        r.pic->show();
    }
    // The names share one size, the largest at which each fits its row.
    double points = kCaptionPoints;
    for (int row = 0; row < rows.size(); ++row)
        points = std::min(points, m_games[row].lblGame->Font().pointSizeF());
    for (int row = 0; row < rows.size(); ++row) {
        QFont font = m_games[row].lblGame->Font();
        font.setPointSizeF(points);
        m_games[row].lblGame->setFont(font);
    }
}

void ctlWorkOut::ClickNextWorkout()
{
    HostSound(QStringLiteral("highbeep"));
    if (!gPlayer)
        return;
    // The old workout closes and the new one opens together, or neither does.
    gWorkout = session::StartNextWorkout(*gPlayer, gWorkout);
    // The page is listed again for the new workout; false keeps the fanfare off.
    ListCats(false);
}

void ctlWorkOut::ClickPlay()
{
    HostSound(QStringLiteral("highbeep"));
    // m_Game comes from the last ListGames, so with no due game the press only beeps.
    if (!m_Game || !gPlayer)
        return;
    gPlayerGame = gPlayer->GameData()->Item(m_Game->Key());
    PageLinks::PlayGame(m_Game, gPlayerGame->Level());
}

void ctlWorkOut::ClickInstructions()
{
    HostSound(QStringLiteral("highbeep"));
    if (!m_Game || !gPlayer)
        return;
    gPlayerGame = gPlayer->GameData()->Item(m_Game->Key());
    PageLinks::Instructions(m_Game, gPlayerGame->Level());
}

void ctlWorkOut::ClickCategory(int row)
{
    // m_Busy drops a click that arrives while an earlier one is still being handled. A row outside
    // m_listed is ignored.
    if (m_Busy || row < 0 || row >= m_listed.size())
        return;
    m_Busy = true;
    HostSound(QStringLiteral("highbeep"));
    m_Category = m_listed[row];
    Reported([this] { ListCats(false); });
    m_Busy = false;
}

bool ctlWorkOut::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on a category surface is consumed; every other event goes on to
    // the base filter.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < m_cats.size(); ++i)
            if (m_cats[i].pic == watched) {
                ClickCategory(i);
                return true;
            }
    }
    return gdi::PictureSurface::eventFilter(watched, event);
}

void ctlWorkOut::resizeEvent(QResizeEvent *event)
{
    gdi::PictureSurface::resizeEvent(event);
    Relayout();
}

void ctlWorkOut::Relayout()
{
    const int w = width();
    m_butNextWorkout->move((w - m_butNextWorkout->width()) / 2, m_butNextWorkout->y());
    // Category rows end 30 pixels left of the centre, and game rows start 20 pixels left of it. At
    // width 505, a 200-wide category row sits at x 22 and the game rows at x 232.
    for (const CatRow &r : m_cats)
        r.pic->move(w / 2 - r.pic->width() - 30, r.pic->y());
    for (const GameRow &r : m_games)
        r.pic->move(w / 2 - 20, r.pic->y());
    FitHeadings();
    PlaceMessage();
}

void ctlWorkOut::FitHeadings()
{
    // A heading wider than its designed label takes the page's width, and a smaller size
    // when even that is too narrow; each stays centred.
    const int room = std::max(width() - 2 * kMargin, 1);
    const auto fit = [&](TransLabel *label, int designWidth, double points) {
        const QString text = label->Caption();
        const QFont font = PageParts::FittedFont(label->Font(), text, room, points, kSmallestPoints);
        // At width 505 the room is 493. The workout heading then gets min(493, max(500, text)) =
        // 493 pixels at x 6, and the next-due heading gets 470 pixels at x 17 unless its text is
        // wider.
        const int w = std::min(room, std::max(designWidth, TextWidth(font, text)));
        label->setFont(font);
        label->setGeometry((width() - w) / 2, label->y(), w, label->height());
        label->Draw();
    };
    fit(m_lblWorkout, kWorkoutWidth, kWorkoutPoints);
    fit(m_lblNextDue, kNextDueWidth, kNextDuePoints);
}

int ctlWorkOut::FitGameRow(GameRow &r)
{
    // The name has the top line up to the buttons or to today's points.
    int right = r.pic->width() - kMargin;
    if (!r.butPlay->isHidden())
        right = r.butPlay->x() - kMargin;
    else if (!r.lblPoints->isHidden())
        right = r.lblPoints->x() + r.lblPoints->width() - TextWidth(r.lblPoints->Font(), r.lblPoints->Caption()) - kMargin;
    // The room is measured from the name label's x, so with x 7 and right 194 it is 187.
    const int room = std::max(right - r.lblGame->x(), 1);

    const QString name = r.lblGame->Caption();
    r.lblGame->setFont(PageParts::FittedFont(r.lblGame->Font(), name, room, kCaptionPoints, kSmallestPoints));
    r.lblGame->resize(room, r.lblGame->height());
    // The awards follow the level text, from their designed place at the least.
    const int level = TextWidth(r.lblLevel->Font(), r.lblLevel->Caption());
    r.lblLevel->resize(std::max(level + 2, 60), r.lblLevel->height());
    // The awards start at x 65 or just after the level text, whichever is further right. Level
    // text 70 pixels wide at x 5 gives 75.
    return std::max(kAwardsLeft, r.lblLevel->x() + level);
}

void ctlWorkOut::PlaceMessage()
{
    // At the foot of the page, below the lowest row shown.
    const int w = kMessageWidth, h = kMessageHeight;
    // bottom() + 1 is the first pixel below a row.
    int lowest = 0;
    for (const CatRow &r : m_cats)
        if (!r.pic->isHidden())
            lowest = std::max(lowest, r.pic->geometry().bottom() + 1);
    for (const GameRow &r : m_games)
        if (!r.pic->isHidden())
            lowest = std::max(lowest, r.pic->geometry().bottom() + 1);
    // The message normally ends 5 pixels above the page's bottom, so at height 386 its top is 337.
    // If that would come within kRowGap of the lowest row shown, it moves down to kRowGap below
    // that row, but no further than the page's bottom allows.
    int top = height() - h - 5;
    if (top < lowest + kRowGap)
        top = std::min(lowest + kRowGap, height() - h);
    m_lblMessage->setGeometry((width() - w) / 2, top, w, h);
}
