// The progress page: one series per category, its looks, the gaps, the X range and the
// picture of a year of workouts.
#include "PagesFixture.h"

#include "VarnelChart.h"
#include "core/Globals.h"
#include "pages/PageLinks.h"
#include "pages/PlayerName.h"
#include "pages/ctlUserInfo.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QTest>

using plessa::Missing;

namespace {

class ProgressTest : public PagesTest {
protected:
    // Five categories, the third named "zzz", one game in each.
    void Catalogue()
    {
        const char *names[][2] = {{"numbers", "Numbers"}, {"words", "Words"}, {"zzz", "Other"},
                                  {"memory", "Memory"}, {"logic", "Logic"}};
        qint32 key = 0;
        for (auto &n : names) {
            auto c = Category(n[0], n[1]);
            ++key;
            Game(key, QString("Game %1").arg(key), c->Key());
        }
    }
};

} // namespace

TEST_F(ProgressTest, OneSeriesPerCategoryWithItsColourSymbolAndGaps)
{
    Catalogue();
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 1), {{1, 120}, {2, 95}});
    Workout(*ann, QDate(2026, 3, 2), {{1, 130}, {4, 60}, {5, 75}});
    Workout(*ann, QDate(2026, 3, 4), {{2, 101}, {1, 140}, {2, 99}});   // the first play counts
    Player("Bo");

    const ProgressData d = WorkoutProgress(*ann, QDateTime());
    EXPECT_EQ(d.dates, (std::vector<double>{46082, 46083, 46085}));
    EXPECT_EQ(d.xmax, 3);
    EXPECT_EQ(d.gridSpacing, 1);
    struct Want { const char *title; plessa::OleColor colour; int symbol; std::vector<double> points; };
    const Want want[] = {
        {"Numbers", 0xFF0000, 4, {120, 130, 140}},          // blue circles
        {"Words", 0x00FF00, 5, {95, Missing, 101}},         // green triangles up
        {"Memory", 0xFF00FF, 1, {Missing, 60, Missing}},    // magenta crosses
        {"Logic", 0x0000FF, 2, {Missing, 75, Missing}},     // red plus signs
    };
    ASSERT_EQ(d.series.size(), std::size(want));
    for (std::size_t i = 0; i < d.series.size(); ++i) {
        SCOPED_TRACE(want[i].title);
        EXPECT_EQ(d.series[i].title, want[i].title);
        EXPECT_EQ(d.series[i].colour, want[i].colour);
        EXPECT_EQ(d.series[i].symbol, want[i].symbol);
        EXPECT_EQ(d.series[i].points, want[i].points);
    }
}

// The values as a look-up over each workout's own play list gives them, one load per
// workout, on a player object of its own so nothing cached is reused.
static std::vector<std::vector<double>> PerWorkoutWalk(qint32 playerKey)
{
    CPlayer player;
    player.SetKey(playerKey);
    std::vector<std::vector<double>> out;
    for (const auto &category : *gCategories) {
        if (category->Name() == QLatin1String("zzz"))
            continue;
        std::vector<double> points;
        for (const auto &workout : *player.Workouts()) {
            try {
                const auto play = workout->GamesPlayed()->ByCat(category->Key());
                points.push_back(play ? play->Points() : Missing);
            } catch (...) {
                points.push_back(Missing);
            }
        }
        out.push_back(points);
    }
    return out;
}

