// The pairs game area on the fake framework: the Card control's members, look and clicks,
// the preview and the host's clock, a game played by clicks to "gameover", settings that
// cannot make a game, and the installed settings at every level (rendered with
// KELVARA_RENDER_DIR).
#include "Card.h"
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/LevelChecks.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <Dispatch.h>
#include <PropertyBag.h>
#include <core/Error.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using dabrix::Card;
using dabrix::GameArea;
using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;

namespace {

void Mouse(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // A release carries no buttons held, while a press or double click holds the button pressed.
    // The global position is mapped from the widget so that both positions agree.
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A press and release on a card, as the player clicks one (the second press of a double
// click comes as a double-click event).
void ClickCard(GameArea &game, int i, bool dbl = false)
{
    // The card's own control is clicked at its centre, so the event reaches it directly rather
    // than through the game area.
    Card *card = game.CardControl(i);
    ASSERT_NE(card, nullptr);
    const QPoint at = card->rect().center();
    Mouse(*card, dbl ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at);
    Mouse(*card, QEvent::MouseButtonRelease, at);
}

// Fires a running timer now rather than waiting for it.
void Hurry(QTimer &timer)
{
    ASSERT_TRUE(timer.isActive());
    // Restarting with a zero interval makes the timer fire on the next pass of the event loop. The
    // wait then spins the loop for up to 2 s until the timer is no longer active, as a single-shot
    // timer is after firing.
    timer.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer.isActive(); }, 2000));
}

bool HasMember(const QMetaObject *meta, const QByteArray &name)
{
    // A property counts first. Otherwise the name must belong to a plain method, not a signal or
    // slot, named either as given or as set followed by it.
    if (meta->indexOfProperty(name) >= 0)
        return true;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // A member that is only written is reached through its setter.
        if (m.methodType() == QMetaMethod::Method && (m.name() == name || m.name() == "set" + name))
            return true;
    }
    return false;
}

