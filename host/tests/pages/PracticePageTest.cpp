// The practice page over a real database: panels, levels and the best results.
#include "PagesFixture.h"
#include "app/frmQuorra.h"
#include "pages/PlayerName.h"
#include "pages/ctlButtonPanel.h"
#include "pages/ctlPlayerlist.h"
#include "pages/ctlGameList.h"
#include "pages/PageLinks.h"
#include "pages/frmUpload.h"

#include "VarnelButton.h"
#include "cTransPictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

class PracticePageTest : public PagesTest {
protected:
    // Joins each result row's name, score, time and date captions with spaces, so an empty row
    // reads "- - - -".
    QStringList Rows(const ctlGameList &page)
    {
        QStringList out;
        for (const auto &r : page.Rows())
            out << QStringList{r.name->Caption(), r.score->Caption(), r.time->Caption(), r.date->Caption()}.join(' ');
        return out;
    }
    // Records a practice play in the database. The score is also passed in the points place, and
    // the award is 0.
    void Practice(const std::shared_ptr<CPlayer> &p, const QString &game, int level, int score, int time)
    {
        p->GamesPlayed()->Add(p->Key(), GameNamed(game)->Key(), score, time, score, ModePractice, level, 0);
    }
    // The page's click handlers take a game as its key written in decimal.
    static QString Id(const std::shared_ptr<CGame> &g) { return QString::number(g->Key()); }
};

TEST_F(PracticePageTest, CategoryGameAndLevelChoice)
{
    SampleCatalogue();
    gPlayer = NewPlayer("Ann");
    ctlGameList page;
    page.LoadCatList();
    EXPECT_EQ(page.cCatList()->Count(), 4); // "zzz" too
    EXPECT_FALSE(page.cGameList()->isVisibleTo(&page));
    EXPECT_FALSE(page.cmdPlay()->isVisibleTo(&page));
    // Before any game is chosen, all five result rows show dashes.
    EXPECT_EQ(Rows(page).filter("- - - -").size(), 5);

    page.CategoryClick(QString::number(CategoryNamed("Words")->Key()));
    EXPECT_EQ(page.cGameList()->Count(), 3);
    EXPECT_TRUE(page.cGameList()->isVisibleTo(&page));
    // The level panel stays hidden until a game is chosen.
    EXPECT_FALSE(page.cLevels()->isVisibleTo(&page));

    // Levels from the setting: missing 1, "4abc" 4, "3.5" 4, 5.
    struct Case {
        const char *game;
        int levels;
    };
    for (const Case c : {Case{"Anagrams", 1}, Case{"Spelling", 4}, Case{"Pairs", 4}, Case{"Arithmetic", 5}}) {
        SCOPED_TRACE(c.game);
        // Each GameClick resets the level selection to 1, whatever was chosen for the game before
        // it.
        page.GameClick(Id(GameNamed(c.game)));
        EXPECT_EQ(page.Levels(), c.levels);
        EXPECT_EQ(page.cLevels()->Count(), c.levels);
        EXPECT_EQ(page.cLevels()->Selection(), 1);
        EXPECT_EQ(page.Level(), 1);
        EXPECT_TRUE(page.cmdPlay()->isVisibleTo(&page));
        EXPECT_TRUE(page.cmdInstructions()->isVisibleTo(&page));
    }

    // Another category clears the game.
    page.CategoryClick(QString::number(CategoryNamed("Numbers")->Key()));
    EXPECT_FALSE(page.Game());
    EXPECT_FALSE(page.cLevels()->isVisibleTo(&page));
    EXPECT_FALSE(page.cmdPlay()->isVisibleTo(&page));
    // Offline there is no upload and no link.
    EXPECT_FALSE(page.butUpload()->isVisibleTo(&page));
    EXPECT_FALSE(page.lblURL()->isVisibleTo(&page));
}