TEST_F(ProgressTest, OneLoadGivesThePointsOfTheWalkOverEachWorkout)
{
    Catalogue();
    Game(6, "Game 6", gCategories->Item(1)->Key());   // a second game of "numbers"
    auto ann = Player("Ann");
    auto bo = Player("Bo");
    Workout(*bo, QDate(2026, 2, 27), {{1, 10}, {2, 11}});
    Workout(*ann, QDate(2026, 3, 1), {{6, 80}, {1, 120}, {2, 95}});
    // A game that left the catalogue: categories not found before it stay missing.
    Workout(*ann, QDate(2026, 3, 2), {{4, 60}, {99, 10}, {1, 130}, {5, 75}});
    Workout(*ann, QDate(2026, 3, 3), {});
    auto last = Workout(*ann, QDate(2026, 3, 4), {{2, 101}, {1, 140}});
    m_now = QDateTime(QDate(2026, 3, 4), QTime(7, 0));   // stamped before the plays above
    last->GamesPlayed()->Add(ann->Key(), 1, 80, 30, 145, ModeWorkout, 1, 0);
    ann->GamesPlayed()->Add(ann->Key(), 4, 70, 40, 70, ModePractice, 1, 0);
    Workout(*bo, QDate(2026, 3, 5), {{1, 12}, {4, 13}});

    const ProgressData d = WorkoutProgress(*ann, QDateTime());
    const std::vector<std::vector<double>> want = {
        {80, Missing, Missing, 145},             // Numbers: the first play, by time
        {95, Missing, Missing, 101},             // Words
        {Missing, 60, Missing, Missing},         // Memory: found before the unknown game
        {Missing, Missing, Missing, Missing},    // Logic: played after it
    };
    ASSERT_EQ(d.series.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(d.series[i].points, want[i]) << d.series[i].title.toStdString();
    EXPECT_EQ(PerWorkoutWalk(ann->Key()), want);
    EXPECT_EQ(d.dates, (std::vector<double>{46082, 46083, 46084, 46085}));
}

// Other players' workouts between the player's own: one of theirs after each of hers (the
// load passes over that stretch of plays) and three (the load looks up each of hers). A play
// of hers recorded under another player still counts, as in her workout's own list.
TEST_F(ProgressTest, OneLoadGivesTheWalkWhateverWorkoutsOfOthersLieBetween)
{
    for (const int others : {1, 3}) {
        SCOPED_TRACE(others);
        Reset();
        Catalogue();
        auto ann = Player("Ann");
        auto bo = Player("Bo");
        QDate day(2026, 3, 1);
        for (int i = 0; i < 6; ++i) {
            auto mine = Workout(*ann, day, {{1 + i % 2, 100 + i}, {4, 60 + i}});
            if (i == 2)
                mine->GamesPlayed()->Add(bo->Key(), 5, 80, 30, 77, ModeWorkout, 1, 0);
            for (int o = 0; o < others; ++o)
                Workout(*bo, day, {{1, 10 + o}, {2, 20 + o}, {5, 30 + o}});
            day = day.addDays(1);
        }
        const ProgressData d = WorkoutProgress(*ann, QDateTime());
        std::vector<std::vector<double>> got;
        for (const ProgressSeries &series : d.series)
            got.push_back(series.points);
        EXPECT_EQ(got, PerWorkoutWalk(ann->Key()));
        EXPECT_EQ(got[3], (std::vector<double>{Missing, Missing, 77, Missing, Missing, Missing}));
    }
}

TEST_F(ProgressTest, OneWorkoutOrNoneShowsTwoPositions)
{
    Catalogue();
    auto ann = Player("Ann");
    const QDateTime at(QDate(2026, 5, 1), QTime(18, 0));
    // None: today's date and a missing point; one: its points. Either stands at x = 1 of a
    // view from 1 to 2.
    struct Case {
        int workouts;
        double date, points;
    };
    for (const Case c : {Case{0, 46143.75, Missing}, Case{1, 46082, 120}}) {
        SCOPED_TRACE(c.workouts);
        if (c.workouts == 1)
            Workout(*ann, QDate(2026, 3, 1), {{1, 120}});
        const ProgressData d = WorkoutProgress(*ann, at);
        EXPECT_EQ(d.dates, std::vector<double>{c.date});
        EXPECT_EQ(d.series.front().points, std::vector<double>{c.points});
        EXPECT_EQ(d.xmin, 1);
        EXPECT_EQ(d.xmax, 2);
    }
}

// One workout stays in view whatever the strip is pressed; with none the chart alone shows,
// nothing laid over it.
TEST_F(ProgressTest, OneWorkoutStaysInViewAndNoneShowsTheChartAlone)
{
    Catalogue();
    gPlayer = Player("Ann");
    ctlUserInfo page;
    page.resize(505, 305);
    page.show();
    page.ShowDetails(2);
    QList<QWidget *> shown;
    for (QWidget *w : page.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            shown << w;
    EXPECT_EQ(shown, QList<QWidget *>{page.Chart()});

    Workout(*gPlayer, QDate(2026, 3, 1), {{1, 120}});
    page.ShowDetails(2);
    VarnelChart *chart = page.Chart();
    for (int button = 0; button < 6; ++button) {
        SCOPED_TRACE(button);
        QTest::mouseClick(chart->Strip(), Qt::LeftButton, {}, QPoint(25 * button + 12, 12));
        EXPECT_EQ(chart->Xmin(), 1);
        EXPECT_EQ(chart->Xmax(), 2);
    }
}

TEST_F(ProgressTest, LabelSpacingGrowsEveryTwentyWorkouts)
{
    Catalogue();
    auto ann = Player("Ann");
    const std::pair<int, double> steps[] = {{20, 1}, {21, 2}, {30, 2}, {41, 3}};
    int made = 0;
    for (auto [workouts, spacing] : steps) {
        while (made < workouts)
            Workout(*ann, QDate(2026, 1, 1).addDays(made++), {});
        const ProgressData d = WorkoutProgress(*ann, QDateTime());
        EXPECT_EQ(d.xmax, workouts);
        EXPECT_EQ(d.gridSpacing, spacing) << workouts;
    }
}

TEST_F(ProgressTest, PageKeepsCategoriesWithOneNameApartAndResetsTheView)
{
    auto a = Category("puzzles", "Puzzles");
    auto b = Category("puzzles2", "Puzzles");
    Game(1, "Alpha", a->Key());
    Game(2, "Beta", b->Key());
    gPlayer = Player("Ann");
    for (int day = 0; day < 40; ++day)
        Workout(*gPlayer, QDate(2026, 1, 1).addDays(day), {{1, 100 + day}, {2, 50 + day}});

    ctlUserInfo page;
    page.resize(505, 305);
    page.show();
    EXPECT_FALSE(page.Chart()->isVisible());
    page.ShowDetails(2);
    VarnelChart *chart = page.Chart();
    EXPECT_TRUE(chart->isVisible());
    ASSERT_EQ(chart->Model().SeriesCount(), 2);
    EXPECT_EQ(chart->Model().Series(0)->YValues().front(), 100);
    EXPECT_EQ(chart->Model().Series(1)->YValues().front(), 50);
    EXPECT_EQ(chart->Xmax(), 40);
    EXPECT_EQ(chart->geometry(), QRect(0, 0, 505, 302));

    // Zoomed in by the user, then shown again: the full view, still two series.
    QTest::mouseClick(chart->Strip(), Qt::LeftButton, {}, QPoint(110, 12));
    EXPECT_LT(chart->Xmax(), 40);
    page.ShowDetails(2);
    EXPECT_EQ(chart->Xmin(), 1);
    EXPECT_EQ(chart->Xmax(), 40);
    EXPECT_EQ(chart->Model().SeriesCount(), 2);
}

TEST_F(ProgressTest, AYearOfWorkoutsAsAPicture)
{
    Catalogue();
    gPlayer = Player("Ann");
    for (int day = 0; day < 365; ++day) {
        std::vector<std::pair<qint32, qint32>> plays;
        for (qint32 game = 1; game <= 5; ++game)
            if ((day + game) % 6 != 0)   // now and then a category is left out
                plays.push_back({game, 60 + day / 4 + (day * 37 + game * 53) % 45});
        Workout(*gPlayer, QDate(2025, 3, 1).addDays(day), plays);
    }
    // Drawn under a German locale: the date labels still carry the English month names.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ctlUserInfo page;
    page.resize(505, 305);
    page.ShowDetails(2);
    const QImage shot = page.grab().toImage();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QDir().mkpath(QStringLiteral(KELVARA_SHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(KELVARA_SHOT_DIR "/progress-year.png")));
    EXPECT_EQ(page.Chart()->Model().SeriesCount(), 4);
    EXPECT_EQ(page.Chart()->Xmax(), 365);
    EXPECT_EQ(page.Chart()->XGridSpacing(), 19);
}

namespace {

// The progress page's size in each installed skin: the game area less the name strip.
std::vector<std::pair<QString, QSize>> SkinPageSizes()
{
    const int strip = PlayerName().height();
    std::vector<std::pair<QString, QSize>> sizes;
    const QDir skins(qEnvironmentVariable("KELVARA_APP_DIR") + QStringLiteral("/skins"));
    for (const QString &skin : skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QSettings ini(skins.filePath(skin + QStringLiteral("/Skin.ini")), QSettings::IniFormat);
        sizes.push_back({skin, QSize(ini.value("Position/GameAreaWidth").toInt(),
                                     ini.value("Position/GameAreaHeight").toInt() - strip)});
    }
    return sizes;
}

} // namespace

// The labels are measured in the face this machine puts in for the page's own: at each
// skin's page size, for players with no workout, one, a few and a year of them, every
// label lies whole inside the chart, clear of the plot, the key, the navigation strip and
// the other labels, and every point lies in the Y range shown.
TEST_F(ProgressTest, EveryLabelShowsWholeAtEachSkinsPageSize)
{
    Catalogue();
    struct Case { const char *name; int workouts; qint32 onlyGame; };
    const Case cases[] = {
        {"none", 0, 0},
        {"one", 1, 1},   // one play only, above the page's design range
        {"few", 4, 0},
        {"year", 365, 0},
    };
    const auto sizes = SkinPageSizes();
    ASSERT_GE(sizes.size(), 2u);
    QDir().mkpath(QStringLiteral(KELVARA_SHOT_DIR));
    for (const Case &c : cases) {
        gPlayer = Player(c.name);
        for (int day = 0; day < c.workouts; ++day) {
            std::vector<std::pair<qint32, qint32>> plays;
            for (qint32 game = 1; game <= 5; ++game)
                if (c.onlyGame ? game == c.onlyGame : (day + game) % 4 != 0)
                    plays.push_back({game, c.onlyGame ? 233 : 90 + day / 3 + (day * 31 + game * 17) % 60});
            Workout(*gPlayer, QDate(2026, 1, 5).addDays(day), plays);
        }
        for (const auto &[skin, size] : sizes) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3, %4").arg(skin).arg(size.width()).arg(size.height()).arg(c.name).toStdString());
            ctlUserInfo page;
            page.resize(size);
            page.ShowDetails(2);
            EXPECT_TRUE(page.grab().save(QStringLiteral(KELVARA_SHOT_DIR "/progress-%1-%2.png").arg(skin, c.name)));

            const VarnelChart &chart = *page.Chart();
            const plessa::ChartModel &m = chart.Model();
            const QRect inside(QPoint(0, 0), chart.contentsRect().size());
            // The plot with its axes and ticks.
            const QRect plot(QPoint(int(chart.LeftMargin()) - 3, int(chart.TopMargin())),
                             QPoint(int(m.PlotRight()), int(m.PlotBottom()) + 3));
            const QRect strip(m.StripPosition(chart.Strip()->size(), inside.width()), chart.Strip()->size());
            std::vector<QRect> keyCells;
            for (int i = 0; i < m.SeriesCount(); ++i)
                keyCells.push_back(m.Series(i)->KeyRect());
            int labels = 0;
            const auto &texts = m.Texts();
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const plessa::DrawnText &t = texts[i];
                if (t.kind == plessa::DrawnText::KeyTitle)
                    continue;
                ++labels;
                SCOPED_TRACE(t.text.toStdString());
                EXPECT_TRUE(inside.contains(t.box)) << "cut off";
                EXPECT_FALSE(t.box.intersects(plot)) << "on the plot";
                EXPECT_FALSE(t.box.intersects(strip)) << "under the strip";
                for (const QRect &cell : keyCells)
                    EXPECT_FALSE(t.box.intersects(cell)) << "on the key";
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(t.box.intersects(texts[j].box)) << "on " << texts[j].text.toStdString();
            }
            EXPECT_GE(labels, 2);
            for (int i = 0; i < m.SeriesCount(); ++i) {
                for (double y : m.Series(i)->YValues()) {
                    if (y > plessa::MissingLimit) {
                        EXPECT_TRUE(y >= chart.Ymin() && y <= chart.Ymax()) << y;
                    }
                }
            }
        }
    }
}

