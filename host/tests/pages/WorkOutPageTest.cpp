// The workout page over a real database: headings, rows, ticks, awards and the buttons.
#include "PagesFixture.h"
#include "pages/AwardPictures.h"
#include "pages/ctlWorkOut.h"

#include "TransLabel.h"
#include "VarnelButton.h"
#include "cTransPictureBox.h"

class WorkOutPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    }
    // Records a workout play of a game as the game session does.
    void Play(const QString &game, int points, int award = 0)
    {
        const auto g = GameNamed(game);
        gWorkout->GamesPlayed()->Add(gPlayer->Key(), g->Key(), 80, 30, points, ModeWorkout, 1, award);
    }
    QStringList CatCaptions(const ctlWorkOut &page)
    {
        QStringList out;
        for (const auto &r : page.CatRows())
            if (r.pic->isVisibleTo(&page))
                out << r.lblCat->Caption() + "|" + (r.lblCatScore->isVisibleTo(&page) ? r.lblCatScore->Caption() : "");
        return out;
    }
    // Per visible game row: name, level, what the right side shows.
    QStringList GameRows(const ctlWorkOut &page)
    {
        QStringList out;
        for (const auto &r : page.GameRows()) {
            if (!r.pic->isVisibleTo(&page))
                continue;
            QString right = r.butPlay->isVisibleTo(&page) && r.butInstructions->isVisibleTo(&page) ? "buttons" : "";
            if (r.lblPoints->isVisibleTo(&page))
                right += r.lblPoints->Caption();
            out << r.lblGame->Caption() + "|" + r.lblLevel->Caption() + "|" + right;
        }
        return out;
    }
    // The tick's darkest pixel drawn where the page puts it, in row r.
    bool HasTick(const ctlWorkOut &page, int r)
    {
        const QImage tick = AwardPictures::Tick();
        const QImage &row = page.CatRows()[r].pic->image();
        const int x0 = row.width() - tick.width() - 10;
        for (int y = 0; y < tick.height(); ++y)
            for (int x = 0; x < tick.width(); ++x)
                if (tick.pixel(x, y) != tick.pixel(0, 0))
                    return row.pixel(x0 + x, 25 + y) == tick.pixel(x, y);
        return false;
    }
    // Whether the symbol's picture stands at (x, y) of an image.
    static bool SymbolAt(const QImage &img, int x, int y, AwardSymbols::Symbol s)
    {
        const QImage pic = AwardPictures::Symbol(s);
        for (int py = 0; py < pic.height(); ++py)
            for (int px = 0; px < pic.width(); ++px)
                if (pic.pixel(px, py) != pic.pixel(0, 0) && img.pixel(x + px, y + py) != pic.pixel(px, py))
                    return false;
        return true;
    }
};

