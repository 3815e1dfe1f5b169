// The follow-the-lights game area on the fake framework: the Light control's members, look
// and clicks, a game played by clicks to "gameover", the host's words in the middle of a
// sequence, settings that cannot make a game, and the installed settings at every level
// (rendered with KELVARA_RENDER_DIR).
#include "GameArea.h"
#include "Light.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <Dispatch.h>
#include <PropertyBag.h>
#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <cmath>
#include <QDir>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;
using sorvel::Game;
using sorvel::GameArea;
using sorvel::Light;

namespace {

// After a release no button is held any more, so the event's button state is empty.
void Mouse(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    // sendEvent delivers at once, so the lamp has handled the event before this returns.
    QApplication::sendEvent(&w, &e);
}

// A press and release on the middle of a lamp (the second press of a double click comes
// as a double-click event).
void ClickLamp(GameArea &game, int lamp, bool dbl = false)
{
    Light *light = game.Lamp(lamp);
    ASSERT_NE(light, nullptr);
    // The centre lies inside the lamp's picture disc, so it falls within the mask.
    const QPoint at = light->rect().center();
    Mouse(*light, dbl ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at);
    Mouse(*light, QEvent::MouseButtonRelease, at);
}

bool HasMember(const QMetaObject *meta, const QByteArray &name)
{
    // A readable member is a declared property; a write-only one is found below through its
    // setter.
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

bool HasSignal(const QMetaObject *meta, const QByteArray &name)
{
    // Only signals count, so an ordinary method of the same name does not pass.
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == name)
            return true;
    return false;
}

// A lamp picture: a disc of the colour on a see-through ground.
QImage Disc(QColor colour)
{
    QImage picture(Light::Side, Light::Side, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The disc has radius 25 round (35, 35); the corner (0, 0) stays see-through.
    for (int y = 0; y < Light::Side; ++y)
        for (int x = 0; x < Light::Side; ++x)
            if ((x - 35) * (x - 35) + (y - 35) * (y - 35) <= 25 * 25)
                picture.setPixelColor(x, y, colour);
    return picture;
}

// Runs the game's timers at once until the player may click or the game is gone.
bool Hurry(QPointer<GameArea> &game)
{
    return QTest::qWaitFor(
        [&] {
            // A null pointer means the game deleted itself at the end, which also ends the wait.
            if (!game || game->Model().InputOn() || game->Model().CurrentPhase() == Game::Phase::Over)
                return true;
            // FlashTimer returns a pointer that may be null, while StepTimer is always there.
            for (QTimer *t : {&game->StepTimer(), game->FlashTimer()})
                if (t && t->isActive() && t->interval() > 0)
                    t->start(0);
            return false;
        },
        5000);
}

struct Fixture {
    FakeFramework framework;
    // QPointer turns null when the game deletes itself, so the destructor's delete is then a
    // no-op.
    QPointer<GameArea> game = new GameArea;
    ScriptedRandom *random = nullptr;

    // Four lamps coloured in turn, a first sequence 0 1 2 and a target of four.
    Fixture()
    {
        framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
        framework.settings = {{"MinLength1", "3"}, {"TargetLength1", "4"}, {"OnTime1", "300"},
                              {"MinTime1", "100"}, {"Rows1", "2"},         {"Cols1", "2"}};
        auto r = std::make_unique<ScriptedRandom>();
        // Each colour pick exchanges a place with itself, so the lamps keep colours 1 to 4 in
        // turn.
        for (int i = 0; i < 4; ++i)
            r->AddPick(i, 4);
        for (int lamp : {0, 1, 2})
            r->AddPick(lamp, 4);
        random = r.get();
        // The game takes ownership, but the raw pointer stays usable to queue picks later.
        game->SetRandomSource(std::move(r));
        // The smaller of the two sizes that the levels test checks.
        game->resize(552, 449);
        game->setQuorraFrameWork(&framework);
    }
    ~Fixture() { delete game; }
};

} // namespace

TEST(SorvelGameArea, AGameIsPlayedByClicksToGameOver)
{
    Fixture f;
    double scoreAtEnd = -1;
    // The score is read before unload; deleteLater keeps the game from being deleted inside its
    // own callback.
    f.framework.onGameOver = [&] {
        scoreAtEnd = Send(*f.game, "score").toDouble();
        Send(*f.game, "unload");
        f.game->deleteLater();
    };
    Send(*f.game, "start", 1);
    ASSERT_TRUE(f.framework.errors.isEmpty()) << f.framework.errors.join(" ").toStdString();
    // The label shows the starting length 3 against the target 4.
    EXPECT_EQ(f.game->TargetCaption(), "Lights: 3 of 4");
    // The step timer first waits LeadInMs before the sequence plays.
    EXPECT_EQ(f.game->StepTimer().interval(), 500) << "a moment before the first sequence";
    ClickLamp(*f.game, 0); // refused: the sequence has not played
    ASSERT_TRUE(Hurry(f.game));
    // One beep for each of the three flashes.
    EXPECT_EQ(f.framework.log.count("playsound *shortbeep"), 3);

    // A wrong click: a cross, then a new sequence of three (3 2 1).
    f.random->AddPick(3, 4);
    f.random->AddPick(2, 4);
    f.random->AddPick(1, 4);
    f.framework.log.clear();
    // Lamp 0 is right (one beep); the double click is ignored; lamp 2 is wrong where 1 was
    // expected (buzz).
    ClickLamp(*f.game, 0);
    ClickLamp(*f.game, 0, true); // the second press of a double click is no second click
    ClickLamp(*f.game, 2);
    EXPECT_EQ(f.framework.log, (QStringList{"playsound *shortbeep", "playsound *buzz"}));
    EXPECT_FALSE(f.game->Model().InputOn());
    ASSERT_TRUE(Hurry(f.game));
    EXPECT_EQ(f.game->Model().Sequence(), (std::vector<int>{3, 2, 1}));
    // Only the first element was clicked right.
    EXPECT_EQ(f.game->Model().Best(), 1);

    // Three right, then four right: the target is reached and the game ends after the tick.
    f.random->AddPick(0, 4);
    for (int lamp : {3, 2, 1})
        ClickLamp(*f.game, lamp);
    // 3 of 4 right gives 75.
    EXPECT_TRUE(f.framework.log.contains("progress 75"));
    ASSERT_TRUE(Hurry(f.game));
    EXPECT_EQ(f.game->TargetCaption(), "Lights: 4 of 4");
    // 300 shortened by 20 % once.
    EXPECT_EQ(f.game->Model().OnTime(), 240);
    f.framework.log.clear();
    for (int lamp : {3, 2, 1, 0})
        ClickLamp(*f.game, lamp);
    EXPECT_EQ(f.framework.log.last(), "progress 100");
    ASSERT_TRUE(Hurry(f.game));
    // The game deletes itself through deleteLater in onGameOver.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game.isNull(); }, 3000));
    EXPECT_EQ(f.framework.log.last(), "gameover");
    EXPECT_DOUBLE_EQ(scoreAtEnd, 100.0);
}

TEST(SorvelGameArea, HostWordsMidSequenceStopIt)
{
    for (const char *word : {"timeup", "unload"}) {
        SCOPED_TRACE(word);
        Fixture f;
        Send(*f.game, "start", 1);
        // Starting the step timer with 0 skips the lead-in.
        f.game->StepTimer().start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.game->Model().CurrentPhase() == Game::Phase::Playing; }, 2000));
        Send(*f.game, word);
        EXPECT_FALSE(f.game->StepTimer().isActive());
        EXPECT_TRUE(!f.game->FlashTimer() || !f.game->FlashTimer()->isActive());
        const qsizetype heard = f.framework.log.size();
        QTest::qWait(50);
        // Both timers are stopped, so waiting longer brings no new sound or lamp.
        EXPECT_EQ(f.framework.log.size(), heard) << "nothing more plays";
        EXPECT_GE(Send(*f.game, "score").toDouble(), 0.0);
    }
    // Destroyed while a lamp is alight: nothing fires afterwards.
    Fixture f;
    Send(*f.game, "start", 1);
    f.game->StepTimer().start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.game->Model().CurrentPhase() == Game::Phase::Playing; }, 2000));
    // Deleted while a lamp is alight; passing through the wait without a crash is the check.
    delete f.game;
    QTest::qWait(20);
}