// Shown again, the page reads the plays anew only when the database has changed since: a
// play added in this program and points changed by another program both show, and the
// view of a page shown again without a change is the same.
TEST_F(ProgressTest, ShownAgainShowsWhatChangedSince)
{
    Catalogue();
    gPlayer = Player("Ann");
    auto first = Workout(*gPlayer, QDate(2026, 3, 1), {{1, 120}});
    Workout(*gPlayer, QDate(2026, 3, 2), {{1, 130}, {2, 60}});
    ctlUserInfo page;
    page.resize(505, 305);
    page.ShowDetails(2);
    const plessa::ChartModel &m = page.Chart()->Model();
    const QImage shown = page.Chart()->DisplayImage();
    EXPECT_EQ(m.Series(0)->YValues(), (std::vector<double>{120, 130}));

    page.ShowDetails(2);
    EXPECT_EQ(m.Series(0)->YValues(), (std::vector<double>{120, 130}));
    EXPECT_EQ(page.Chart()->DisplayImage(), shown);

    first->GamesPlayed()->Add(gPlayer->Key(), 2, 80, 30, 95, ModeWorkout, 1, 0);
    page.ShowDetails(2);
    EXPECT_EQ(m.Series(1)->YValues(), (std::vector<double>{95, 60}));

    RawSql(DatabasePath(), QStringLiteral("update GamePlayed set GamePlayedPoints=77 where GamePlayedPoints=130"));
    page.ShowDetails(2);
    EXPECT_EQ(m.Series(0)->YValues(), (std::vector<double>{120, 77}));
    EXPECT_NE(page.Chart()->DisplayImage(), shown);
}