TEST_F(WorkOutPageTest, WorkoutDayByDay)
{
    SampleCatalogue();
    gPlayer = NewPlayer("Ann");
    ctlWorkOut page;
    page.resize(505, 386);

    // No workout yet: the Start button, no scores, no buttons on the game rows.
    page.ListCats(false);
    EXPECT_EQ(page.lblWorkout()->Caption(), "T4001");
    EXPECT_TRUE(page.butNextWorkout()->isVisibleTo(&page));
    EXPECT_FALSE(page.lblNextDue()->isVisibleTo(&page));
    EXPECT_EQ(CatCaptions(page), (QStringList{"Memory|", "Numbers|", "Words|"}));
    EXPECT_EQ(GameRows(page), (QStringList{"Pairs|T4007 1|"}));

    // Start: every category still to play, the first game of the selected one is due.
    page.ClickNextWorkout();
    ASSERT_TRUE(gWorkout);
    EXPECT_EQ(gWorkout->Mode(), ModeWorkout);
    EXPECT_EQ(page.lblWorkout()->Caption(), "T40022-Mar-2026");
    EXPECT_EQ(page.lblNextDue()->Caption(), "T4004");
    EXPECT_FALSE(page.butNextWorkout()->isVisibleTo(&page));
    EXPECT_EQ(CatCaptions(page), (QStringList{"Memory|T316", "Numbers|T316", "Words|T316"}));
    EXPECT_EQ(GameRows(page), (QStringList{"Pairs|T4007 1|buttons"}));

    // The score label selects its category as the name does.
    page.ClickCategory(2);
    EXPECT_EQ(page.SelectedCategory()->Name(), "Words");
    EXPECT_EQ(GameRows(page), (QStringList{"Anagrams|T4007 1|buttons", "Spelling|T4007 1|T4005",
                                           "Word Search|T4007 1|T4005"}));
    EXPECT_EQ(page.DueGame()->Name(), "Anagrams");

    // A play in Words: its points and a tick, the played row with text 4006.
    Play("Anagrams", 245, 1);
    page.ListCats(true);
    EXPECT_EQ(CatCaptions(page), (QStringList{"Memory|T316", "Numbers|T316", "Words|245"}));
    EXPECT_TRUE(HasTick(page, 2));
    EXPECT_FALSE(HasTick(page, 0));
    EXPECT_EQ(GameRows(page), (QStringList{"Anagrams|T4007 1|T4006 245", "Spelling|T4007 1|T4005",
                                           "Word Search|T4007 1|T4005"}));
    const auto &anagrams = page.GameRows()[0].pic->image();
    EXPECT_TRUE(SymbolAt(anagrams, anagrams.width() - 25, 5, AwardSymbols::Star));
    EXPECT_FALSE(page.lblMessage()->isVisibleTo(&page));
    EXPECT_TRUE(m_host.Sounds().filter("fanfare").isEmpty());

    // All done today: next due tomorrow, the message and the fanfare when asked.
    Play("Pairs", 150);
    Play("Arithmetic", 90);
    m_host.calls.clear();
    page.ListCats(true);
    EXPECT_EQ(page.lblNextDue()->Caption(), "T40033-Mar-2026");
    EXPECT_TRUE(page.lblNextDue()->isVisibleTo(&page));
    EXPECT_FALSE(page.butNextWorkout()->isVisibleTo(&page));
    EXPECT_TRUE(page.lblMessage()->isVisibleTo(&page));
    EXPECT_EQ(page.lblMessage()->geometry(), QRect(13, 386 - 44 - 5, 478, 44)); // centred at the foot
    EXPECT_EQ(m_host.Sounds(), QStringList{"host sound fanfare"});

    // The next day the Start button is back; pressing it closes the old workout.
    m_now = m_now.addDays(1);
    m_host.calls.clear();
    page.ListCats(false);
    EXPECT_TRUE(page.butNextWorkout()->isVisibleTo(&page));
    EXPECT_FALSE(page.lblNextDue()->isVisibleTo(&page));
    EXPECT_TRUE(m_host.Sounds().filter("fanfare").isEmpty());
    const auto old = gWorkout;
    page.ClickNextWorkout();
    EXPECT_EQ(old->Status(), 1);
    EXPECT_NE(gWorkout, old);
    EXPECT_EQ(CatCaptions(page), (QStringList{"Memory|T316", "Numbers|T316", "Words|T316"}));
    EXPECT_FALSE(page.lblMessage()->isVisibleTo(&page));
    // Words goes on with the game after the last one played.
    EXPECT_EQ(page.DueGame()->Name(), "Spelling");
}

TEST_F(WorkOutPageTest, AwardsLandWhereTheyBelong)
{
    SampleCatalogue();
    gPlayer = NewPlayer("Ann");
    const auto record = gPlayer->GameData()->Item(GameNamed("Pairs")->Key());
    record->SetAwards(31);
    record->SetUnspentAwards(2);
    record->Save();
    ctlWorkOut page;
    page.ListCats(false);
    // Memory (row 0): 31 awards = crown, medal, star from x 10 at y 30.
    const QImage &cat = page.CatRows()[0].pic->image();
    EXPECT_TRUE(SymbolAt(cat, 10, 30, AwardSymbols::Crown));
    EXPECT_TRUE(SymbolAt(cat, 30, 30, AwardSymbols::Medal));
    EXPECT_TRUE(SymbolAt(cat, 50, 30, AwardSymbols::Star));
    EXPECT_FALSE(SymbolAt(cat, 70, 30, AwardSymbols::Star));
    // Its game row: the two unspent awards as stars from x 65.
    const QImage &game = page.GameRows()[0].pic->image();
    EXPECT_TRUE(SymbolAt(game, 65, 30, AwardSymbols::Star));
    EXPECT_TRUE(SymbolAt(game, 85, 30, AwardSymbols::Star));
    EXPECT_FALSE(SymbolAt(game, 105, 30, AwardSymbols::Star));
}

TEST_F(WorkOutPageTest, NothingToPlayShowsNoWorkoutAndNoFanfare)
{
    // Only a game without a category, then no games at all.
    for (bool anyGame : {true, false}) {
        SCOPED_TRACE(anyGame);
        Reset();
        if (anyGame)
            WriteGame("Odd", "[config]\nname=Odd One\ncomponent=Yarrik\ntimelimit=60\n");
        LoadData();
        gPlayer = NewPlayer("Ann");
        gPlayer->Workouts()->Add(ModeWorkout); // an open workout that cannot be finished
        ctlWorkOut page;
        page.ListCats(true);
        EXPECT_EQ(page.lblWorkout()->Caption(), "T4001");
        EXPECT_FALSE(page.lblMessage()->isVisibleTo(&page));
        EXPECT_FALSE(page.butNextWorkout()->isVisibleTo(&page));
        EXPECT_TRUE(CatCaptions(page).isEmpty());
        EXPECT_TRUE(GameRows(page).isEmpty());
        EXPECT_TRUE(m_host.Sounds().isEmpty());
        m_host.calls.clear();
    }
}