// Checks that the table holds the best plays of every player, not only gPlayer, with the best
// first.
TEST_F(PracticePageTest, BestResultsOfAllPlayersBestFirst)
{
    SampleCatalogue();
    const auto ann = NewPlayer("Ann");
    const auto bob = NewPlayer("Bob");
    const auto gone = NewPlayer("Gone");
    gPlayer = ann;
    Practice(ann, "Anagrams", 1, 90, 40);
    // Moves the fixture clock on a day, so every later play carries a later date than Ann's first
    // one.
    m_now = m_now.addDays(1);
    Practice(bob, "Anagrams", 1, 100, 75);
    Practice(gone, "Anagrams", 1, 90, 35);
    // This play is at level 2, so it must stay out of the level 1 table.
    Practice(ann, "Anagrams", 2, 100, 5); // another level
    // Gone's play is kept after the player is removed; its row shows T506 instead of a name.
    gPlayers->Remove(gone->Key());

    ctlGameList page;
    page.LoadCatList();
    page.CategoryClick(QString::number(CategoryNamed("Words")->Key()));
    page.GameClick(Id(GameNamed("Anagrams")));
    // 100% comes first. Of the two equal 90% scores, the 0:35 row comes before the 0:40 one. 75
    // seconds shows as 1:15.
    EXPECT_EQ(Rows(page), (QStringList{"Bob 100% 1:15 03-Mar-26", "T506 90% 0:35 03-Mar-26", "Ann 90% 0:40 02-Mar-26",
                                       "- - - -", "- - - -"}));
    // LevelClick takes the level number as text. Level 2 has a single play, so four dash rows
    // remain.
    page.LevelClick("2");
    EXPECT_EQ(Rows(page).first(), "Ann 100% 0:05 03-Mar-26");
    EXPECT_EQ(Rows(page).filter("- - - -").size(), 4);
}

TEST_F(PracticePageTest, OnlineUploadButtonOpensTheUploadDialog)
{
    SampleCatalogue();
    // gOnline is true only while the page is built, yet the button stays visible afterwards: its
    // visibility is fixed at construction.
    gOnline = true;
    ctlGameList page;
    gOnline = false;
    ASSERT_TRUE(page.butUpload()->isVisibleTo(&page));
    frmUpload *shown = nullptr;
    QStringList soundsWhileOpen{"not opened"};
    // Click does not return until the dialog closes. This zero-delay timer therefore runs inside
    // the dialog's event loop: it records the open modal widget and the sounds so far, then closes
    // the dialog so the emit can return.
    QTimer::singleShot(0, &page, [&] {
        shown = qobject_cast<frmUpload *>(QApplication::activeModalWidget());
        soundsWhileOpen = m_host.Sounds();
        if (shown)
            shown->PressClose();
    });
    emit page.butUpload()->Click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(soundsWhileOpen.isEmpty()); // the button makes no sound of its own
}

// In the main window, the page shows what is true after a rename, a deletion and a skin
// change, and Play starts what is shown selected.
TEST_F(PracticePageTest, StaysTrueAfterRenameDeleteAndSkinChange)
{
    SampleCatalogue();
    const auto ann = NewPlayer("Ann");
    const auto bob = NewPlayer("Bob");
    Practice(ann, "Sequences", 2, 90, 40);
    frmQuorra window;
    window.SetAskBeforeClosing(false);
    auto *list = window.findChild<ctlPlayerlist *>();
    auto *strip = window.findChild<PlayerName *>();
    ASSERT_TRUE(list && strip);
    // Rebuilds the player buttons and presses the one whose Tag property holds the player's key;
    // the test fails if no such button exists.
    const auto choose = [list](const std::shared_ptr<CPlayer> &p) {
        list->ListPlayers();
        for (int i = 0; i < list->butPlayer().size(); ++i)
            if (list->butPlayer()[i]->property("Tag").toString() == QString::number(p->Key()))
                return list->Press(i);
        FAIL() << "no button for " << p->Name().toStdString();
    };
    choose(ann);
    // Built when first shown: choosing the player shows it.
    auto *page = window.findChild<ctlGameList *>();
    ASSERT_TRUE(page);
    page->CategoryClick(QString::number(CategoryNamed("Numbers")->Key()));
    page->GameClick(Id(GameNamed("Sequences")));
    // The marked level and the loaded level must agree before the table is read.
    page->cLevels()->SetSelection(2);
    page->LevelClick("2");
    ASSERT_EQ(Rows(*page).first(), "Ann 90% 0:40 02-Mar-26");

    // The first ClickUpdate opens the name for editing and the second stores it. The table shows
    // the new name without any other click on the page.
    strip->ClickUpdate();
    strip->txtName()->setText("Annabel");
    strip->ClickUpdate();
    EXPECT_EQ(Rows(*page).first(), "Annabel 90% 0:40 02-Mar-26");

    // A new skin keeps the marks on what Play would start.
    page->SkinUp();
    EXPECT_EQ(page->cCatList()->ID(page->cCatList()->SelectedShown()), QString::number(CategoryNamed("Numbers")->Key()));
    EXPECT_EQ(page->cGameList()->ID(page->cGameList()->SelectedShown()), Id(GameNamed("Sequences")));
    EXPECT_EQ(page->cLevels()->SelectedShown(), page->Level());

    // Answers in advance the box that ClickDelete raises.
    AnswerNextBox(Answer::Left);
    strip->ClickDelete();
    choose(bob);
    // With Ann deleted and Bob chosen, her result remains in the table under T506.
    EXPECT_EQ(Rows(*page).first(), "T506 90% 0:40 02-Mar-26");
}