namespace {

std::vector<std::vector<double>> PointsOf(const ProgressData &d)
{
    std::vector<std::vector<double>> points;
    for (const ProgressSeries &s : d.series)
        points.push_back(s.points);
    return points;
}

// The player as a new start finds it: nothing of theirs loaded.
std::shared_ptr<CPlayer> Unloaded(const CPlayer &player)
{
    auto fresh = std::make_shared<CPlayer>();
    fresh->SetKey(player.Key());
    fresh->SetName(player.Name());
    return fresh;
}

} // namespace

// Read a piece at a time (a workout or a few a piece, the player's list in pieces too): the
// values and the list of one reading, kept for the next time. A change stored between pieces,
// by this connection or another, starts the reading again, so the change shows.
TEST_F(ProgressTest, ReadInPiecesGivesTheOneReading)
{
    Catalogue();
    auto ann = Player("Ann");
    auto bo = Player("Bo");
    QDate day(2026, 3, 1);
    for (int i = 0; i < 7; ++i) {
        Workout(*ann, day, {{1 + i % 2, 100 + i}, {4, 60 + i}, {99, 5}, {5, 70}});
        if (i == 3)
            Workout(*ann, day, {{2, 44}});   // two on one day
        Workout(*bo, day, {{1, 10}});
        day = day.addDays(1);
    }
    const ProgressData whole = WorkoutProgress(*Unloaded(*ann), QDateTime());
    ASSERT_EQ(whole.dates.size(), 8u);
    std::vector<qint32> keys;
    for (const auto &w : *ann->Workouts())
        keys.push_back(w->Key());

    for (const std::size_t perStep : {1, 3, 100}) {
        SCOPED_TRACE(perStep);
        const auto fresh = Unloaded(*ann);
        ProgressPlays kept;
        ProgressReader reader(fresh, QDateTime(), &kept, perStep);
        int steps = 1;
        while (!reader.Step())
            ++steps;
        const ProgressData d = reader.Take();
        EXPECT_EQ(d.dates, whole.dates);
        EXPECT_EQ(PointsOf(d), PointsOf(whole));
        EXPECT_GE(steps, perStep == 1 ? 16 : 2);
        EXPECT_EQ(kept.workouts, keys);
        EXPECT_EQ(fresh->LoadedWorkouts(), nullptr);   // no workout made for the chart
        EXPECT_TRUE(kept.valid);
    }

    // Changed by another connection after two pieces (a workout of an earlier day added
    // while the list is read), then after twelve (a play already read has new points).
    const auto fresh = Unloaded(*ann);
    for (const int before : {2, 12}) {
        SCOPED_TRACE(before);
        ProgressPlays kept;
        ProgressReader reader(before == 2 ? fresh : Unloaded(*ann), QDateTime(), &kept, 1);
        for (int i = 0; i < before; ++i)
            ASSERT_FALSE(reader.Step());
        if (before == 2)
            RawSql(DatabasePath(), QStringLiteral("insert into Workout (WorkoutPlayer, WorkoutPoints, WorkoutStatus, "
                                                  "WorkoutMode, WorkoutTimestamp) select PlayerKey, 0, 1, 1, "
                                                  "'2026-02-01 00:00:00' from Player where PlayerName='Ann'"));
        else
            RawSql(DatabasePath(), QStringLiteral("update GamePlayed set GamePlayedPoints=77 where GamePlayedPoints=100"));
        const ProgressData d = reader.Take();
        const ProgressData now = WorkoutProgress(*Unloaded(*ann), QDateTime());
        EXPECT_EQ(d.dates, now.dates);
        EXPECT_EQ(PointsOf(d), PointsOf(now));
        EXPECT_EQ(d.dates.size(), 9u);
        EXPECT_TRUE(kept.valid);
    }
    EXPECT_EQ(WorkoutProgress(*Unloaded(*ann), QDateTime()).series[0].points[1], 77);
}