QImage Plain(QColor colour)
{
    // A picture of one colour at the symbol size, so any pixel read back shows which picture is in
    // place.
    QImage picture(Card::SymbolSide, Card::SymbolSide, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

struct Fixture {
    FakeFramework framework;
    // The QPointer turns null when the game deletes itself, so the destructor's delete then does
    // nothing.
    QPointer<GameArea> game = new GameArea;
    ScriptedRandom *random = nullptr;

    Fixture(int rows, int cols, int showFor)
    {
        framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
        framework.settings = {{"ShowFor", QString::number(showFor)},
                              {"Rows1", QString::number(rows)},
                              {"Cols1", QString::number(cols)}};
        // DealCards swaps each place i with the place drawn for it, here i itself, so the layout
        // stays i % m + 1: for 2 × 2 that is pictures 1 2 1 2.
        auto r = std::make_unique<ScriptedRandom>();
        for (int i = 0; i < rows * cols; ++i)
            r->AddPick(i, rows * cols); // every card stays where it was dealt
        // The fixture keeps a plain pointer for scripting; the game owns the source after the
        // move.
        random = r.get();
        game->SetRandomSource(std::move(r));
        // 505 × 400 is the area from which the layout test works out its expected rectangles.
        game->resize(505, 400);
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }
    int Partner(int i) const
    {
        // Returns the first other card with the same picture, or -1 when there is none.
        for (int j = 0; j < game->Model().CardCount(); ++j)
            if (j != i && game->Model().Cards()[std::size_t(j)].symbol == game->Model().Cards()[std::size_t(i)].symbol)
                return j;
        return -1;
    }
};

} // namespace

// Each of the seven names must be a member, with a non-zero dispatch number that maps back to it.
// The set of numbers holding seven entries shows that no two names share a number.
TEST(DabrixCard, EveryMemberIsReachedByNameAndByDispatchNumber)
{
    const QMetaObject *meta = &Card::staticMetaObject;
    QSet<int> numbers;
    for (const QByteArray name :
         {"Pic", "BackPic", "Draw", "Symbol", "Shown", "CardFrontColour", "CardBackColour"}) {
        SCOPED_TRACE(name.constData());
        EXPECT_TRUE(HasMember(meta, name));
        const int id = pindle::DispIdOf(meta, name);
        EXPECT_NE(id, 0);
        EXPECT_EQ(pindle::MemberOfDispId(meta, id), name);
        numbers.insert(id);
    }
    EXPECT_EQ(numbers.size(), 7);
    EXPECT_EQ(pindle::EventOfDispId(meta, 1), "Click");

    // Late-bound use, as a container that knows only the names would make it.
    QWidget parent;
    Card card(&parent);
    card.resize(100, 100);
    bool ok = false;
    // ok reports whether the call found a method of that name.
    pindle::CallByName(&card, "setPic", {Plain(Qt::red)}, &ok);
    EXPECT_TRUE(ok);
    pindle::CallByName(&card, "setBackPic", {Plain(Qt::blue)}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(card.setProperty("Symbol", 7));
    EXPECT_TRUE(card.setProperty("Shown", true));
    EXPECT_TRUE(card.setProperty("CardFrontColour", uint(gdi::Rgb(0, 128, 0))));
    EXPECT_TRUE(card.setProperty("CardBackColour", uint(gdi::Rgb(9, 9, 9))));
    pindle::CallByName(&card, "Draw", {}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(card.property("Symbol").toInt(), 7);
    EXPECT_TRUE(card.property("Shown").toBool());
    EXPECT_EQ(card.property("CardFrontColour").toUInt(), gdi::Rgb(0, 128, 0));
    EXPECT_EQ(card.property("CardBackColour").toUInt(), gdi::Rgb(9, 9, 9));
    // Setting a name that is not a declared property would add a dynamic property, so an empty
    // list shows that each setProperty reached a real one.
    EXPECT_TRUE(card.dynamicPropertyNames().isEmpty()) << "every write reached the control";
    // (35, 35) is the middle of the 70-pixel picture; (5, 50) lies in the card's border outside
    // it.
    EXPECT_EQ(card.picSymbol()->Picture().pixelColor(35, 35), QColor(Qt::red)) << "face up: the face picture";
    EXPECT_EQ(card.Picture().pixelColor(5, 50), QColor(0, 128, 0)) << "face up: the front colour";
}

TEST(DabrixCard, ItsColoursAreSavedOnlyWhenNotWhite)
{
    QWidget parent;
    Card card(&parent);
    EXPECT_EQ(card.CardFrontColour(), gdi::Rgb(255, 255, 255));
    EXPECT_EQ(card.CardBackColour(), gdi::Rgb(255, 255, 255));
    EXPECT_FALSE(card.Shown()) << "a new card lies face down";
    PropertyBag bag;
    card.WriteProperties(bag);
    EXPECT_TRUE(bag.Keys().isEmpty()) << "white is the default, left out";

    QSignalSpy changed(&card, &Card::PropertyChanged);
    card.setCardBackColour(gdi::Rgb(200, 30, 30));
    // One change raises one signal, which names the property.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "CardBackColour");
    // Written into the same bag, which now holds only the one colour that is not white.
    card.WriteProperties(bag);
    EXPECT_EQ(bag.Keys(), QStringList{"CardBackColour"});

    Card copy(&parent);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.CardBackColour(), gdi::Rgb(200, 30, 30));
    EXPECT_EQ(copy.CardFrontColour(), gdi::Rgb(255, 255, 255)) << "a missing key reads white";
    // InitProperties sets the colours back to white.
    copy.InitProperties();
    EXPECT_EQ(copy.CardBackColour(), gdi::Rgb(255, 255, 255));
}

TEST(DabrixCard, ARoundedWhiteCardWithItsPictureCentredAndSeeThroughCorners)
{
    QWidget parent;
    parent.resize(300, 300);
    Card card(&parent);
    QImage back = Plain(QColor(20, 40, 160));
    // One see-through pixel, at the picture's (0, 0), which lands on the card at (25, 40).
    back.setPixelColor(0, 0, Qt::transparent);
    card.setBackPic(back);
    card.setPic(Plain(QColor(220, 30, 60)));
    // On a 120 × 150 card the 70-pixel picture sits at ((120 − 70) / 2, (150 − 70) / 2) = (25,
    // 40).
    card.setGeometry(10, 10, 120, 150);
    card.show();
    card.Draw();
    EXPECT_EQ(card.picSymbol()->geometry(), QRect(25, 40, 70, 70)) << "70 × 70, centred";
    EXPECT_TRUE(card.picSymbol()->isVisibleTo(&card));
    // picDest spans the whole card yet stays hidden.
    EXPECT_FALSE(card.picDest()->isVisibleTo(&card));
    EXPECT_EQ(card.picDest()->geometry(), QRect(0, 0, 120, 150));
    EXPECT_EQ(card.MaskColor(), Card::MaskColour) << "the colour outside the rounded corners";

    const QImage &picture = card.Picture();
    ASSERT_EQ(picture.size(), QSize(120, 150));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "see-through corner";
    EXPECT_EQ(qAlpha(picture.pixel(119, 149)), 0);
    EXPECT_EQ(picture.pixelColor(60, 0), QColor(Qt::black)) << "outlined";
    EXPECT_EQ(picture.pixelColor(10, 75), QColor(Qt::white)) << "the back is white";
    // The mask cuts the rounded corners out of the widget, so painting and clicks there fall to
    // what lies behind.
    EXPECT_FALSE(card.mask().contains(QPoint(0, 0))) << "the corner is not the card's";
    EXPECT_TRUE(card.mask().contains(QPoint(60, 75)));

    // On screen: the card's colour round the picture, the picture in the middle, and
    // whatever lies behind in the corners.
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    parent.setPalette(palette);
    QImage shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(10 + 60, 10 + 75), QColor(20, 40, 160)) << "the back picture";
    EXPECT_EQ(shown.pixelColor(10 + 10, 10 + 75), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(10 + 25, 10 + 40), QColor(Qt::white)) << "the card under a see-through pixel";
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(0, 200, 0)) << "the corner shows what is behind";

    // Face up with a new front colour: the same points now show the face picture and that colour.
    card.setShown(true);
    card.setCardFrontColour(gdi::Rgb(250, 240, 200));
    card.Draw();
    shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(10 + 60, 10 + 75), QColor(220, 30, 60)) << "the face picture";
    EXPECT_EQ(shown.pixelColor(10 + 10, 10 + 75), QColor(250, 240, 200)) << "the front colour";
}