// The best-results table and the link under it keep their designed places, at the design
// size and on a wider page alike; a tall level panel pushes them down, never sideways.
TEST_F(PracticePageTest, TableAndLinkKeepTheirDesignedPlaces)
{
    // Two Numbers games: one with 2 levels and one with 12 levels.
    WriteGame("Few", "[config]\nname=Few\ncomponent=Vostic\ntimelimit=60\ncategory=Numbers\nlevels=2\n");
    WriteGame("Many", "[config]\nname=Many\ncomponent=Vostic\ntimelimit=60\ncategory=Numbers\nlevels=12\n");
    LoadData();
    gOnline = true;
    struct Case {
        int width, height;
        const char *game;
        bool pushed;
    };
    // A taller page gives the level panel the rows for all twelve levels.
    for (const Case c : {Case{505, 446, "Few", false}, Case{716, 446, "Few", false}, Case{505, 600, "Many", true}}) {
        SCOPED_TRACE(QString("%1x%2, %3").arg(c.width).arg(c.height).arg(c.game).toStdString());
        ctlGameList page;
        page.resize(c.width, c.height);
        page.LoadCatList();
        page.CategoryClick(QString::number(CategoryNamed("Numbers")->Key()));
        page.GameClick(Id(GameNamed(c.game)));
        const auto &first = page.Rows()[0];
        // down is how far the first row sits below its designed y of 297. It is never negative,
        // and it is positive only in the pushed case.
        const int down = first.pos->y() - 297;
        EXPECT_EQ(down > 0, c.pushed);
        EXPECT_GE(down, 0);
        // Every checked widget moves by the same down and keeps its designed x, so the table and
        // the link shift only vertically.
        EXPECT_EQ(first.pos->geometry(), QRect(68, 297 + down, 27, 21));
        EXPECT_EQ(first.name->geometry(), QRect(118, 297 + down, 107, 21));
        EXPECT_EQ(page.Rows()[4].date->geometry(), QRect(372, 399 + down, 76, 21));
        EXPECT_EQ(page.lblURL()->pos(), QPoint(140, 430 + down));
        EXPECT_EQ(page.lblURL()->width(), 150);
        EXPECT_EQ(page.lblNewGames()->pos(), QPoint(293, 430 + down));
    }
    // Resets the global so that later tests run offline.
    gOnline = false;
}

// The link is as wide as it was designed, wider than the address it shows: a click in it
// beside the address opens the site too.
TEST_F(PracticePageTest, AClickBesideTheAddressOpensTheSite)
{
    SampleCatalogue();
    // The link appears only when the page is built online, so gOnline is set around construction
    // alone.
    gOnline = true;
    ctlGameList page;
    gOnline = false;
    page.resize(505, 446);
    page.LoadCatList();
    QStringList asked;
    // Records the address in place of starting a browser; it is cleared again before the check at
    // the end.
    PageLinks::SetBrowserStarter([&](const QString &address) { asked << address; });
    QLabel *link = page.lblURL();
    // x 145 lies past the end of the address text, as the assert checks, yet inside the label's
    // designed width of 150.
    const QPoint beside(145, link->height() / 2);
    ASSERT_LT(QFontMetrics(link->font()).horizontalAdvance(link->text()), beside.x());
    // Press and release go straight to the label, as a real left click would arrive.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(beside), QPointF(link->mapToGlobal(beside)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(link, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(beside), QPointF(link->mapToGlobal(beside)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &up);
    PageLinks::SetBrowserStarter({});
    EXPECT_EQ(asked, QStringList{QStringLiteral("http://") + PageLinks::SiteAddress});
}