namespace {

void ExpectSameData(const ProgressData &got, const ProgressData &want)
{
    EXPECT_EQ(got.dates, want.dates);
    EXPECT_EQ(PointsOf(got), PointsOf(want));
    EXPECT_EQ(got.workouts, want.workouts);
    EXPECT_EQ(got.xmin, want.xmin);
    EXPECT_EQ(got.xmax, want.xmax);
    EXPECT_EQ(got.gridSpacing, want.gridSpacing);
    ASSERT_EQ(got.series.size(), want.series.size());
    for (std::size_t i = 0; i < got.series.size(); ++i) {
        EXPECT_EQ(got.series[i].title, want.series[i].title);
        EXPECT_EQ(got.series[i].key, want.series[i].key);
        EXPECT_EQ(got.series[i].colour, want.series[i].colour);
        EXPECT_EQ(got.series[i].symbol, want.series[i].symbol);
    }
}

} // namespace

// A player whose list is not loaded is read from the rows, without making the workouts:
// the same days and points as from the player's loaded list, for a history with days
// missed, two workouts on a day, several plays of a category, a game gone from the
// catalogue, a workout without plays, a time of day stored by another program and another
// player's workouts between; and for a player with none.
TEST_F(ProgressTest, ReadFromTheRowsGivesWhatTheLoadedListGives)
{
    Catalogue();
    Game(6, "Game 6", gCategories->Item(1)->Key());   // a second game of "numbers"
    auto ann = Player("Ann");
    auto bo = Player("Bo");
    auto cy = Player("Cy");
    QDate day(2025, 12, 20);
    for (int i = 0; i < 40; ++i, day = day.addDays(1 + (i % 7 == 3 ? 3 : 0))) {
        if (i % 5 == 1)
            continue;   // a day missed
        Workout(*ann, day, {{1 + i % 5, 50 + i}, {6, 90 - i}, {1, 120}, {2 + i % 3, 70 + i % 11}});
        if (i % 9 == 4)
            Workout(*ann, day, {{4, 33}, {99, 1}, {5, 44}});   // a second one that day
        if (i % 13 == 6)
            Workout(*ann, day, {});
        if (i % 3 == 0)
            Workout(*bo, day, {{1, 10 + i}});
    }
    RawSql(DatabasePath(), QStringLiteral("insert into Workout (WorkoutPlayer, WorkoutPoints, WorkoutStatus, "
                                          "WorkoutMode, WorkoutTimestamp) select PlayerKey, 0, 1, 1, "
                                          "'2026-01-03 18:30:00' from Player where PlayerName='Ann';"
                                          "insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, "
                                          "GamePlayedTimestamp, GamePlayedScore, GamePlayedPoints, GamePlayedTime, "
                                          "GamePlayedLevel, GamePlayedWorkout) select WorkoutPlayer, 2, "
                                          "'2026-01-03 18:31:00', 5, 66, 30, 1, max(WorkoutKey) from Workout"));

    for (const auto &player : {ann, bo, cy}) {
        SCOPED_TRACE(player->Name().toStdString());
        const auto fromRows = Unloaded(*player);
        const ProgressData rows = WorkoutProgress(*fromRows, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        EXPECT_EQ(fromRows->LoadedWorkouts(), nullptr);
        const auto fromList = Unloaded(*player);
        fromList->Workouts();
        const ProgressData list = WorkoutProgress(*fromList, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        ExpectSameData(rows, list);
        if (player == cy) {
            EXPECT_EQ(rows.workouts, 0);
            continue;
        }
        std::vector<std::vector<double>> walk = PerWorkoutWalk(player->Key());
        EXPECT_EQ(PointsOf(rows), walk);
    }
    const ProgressData d = WorkoutProgress(*Unloaded(*ann), QDateTime());
    EXPECT_EQ(std::count(d.dates.begin(), d.dates.end(), 46025.0 + 18.5 / 24), 1);
    EXPECT_GT(d.workouts, 35);
}

// Shown again, a page keeps the list it read from the rows while nothing changes, and reads
// it again after a workout is added by another program.
TEST_F(ProgressTest, ShownAgainReadsTheRowsAgainOnlyAfterAChange)
{
    Catalogue();
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 1), {{1, 120}});
    Workout(*ann, QDate(2026, 3, 2), {{1, 130}, {2, 60}});
    gPlayer = Unloaded(*ann);
    ctlUserInfo page;
    page.resize(505, 305);
    page.ShowDetails(2);
    const plessa::ChartModel &m = page.Chart()->Model();
    EXPECT_EQ(m.Series(0)->YValues(), (std::vector<double>{120, 130}));
    page.ShowDetails(2);
    EXPECT_EQ(m.Series(0)->YValues(), (std::vector<double>{120, 130}));

    RawSql(DatabasePath(), QStringLiteral("insert into Workout (WorkoutPlayer, WorkoutPoints, WorkoutStatus, "
                                          "WorkoutMode, WorkoutTimestamp) select PlayerKey, 0, 1, 1, "
                                          "'2026-03-03 00:00:00' from Player where PlayerName='Ann';"
                                          "insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, "
                                          "GamePlayedTimestamp, GamePlayedScore, GamePlayedPoints, GamePlayedTime, "
                                          "GamePlayedLevel, GamePlayedWorkout) select WorkoutPlayer, 1, "
                                          "'2026-03-03 08:00:00', 5, 140, 30, 1, max(WorkoutKey) from Workout"));
    page.ShowDetails(2);
    EXPECT_EQ(m.Series(0)->YValues(), (std::vector<double>{120, 130, 140}));
    EXPECT_EQ(gPlayer->LoadedWorkouts(), nullptr);
}