TEST(SorvelGameArea, TheHourglassIsTheProgramsPointerUntilTheSequenceEndsAnyWay)
{
    // A pointer of the test's own under the game's: each way out must give back exactly the
    // one hourglass the sequence took, neither leaving it up nor taking the test's away.
    struct Framework : FakeFramework {
        int failAtBeep = 0; // the "*shortbeep" (from 1) that fails, or 0
        int beeps = 0;
        QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
        {
            // Throws on the chosen beep; FlashNext beeps before it lights a lamp, so the failure
            // happens after Busy(true).
            if (cmd == "playsound" && info1.toString() == "*shortbeep" && ++beeps == failAtBeep)
                throw kel::Error(5, "Framework", "The sound could not be played.");
            return FakeFramework::Message(cmd, info1, info2);
        }
    };
    const auto pointer = [] {
        const QCursor *c = QGuiApplication::overrideCursor();
        // BlankCursor stands for no override at all.
        return c ? c->shape() : Qt::BlankCursor;
    };
    const auto fire = [](QTimer *timer) {
        ASSERT_NE(timer, nullptr);
        timer->stop();
        // A direct call runs the connected slots inside this call, so an exception thrown by the
        // game reaches EXPECT_THROW.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    };
    for (const char *way : {"played", "timeup", "unload", "start", "destroyed", "first beep fails",
                            "second beep fails"}) {
        SCOPED_TRACE(way);
        // The test's own pointer, under any hourglass the game raises.
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        {
            Framework framework;
            framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
            framework.settings = {{"MinLength1", "3"}, {"Rows1", "2"}, {"Cols1", "2"}};
            const std::string w = way;
            framework.failAtBeep = w == "first beep fails" ? 1 : w == "second beep fails" ? 2 : 0;
            QPointer<GameArea> game = new GameArea;
            game->setQuorraFrameWork(&framework);
            Send(*game, "start", 1);
            // During the lead-in nothing is playing yet, so no hourglass.
            EXPECT_EQ(pointer(), Qt::PointingHandCursor) << "not before the sequence";
            if (framework.failAtBeep == 1) {
                EXPECT_THROW(fire(&game->StepTimer()), kel::Error);
            } else {
                fire(&game->StepTimer());
                ASSERT_EQ(game->Model().CurrentPhase(), Game::Phase::Playing);
                EXPECT_EQ(pointer(), Qt::WaitCursor) << "the whole program's pointer";
                if (framework.failAtBeep == 2)
                    EXPECT_THROW(fire(game->FlashTimer()), kel::Error);
                else if (w == "played")
                    ASSERT_TRUE(Hurry(game));
                else if (w == "start")
                    Send(*game, "start", 1);
                else if (w == "destroyed")
                    delete game;
                else
                    Send(*game, way);
            }
            // Every way out must have given back the one hourglass, leaving the test's pointer on
            // top.
            EXPECT_EQ(pointer(), Qt::PointingHandCursor);
            delete game;
        }
        EXPECT_EQ(pointer(), Qt::PointingHandCursor) << "after the game has gone";
        QGuiApplication::restoreOverrideCursor();
        // No pointer is left on the stack, so the game pushed none it did not pop.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST(SorvelGameArea, LevelsAreClampedAndUnplayableSettingsAreAnError)
{
    // Levels outside 1 to 3 are clamped: 0 reads level 1's settings and 5 reads level 3's.
    for (auto [level, read] : {std::pair{0, "Rows1"}, std::pair{5, "Rows3"}, std::pair{2, "Rows2"}}) {
        FakeFramework framework;
        framework.UseGameFolder(KELVARA_GAME_DATA_DIR);
        GameArea game;
        game.setQuorraFrameWork(&framework);
        Send(game, "start", level);
        EXPECT_TRUE(framework.settingReads.contains(read)) << level;
    }
    struct Case {
        const char *rows, *cols, *minLength, *target, *says;
    };
    // An empty Cols fails like zero rows; 40 × 26 is 1040 lamps; MinLength 6 cannot reach a target
    // of 5.
    for (Case c : {Case{"1", "1", "3", "10", "two lamps"}, Case{"0", "4", "3", "10", "at least 1"},
                   Case{"2", "", "3", "10", "at least 1"}, Case{"40", "26", "3", "10", "more than the 1000"},
                   Case{"2", "2", "6", "5", "no sequence could win"}}) {
        SCOPED_TRACE(testing::Message() << c.rows << "×" << c.cols << " " << c.minLength << "→" << c.target);
        Fixture f;
        f.framework.settings["Rows1"] = c.rows;
        f.framework.settings["Cols1"] = c.cols;
        f.framework.settings["MinLength1"] = c.minLength;
        f.framework.settings["TargetLength1"] = c.target;
        // The error goes back to the host's "start", which shows it and ends the game.
        try {
            // The error passes through Send to the caller instead of being shown by the game.
            Send(*f.game, "start", 1);
            ADD_FAILURE() << "started";
        } catch (const kel::Error &e) {
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
            // The message names the level whose settings failed.
            EXPECT_TRUE(e.description().contains("level 1")) << e.description().toStdString();
        }
        EXPECT_TRUE(f.framework.errors.isEmpty()) << "no box of the game's own";
        EXPECT_FALSE(f.game->StepTimer().isActive());
        EXPECT_FALSE(f.game->TargetLabel()->isVisibleTo(f.game));
        EXPECT_FALSE(f.game->Lamp(0)->isVisibleTo(f.game));
        // The failed start leaves clicks refused throughout the library.
        EXPECT_FALSE(sorvel::InputFlag());
        EXPECT_EQ(Send(*f.game, "score").toDouble(), 0.0);
    }
}

TEST(SorvelGameArea, GridsBeyondFiveBySevenAndLongTargetsPlay)
{
    Fixture f;
    f.framework.settings["Rows1"] = "6";
    f.framework.settings["Cols1"] = "9";
    f.framework.settings["TargetLength1"] = "150";
    f.framework.settings["OnTime1"] = "8000";
    f.framework.settings["MinTime1"] = "6000";
    // The scripted picks cover only four lamps, so this game draws from a real source.
    f.game->SetRandomSource(std::make_unique<kgame::DefaultRandom>());
    Send(*f.game, "start", 1);
    EXPECT_EQ(f.game->Model().LampCount(), 54);
    EXPECT_EQ(f.game->LampControls(), 54);
    EXPECT_EQ(f.game->Model().TargetLength(), 150);
    EXPECT_EQ(f.game->Model().OnTime(), 8000);
    // The default MinLength 3 against the target of 150.
    EXPECT_EQ(f.game->TargetCaption(), "Lights: 3 of 150");
    EXPECT_EQ(f.game->LampRect(0).top(), 40);
    // Lamps keep their 70 × 70 and sit in the middle of their cells, even where cells are
    // smaller than lamps.
    const int top0 = 4 + 39;
    // Rounded halves to even: 43 + 0.5 × 65 − 35 = 40.5 puts the first row at 40.
    const auto even = [](double v) { return int(std::nearbyint(v)); };
    // cw = round(61.33 − 3) = 58 and ch = round(67.67 − 3) = 65; lamp 53 then sits at left
    // round(8.5 × 58 − 35) = 458 and top round(365.5) = 366.
    const double cw = even(552 / 9.0 - 3), ch = even((449.0 - top0) / 6 - 3);
    for (int i : {0, 8, 53}) {
        const QRect r = f.game->LampRect(i);
        EXPECT_EQ(r.size(), QSize(70, 70));
        EXPECT_EQ(r.left(), even((i % 9 + 0.5) * cw - 35)) << i;
        EXPECT_EQ(r.top(), even(top0 + (i / 9 + 0.5) * ch - 35)) << i;
    }
}

TEST(SorvelLight, EveryMemberIsReachedByNameAndByDispatchNumber)
{
    const QMetaObject *meta = &Light::staticMetaObject;
    const QList<QByteArray> members = {"OnTime", "BackColor", "ForeColor", "Enabled", "Font",
                                       "BackStyle", "BorderStyle", "Refresh", "Colour", "LightOn",
                                       "PicOn", "PicOff", "Draw", "Flash", "Clear"};
    QSet<int> numbers;
    for (const QByteArray &name : members) {
        SCOPED_TRACE(name.constData());
        EXPECT_TRUE(HasMember(meta, name));
        const int id = pindle::DispIdOf(meta, name);
        EXPECT_NE(id, 0);
        // The dispatch number must lead back to the same member name.
        EXPECT_EQ(pindle::MemberOfDispId(meta, id), name);
        numbers.insert(id);
    }
    // No two members share a number.
    EXPECT_EQ(numbers.size(), members.size());
    const QList<QByteArray> events = {"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseMove",
                                      "MouseUp"};
    for (int i = 0; i < events.size(); ++i) {
        EXPECT_TRUE(HasSignal(meta, events[i])) << events[i].constData();
        // Events are numbered from 1, in the order of the list.
        EXPECT_EQ(pindle::EventOfDispId(meta, i + 1), events[i]);
    }

    // Late-bound use, as a container that knows only the names would make it.
    QWidget parent;
    Light lamp(&parent);
    bool ok = false;
    // The write-only members are reached through their setters.
    for (auto [name, value] : {std::pair{"setOnTime", QVariant(40)}, std::pair{"setPicOn", QVariant(Disc(Qt::red))},
                               std::pair{"setPicOff", QVariant(Disc(Qt::darkRed))}}) {
        pindle::CallByName(&lamp, name, {value}, &ok);
        EXPECT_TRUE(ok) << name;
    }
    for (auto [name, value] : {std::pair{"BackColor", QVariant(7u)}, std::pair{"ForeColor", QVariant(9u)},
                               std::pair{"Enabled", QVariant(true)}, std::pair{"BackStyle", QVariant(1)},
                               std::pair{"BorderStyle", QVariant(1)}, std::pair{"Colour", QVariant(3)},
                               std::pair{"Font", QVariant(QFont("Vennit", 12))}}) {
        EXPECT_TRUE(lamp.setProperty(name, value)) << name;
        EXPECT_EQ(lamp.property(name), value) << name;
    }
    EXPECT_TRUE(lamp.isEnabled()) << "Enabled is stored only";
    // setProperty on an undeclared name would add a dynamic property, so an empty list shows that
    // each name was declared.
    EXPECT_TRUE(lamp.dynamicPropertyNames().isEmpty()) << "every write reached the control";
    pindle::CallByName(&lamp, "Refresh", {}, &ok);
    EXPECT_TRUE(ok);
    // With OnTime 40 the flash lights the lamp and starts the timer at 40 ms.
    pindle::CallByName(&lamp, "Flash", {}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(lamp.property("LightOn").toBool());
    EXPECT_EQ(lamp.tmrFlash()->interval(), 40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lamp.LightOn(); }, 2000)) << "the flash ends by itself";
    EXPECT_FALSE(lamp.tmrFlash()->isActive());
    EXPECT_TRUE(lamp.setProperty("LightOn", true));
    pindle::CallByName(&lamp, "Draw", {}, &ok);
    // (35, 35) is inside the disc, so it shows the lit picture's colour.
    EXPECT_EQ(lamp.Picture().pixelColor(35, 35), QColor(Qt::red));
    pindle::CallByName(&lamp, "Clear", {}, &ok);
    EXPECT_FALSE(lamp.LightOn());
    EXPECT_EQ(lamp.Picture().pixelColor(35, 35), QColor(Qt::darkRed));
}

TEST(SorvelLight, ANewLampClearsItselfOnceAndSavesItsDesignProperties)
{
    QWidget parent;
    Light lamp(&parent);
    EXPECT_EQ(lamp.Colour(), 1);
    EXPECT_FALSE(lamp.LightOn());
    EXPECT_FALSE(lamp.Enabled());
    EXPECT_EQ(lamp.BackColor(), 0u);
    EXPECT_EQ(lamp.Font(), parent.font()) << "the container's font";
    EXPECT_TRUE(lamp.tmrFlash()->isActive());
    EXPECT_EQ(lamp.tmrFlash()->interval(), Light::FirstFlashMs);
    // The first firing clears the lamp and stops the timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lamp.tmrFlash()->isActive(); }, 2000));

    PropertyBag bag;
    lamp.WriteProperties(bag);
    EXPECT_TRUE(bag.Keys().isEmpty()) << "defaults are left out";
    QSignalSpy changed(&lamp, &Light::PropertyChanged);
    lamp.setColour(4);
    lamp.setLightOn(true);
    lamp.setEnabled(true);
    lamp.setBorderStyle(1);
    // Four design setters, four signals; setOnTime and setPicOn below emit none.
    EXPECT_EQ(changed.count(), 4);
    lamp.setOnTime(300);
    lamp.setPicOn(Disc(Qt::red));
    lamp.WriteProperties(bag);
    // The keys come in the order that WriteProperties writes them.
    EXPECT_EQ(bag.Keys(), (QStringList{"Enabled", "BorderStyle", "Colour", "LightOn"})) << "OnTime and pictures unsaved";
    Light copy(&parent);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.Colour(), 4);
    EXPECT_TRUE(copy.LightOn());
    EXPECT_TRUE(copy.Enabled());
    EXPECT_EQ(copy.BorderStyle(), 1);
    // A key missing from the bag reads as its default.
    EXPECT_EQ(copy.ForeColor(), 0u);
    copy.InitProperties();
    EXPECT_EQ(copy.Colour(), 1);
    EXPECT_FALSE(copy.LightOn());
}

TEST(SorvelLight, ItsGroundIsSeeThroughAndOnlyALeftClickWhileTheGameListensLightsIt)
{
    QWidget parent;
    parent.resize(200, 200);
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    // A green ground that shows through wherever the lamp is see-through.
    parent.setPalette(palette);
    Light lamp(&parent);
    lamp.move(20, 30);
    lamp.setPicOn(Disc(QColor(250, 220, 40)));
    lamp.setPicOff(Disc(QColor(90, 70, 10)));
    // Long enough that the lamp stays lit through the checks that follow.
    lamp.setOnTime(10000);
    lamp.show();
    lamp.Draw();
    EXPECT_EQ(lamp.size(), QSize(70, 70));
    EXPECT_FALSE(lamp.picLight()->isVisibleTo(&lamp));
    // The disc's see-through corner lies over the surface's white, so white becomes the key.
    EXPECT_EQ(lamp.MaskColor(), gdi::Rgb(255, 255, 255)) << "the picture's top-left pixel";
    EXPECT_EQ(qAlpha(lamp.Picture().pixel(0, 0)), 0);
    EXPECT_FALSE(lamp.mask().contains(QPoint(2, 2)));
    QImage shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(20 + 35, 30 + 35), QColor(90, 70, 10)) << "unlit";
    EXPECT_EQ(shown.pixelColor(20 + 2, 30 + 2), QColor(0, 200, 0)) << "the ground shows what is behind";

    QSignalSpy clicks(&lamp, &Light::Click);
    // The flag is shared by the library and is switched off again at the end for the tests that
    // follow.
    sorvel::SetInputFlag(false);
    Mouse(lamp, QEvent::MouseButtonPress, {35, 35});
    Mouse(lamp, QEvent::MouseButtonRelease, {35, 35});
    EXPECT_EQ(clicks.count(), 0) << "the game is not listening";
    EXPECT_FALSE(lamp.LightOn());
    sorvel::SetInputFlag(true);
    Mouse(lamp, QEvent::MouseButtonPress, {35, 35}, Qt::RightButton);
    Mouse(lamp, QEvent::MouseButtonRelease, {35, 35}, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 0) << "a right click";
    Mouse(lamp, QEvent::MouseButtonPress, {35, 35});
    EXPECT_EQ(clicks.count(), 0) << "not on the press";
    Mouse(lamp, QEvent::MouseButtonRelease, {35, 35});
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(lamp.LightOn()) << "a click lights the lamp";
    shown = parent.grab().toImage();
    EXPECT_EQ(shown.pixelColor(20 + 35, 30 + 35), QColor(250, 220, 40)) << "lit";
    Mouse(lamp, QEvent::MouseButtonDblClick, {35, 35});
    Mouse(lamp, QEvent::MouseButtonRelease, {35, 35});
    EXPECT_EQ(clicks.count(), 1) << "the second press of a double click";
    sorvel::SetInputFlag(false);
}