TEST(DabrixCard, ALeftButtonClickIsRaisedOnRelease)
{
    QWidget parent;
    Card card(&parent);
    card.resize(100, 100);
    QSignalSpy clicks(&card, &Card::Click);
    Mouse(card, QEvent::MouseButtonPress, {50, 50});
    EXPECT_EQ(clicks.count(), 0) << "not on the press";
    Mouse(card, QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(clicks.count(), 1);
    // The picture in the middle is part of the card.
    EXPECT_TRUE(card.picSymbol()->testAttribute(Qt::WA_TransparentForMouseEvents));

    Mouse(card, QEvent::MouseButtonPress, {50, 50}, Qt::RightButton);
    Mouse(card, QEvent::MouseButtonRelease, {50, 50}, Qt::RightButton);
    Mouse(card, QEvent::MouseButtonPress, {50, 50}, Qt::MiddleButton);
    Mouse(card, QEvent::MouseButtonRelease, {50, 50}, Qt::MiddleButton);
    EXPECT_EQ(clicks.count(), 1) << "other buttons do nothing";
    // Pressed inside, then released at x 150, off the 100-pixel card.
    Mouse(card, QEvent::MouseButtonPress, {50, 50});
    Mouse(card, QEvent::MouseButtonRelease, {150, 50});
    EXPECT_EQ(clicks.count(), 1) << "released off the card";
    Mouse(card, QEvent::MouseButtonDblClick, {50, 50});
    Mouse(card, QEvent::MouseButtonRelease, {50, 50});
    EXPECT_EQ(clicks.count(), 1) << "the second press of a double click";
}

TEST(DabrixGameArea, ThePreviewHoldsTheClockUntilTheCardsTurn)
{
    // Runs both without a preview (0 seconds) and with one (5 seconds).
    for (int showFor : {0, 5}) {
        SCOPED_TRACE(showFor);
        Fixture f(3, 4, showFor);
        Send(*f.game, "start", 1);
        ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
        // 19 pictures: the back k0 and the 18 faces.
        EXPECT_EQ(f.game->Images().Count(), 19);
        EXPECT_EQ(f.framework.clockPaused, showFor > 0);
        EXPECT_EQ(f.framework.log.contains("pausetimer"), showFor > 0);
        EXPECT_EQ(f.game->Model().Cards()[0].shown, showFor > 0);
        EXPECT_EQ(f.game->CardControl(0)->Shown(), showFor > 0);
        ClickCard(*f.game, 0);
        EXPECT_EQ(f.framework.log.contains("playsound *click"), showFor == 0) << "no clicks in the preview";
        if (showFor > 0) {
            // 5 seconds become an interval of 5000 ms.
            EXPECT_EQ(f.game->ShowCardsTimer().interval(), 5000);
            Hurry(f.game->ShowCardsTimer());
            EXPECT_FALSE(f.framework.clockPaused);
            // The clock resumes once, when the preview ends.
            EXPECT_EQ(f.framework.log.count("resumetimer"), 1);
            EXPECT_FALSE(f.game->Model().Cards()[0].shown);
            EXPECT_FALSE(f.game->CardControl(5)->Shown());
            ClickCard(*f.game, 0);
            EXPECT_TRUE(f.framework.log.contains("playsound *click"));
        }
    }
}

TEST(DabrixGameArea, AGameIsPlayedByClicksToGameOver)
{
    // With the scripted picks the 2 × 2 deal is 1 2 1 2, so cards 0 and 2 are one pair and cards 1
    // and 3 the other.
    Fixture f(2, 2, 0);
    double scoreAtEnd = -1;
    // Runs when the framework is told the game is over: the score is read first, then the control
    // is unloaded and removed as the host does.
    f.framework.onGameOver = [&] {
        scoreAtEnd = Send(*f.game, "score").toDouble();
        Send(*f.game, "unload");
        f.game->deleteLater(); // as the host removes the control
    };
    Send(*f.game, "start", 0); // level 0 plays level 1
    EXPECT_EQ(Send(*f.game, "score").toDouble(), 0.0);

    // Cards 0 and 1 differ (pictures 1 2 1 2): turned back after the pause.
    ClickCard(*f.game, 0, false);
    // Card 0 is already face up, so this makes no sound either.
    ClickCard(*f.game, 0, true); // the second press of a double click
    ClickCard(*f.game, 1);
    ClickCard(*f.game, 2); // during the look
    // Only card 0's click and the mismatch on card 1 make sounds; the double click and the click
    // during the look leave no trace.
    EXPECT_EQ(f.framework.log, (QStringList{"playsound *click", "playsound *lowbeep"}));
    Hurry(f.game->BriefPauseTimer());
    EXPECT_FALSE(f.game->Model().Cards()[0].shown);

    f.framework.log.clear();
    // first 0 pairs with card 2, and first 1 with card 3.
    for (int first : {0, 1}) {
        ClickCard(*f.game, first);
        ClickCard(*f.game, f.Partner(first));
        if (first == 0) {
            Hurry(f.game->BriefPauseTimer());
            // After the pause the pair is removed: no card is found at card 0's place and its
            // control is hidden, also after a resize.
            EXPECT_EQ(f.game->CardAt(f.game->CardRect(0).center()), -1) << "a pair is taken away";
            EXPECT_FALSE(f.game->CardControl(0)->isVisibleTo(f.game));
            f.game->resize(400, 300);
            EXPECT_FALSE(f.game->CardControl(0)->isVisibleTo(f.game)) << "and stays away at another size";
        }
    }
    // Each match sounds and then reports progress as the score: 50 after one pair of two, 100
    // after both.
    EXPECT_EQ(f.framework.log, (QStringList{"playsound *click", "playsound *ding", "progress 50",
                                            "playsound *click", "playsound *ding", "progress 100"}));
    EXPECT_FALSE(f.framework.log.contains("gameover")) << "the last pair is seen first";
    // The last pair's pause is left to run out by itself. Game over then reaches onGameOver, whose
    // deleteLater nulls the QPointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game.isNull(); }, 3000));
    EXPECT_EQ(f.framework.log.last(), "gameover");
    EXPECT_DOUBLE_EQ(scoreAtEnd, 100.0);
}

TEST(DabrixGameArea, SettingsThatCannotMakeAGameStopTheStartAndSayWhy)
{
    struct Case {
        int rows, cols, showFor;
        const char *says;
    };
    // Each case breaks one rule: a zero side, an odd count (9), more than 36 cards (42), or a
    // preview over 65 seconds on a valid 36-card grid.
    for (Case c : {Case{0, 4, 3, "Rows1 and Cols1"}, Case{3, 0, 3, "at least 1"}, Case{3, 3, 3, "odd number"},
                   Case{7, 6, 3, "more than the 36"}, Case{4, 9, 66, "ShowFor"}}) {
        SCOPED_TRACE(testing::Message() << c.rows << "×" << c.cols << " " << c.showFor);
        // The fixture is built with sides of at least 1 so that it scripts picks for a real grid;
        // the settings then get the values under test.
        Fixture f(std::max(c.rows, 1), std::max(c.cols, 1), c.showFor);
        f.framework.settings["Rows1"] = QString::number(c.rows);
        f.framework.settings["Cols1"] = QString::number(c.cols);
        // The error goes back to the host's "start", which shows it and ends the game.
        try {
            Send(*f.game, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &e) {
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
        }
        EXPECT_TRUE(f.framework.errors.isEmpty()) << "no box of the game's own";
        EXPECT_FALSE(f.framework.clockPaused) << "no preview of a game that cannot start";
        EXPECT_FALSE(f.game->ShowCardsTimer().isActive());
        // The failed start leaves no cards dealt, so the score is 0.
        EXPECT_EQ(f.game->Model().CardCount(), 0);
        EXPECT_FALSE(f.game->CardControl(0)->isVisibleTo(f.game));
        EXPECT_EQ(Send(*f.game, "score").toDouble(), 0.0);
    }
}

TEST(DabrixGameArea, AMissingCardPictureStopsTheStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkpath("Cards");
    // Every picture except k5 is copied into the temporary folder.
    for (int k = 0; k <= 18; ++k)
        if (k != 5)
            QFile::copy(QStringLiteral(KELVARA_GAME_DATA_DIR "/Cards/k%1.png").arg(k),
                        folder.filePath(QStringLiteral("Cards/k%1.png").arg(k)));
    Fixture f(3, 4, 0);
    f.framework.UseGameFolder(folder.path());
    try {
        Send(*f.game, "start", 1);
        ADD_FAILURE() << "started";
    } catch (const kel::Error &e) {
        EXPECT_EQ(e.description(), "The card picture Cards/k5.png is missing from the game's folder.");
    }
}

TEST(DabrixGameArea, GridsOfUpTo36CardsAreLaidOutRowByRow)
{
    // QSize holds columns as width and rows as height: 3 × 8, 4 × 8, 4 × 9 (36 cards, the most)
    // and 1 × 2.
    for (QSize grid : {QSize(8, 3), QSize(8, 4), QSize(9, 4), QSize(2, 1)}) {
        SCOPED_TRACE(testing::Message() << grid.height() << "×" << grid.width());
        Fixture f(grid.height(), grid.width(), 65);
        Send(*f.game, "start", 1);
        EXPECT_EQ(f.game->ShowCardsTimer().interval(), 65000) << "the longest preview";
        const int n = grid.width() * grid.height();
        EXPECT_EQ(f.game->Model().CardCount(), n);
        EXPECT_EQ(f.game->CardControls(), n);
        // For 4 × 9, w = round(505 / 9 − 3) = 53 and h = round(400 / 4 − 3) = 97, so the last card
        // sits at (56 × 8, 100 × 3) = (448, 300).
        const int w = qRound(505.0 / grid.width() - 3), h = qRound(400.0 / grid.height() - 3);
        EXPECT_EQ(f.game->CardRect(n - 1), QRect((w + 3) * (grid.width() - 1), (h + 3) * (grid.height() - 1), w, h));
        EXPECT_TRUE(f.game->CardControl(n - 1)->isVisibleTo(f.game));
        EXPECT_TRUE(f.game->CardControl(0)->Shown()) << "the preview";
    }
}

TEST(DabrixLevels, EveryInstalledLevelDealsAFairGame)
{
    FakeFramework framework;
    int levels = 0;
    ASSERT_TRUE(kgame::testing::ReadsGameFolder(framework, KELVARA_GAME_DATA_DIR, "Dabrix", levels, 3));
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    // The game area of both skins: the frame's area less the strip below the game.
    for (QSize size : {QSize(552, 449), QSize(716, 617)}) {
        int lastCards = 0;
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(level);
            GameArea game;
            game.resize(size);
            game.setQuorraFrameWork(&framework);
            Send(game, "start", level);
            ASSERT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
            EXPECT_GT(game.Model().CardCount(), lastCards) << "each level has more cards";
            lastCards = game.Model().CardCount();
            const QRect last = game.CardRect(game.Model().CardCount() - 1);
            EXPECT_LE(last.right(), size.width());
            EXPECT_LE(last.bottom(), size.height());
            EXPECT_GE(std::min(last.width(), last.height()), 60) << "room for the pictures";
            // Pictures are saved only when KELVARA_RENDER_DIR is set; otherwise each level stops
            // after the checks.
            if (render.isEmpty())
                continue;
            QDir().mkpath(render);
            const QString name = QStringLiteral("dabrix-%1-level%2").arg(size.width()).arg(level);
            game.grab().save(QDir(render).filePath(name + "-preview.png"));
            // The preview ends at once so the cards can be clicked.
            Hurry(game.ShowCardsTimer());
            // Mid-play: a pair found and a mismatch on show.
            const auto &cards = game.Model().Cards();
            // b is the first card after 0 with card 0's picture, which an even deal holds twice,
            // so clicking 0 and b finds a pair.
            int a = 0, b = 1;
            while (cards[std::size_t(b)].symbol != cards[0].symbol)
                ++b;
            ClickCard(game, a);
            ClickCard(game, b);
            Hurry(game.BriefPauseTimer());
            // c is the first card after 0 that is not b. d is the next card after c that is
            // neither b nor of c's picture, so clicking c and d makes a mismatch.
            int c = 1;
            while (c == b)
                ++c;
            int d = c + 1;
            while (d == b || cards[std::size_t(d)].symbol == cards[std::size_t(c)].symbol)
                ++d;
            ClickCard(game, c);
            ClickCard(game, d);
            game.grab().save(QDir(render).filePath(name + "-play.png"));
            game.BriefPauseTimer().stop();
            framework.log.clear();
        }
    }
}