// Built ahead while hidden, the page is shown with its chart drawn already, and shows what a
// page not built ahead shows. A shown page is not built ahead; another player chosen
// meanwhile stops the work.
TEST_F(ProgressTest, BuiltAheadShowsWhatItWouldHaveShown)
{
    Catalogue();
    gPlayer = Player("Ann");
    for (int day = 0; day < 300; ++day)
        Workout(*gPlayer, QDate(2025, 3, 1).addDays(day), {{1, 60 + day % 90}, {2, 150 - day % 70}, {4, 100}});
    const auto runIdle = [](const ctlUserInfo &page) {
        for (int pass = 0; pass < 1000 && page.BuildingAhead(); ++pass)
            QCoreApplication::processEvents();
    };

    ctlUserInfo page;
    PageLinks::SizeSurface(&page, 505, 305);
    const VarnelChart &chart = *page.Chart();
    const QImage surface = plessa::MakeSurface(chart.contentsRect().size());
    page.BuildAhead();
    EXPECT_TRUE(page.BuildingAhead());
    runIdle(page);
    EXPECT_FALSE(page.BuildingAhead());
    EXPECT_TRUE(chart.Model().HasPictureFor(surface));

    page.show();
    page.ShowDetails(2);
    EXPECT_TRUE(chart.isVisible());
    ctlUserInfo plain;
    plain.resize(505, 305);
    plain.show();
    plain.ShowDetails(2);
    EXPECT_EQ(chart.DisplayImage(), plain.Chart()->DisplayImage());

    page.BuildAhead();
    EXPECT_FALSE(page.BuildingAhead());

    // Another player while building: the work stops, and the page shows her.
    ctlUserInfo other;
    PageLinks::SizeSurface(&other, 505, 305);
    other.BuildAhead();
    auto bea = Player("Bea");
    Workout(*bea, QDate(2026, 1, 1), {{1, 33}});
    gPlayer = bea;
    runIdle(other);
    EXPECT_FALSE(other.BuildingAhead());
    other.show();
    other.ShowDetails(2);
    EXPECT_EQ(other.Chart()->Model().Series(0)->YValues(), std::vector<double>{33});
}