TEST(SorvelLevels, EveryInstalledLevelFitsAndCanEnd)
{
    FakeFramework framework;
    ASSERT_TRUE(framework.UseGameFolder(KELVARA_GAME_DATA_DIR));
    EXPECT_EQ(framework.Setting("component"), "Sorvel");
    ASSERT_EQ(framework.Setting("levels").toInt(), 3);
    // Pictures are saved only when the variable names a folder.
    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    for (QSize size : {QSize(552, 449), QSize(716, 617)}) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(level);
            QPointer<GameArea> game = new GameArea;
            game->resize(size);
            game->setQuorraFrameWork(&framework);
            Send(*game, "start", level);
            ASSERT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
            const sorvel::Settings &s = game->LevelSettings();
            EXPECT_LE(s.minLength, s.targetLength);
            for (int i = 0; i < game->Model().LampCount(); ++i) {
                const QRect r = game->LampRect(i);
                EXPECT_EQ(r.size(), QSize(70, 70));
                EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(r));
                // Lamps must keep clear of the caption and of the lamp before them.
                EXPECT_FALSE(r.intersects(game->TargetRect()));
                if (i > 0) {
                    EXPECT_FALSE(r.intersects(game->LampRect(i - 1)));
                }
            }
            const QFontMetrics metrics(QFont(QStringLiteral("Vennit"), 22, QFont::Bold));
            // The caption must fit its label at the game's bold 22-point font.
            EXPECT_LE(metrics.horizontalAdvance(game->TargetCaption()), game->TargetRect().width());
            if (!render.isEmpty()) {
                QDir().mkpath(render);
                const QString name = QStringLiteral("sorvel-%1-level%2").arg(size.width()).arg(level);
                game->grab().save(QDir(render).filePath(name + "-start.png"));
                // Skips the lead-in so the saved picture shows a flash.
                game->StepTimer().start(0);
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return game->Model().CurrentPhase() == Game::Phase::Playing; }, 2000));
                game->grab().save(QDir(render).filePath(name + "-flash.png"));
                ASSERT_TRUE(Hurry(game));
                const int first = game->Model().Sequence()[0];
                ClickLamp(*game, first);
                ClickLamp(*game, first == 0 ? 1 : 0);
                game->grab().save(QDir(render).filePath(name + "-wrong.png"));
            }
            delete game;
            // Each level starts with an empty log.
            framework.log.clear();
        }
    }
}