// Shown at any moment of the work ahead, the page goes on from what was read and drawn
// and shows what a page not built ahead shows; the work ahead is over.
TEST_F(ProgressTest, ShownWhileBuiltAheadShowsWhatItWouldHaveShown)
{
    Catalogue();
    gPlayer = Player("Ann");
    for (int day = 0; day < 1200; ++day)   // the list and the plays each in two pieces
        Workout(*gPlayer, QDate(2022, 3, 1).addDays(day), {{1, 60 + day % 90}, {2, 150 - day % 70}, {4, 100}});
    ctlUserInfo plain;
    plain.resize(505, 305);
    plain.show();
    plain.ShowDetails(2);

    int passes = 0;
    {
        ctlUserInfo page;
        PageLinks::SizeSurface(&page, 505, 305);
        page.BuildAhead();
        for (; page.BuildingAhead(); ++passes)
            QCoreApplication::processEvents();
    }
    ASSERT_GT(passes, 6);
    for (const int pass : {0, 1, 2, passes / 2, passes - 1}) {
        SCOPED_TRACE(pass);
        gPlayer = Unloaded(*gPlayer);
        ctlUserInfo page;
        PageLinks::SizeSurface(&page, 505, 305);
        page.BuildAhead();
        for (int i = 0; i < pass; ++i)
            QCoreApplication::processEvents();
        page.show();
        page.ShowDetails(2);
        EXPECT_FALSE(page.BuildingAhead());
        EXPECT_EQ(page.Chart()->DisplayImage(), plain.Chart()->DisplayImage());
    }
}
