/*
 * Tests the GameAreaBase template through ProbeGame, a subclass whose overridden steps append to
 * `calls`, while a FakeFramework keeps in `log` what the game asked of the host. The tests send
 * the host's message words with Send and check which words answer, the order in which skinning,
 * seeding and StartGame run, how setting text becomes an integer or an Overflow error, and how
 * ClockPause values pair one pause with exactly one resume. Most tests hand the framework over
 * with setQuorraFrameWork before any call that needs it; one shows that reading a setting without
 * it throws.
 */
#include "GameAreaBase.h"
#include "testing/FakeFramework.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <core/Error.h>
#include <gdi/Gdi.h>

#include <QDir>
#include <QPalette>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using kgame::GameAreaBase;
using kgame::testing::FakeFramework;
using kgame::testing::ScriptedRandom;
using kgame::testing::Send;

namespace {

// Writes down each step the template runs, with the seeds taken so far at StartGame.
class ProbeGame : public GameAreaBase {
public:
    // The body runs after the member initializers, so `random` already points at the new
    // ScriptedRandom; the unique_ptr takes it over while the raw pointer stays for reading the
    // recorded seeds.
    explicit ProbeGame(OnFrameworkSet form = OnFrameworkSet::Store, Seeding seeding = Seeding::AtStart)
        : GameAreaBase(nullptr, form, seeding)
    {
        SetRandomSource(std::unique_ptr<kgame::RandomSource>(random));
    }
    using GameAreaBase::PauseClock;
    using GameAreaBase::ReadGameSetting;
    using GameAreaBase::ReadGameText;
    using GameAreaBase::SettingExcerpt;
    QStringList calls;
    QVariant score = 0.0;
    ScriptedRandom *random = new ScriptedRandom;
    // Kept as a member so a pause can outlive one call; the ClockPause tests assign into it and
    // even destroy the control while it is held.
    kgame::ClockPause held; // a pause that spans timer ticks

protected:
    void StartGame(int level) override
    {
        // Recording the seed count at this moment shows whether seeding ran before StartGame and
        // how many times in all: two starts give 1 and then 2.
        calls << QString("start %1 after %2 seeds").arg(level).arg(random->Seeds().size());
    }
    // Whatever the test stores is returned; the default 0.0 keeps the variant a double.
    QVariant Score() override { return score; }
    void TimeUp() override { calls << "timeup"; }
    void ApplySkin() override { calls << "applyskin"; }
};

} // namespace

TEST(GameAreaBase, AnswersItsWordsExactly)
{
    ProbeGame game;
    FakeFramework framework;
    game.setQuorraFrameWork(&framework);
    game.score = 66.5;

    // A Store-form game runs nothing at setQuorraFrameWork, so every entry in `calls` comes from
    // these words.
    EXPECT_FALSE(Send(game, "start", 3).isValid());
    EXPECT_FALSE(Send(game, "timeup").isValid());
    EXPECT_FALSE(Send(game, "changeskin").isValid());
    const QVariant score = Send(game, "score");
    EXPECT_EQ(score.typeId(), QMetaType::Double);
    EXPECT_EQ(score.toDouble(), 66.5);
    // Only the exact lower-case words answer: different case, a trailing space, an empty word or a
    // word not listed gives an invalid QVariant and runs none of the overridden steps.
    for (const char *other : {"Start", "START", "start ", "keypress", "unload", "Score", ""})
        EXPECT_FALSE(Send(game, other, 2).isValid()) << other;
    // "changeskin" gives the second applyskin; "after 1 seeds" shows exactly one Seed call before
    // StartGame.
    EXPECT_EQ(game.calls, QStringList({"applyskin", "start 3 after 1 seeds", "timeup", "applyskin"}));
    EXPECT_TRUE(framework.log.isEmpty()) << framework.log.join(", ").toStdString();
}

TEST(GameAreaBase, EveryStartSkinsAndSeedsOnceBeforeTheGameStarts)
{
    FakeFramework framework;
    for (auto form : {GameAreaBase::OnFrameworkSet::Store, GameAreaBase::OnFrameworkSet::StoreThenApplySkin}) {
        ProbeGame game(form);
        game.setQuorraFrameWork(&framework);
        // Clearing drops the applyskin that StoreThenApplySkin runs at setQuorraFrameWork, so both
        // forms must then show the same list.
        game.calls.clear();
        Send(game, "start", 1);
        Send(game, "start", 2);
        EXPECT_EQ(game.calls, QStringList({"applyskin", "start 1 after 1 seeds", "applyskin", "start 2 after 2 seeds"}));
    }
    // The games that keep the generator as it is still skin first.
    ProbeGame unseeded(GameAreaBase::OnFrameworkSet::Store, GameAreaBase::Seeding::Never);
    unseeded.setQuorraFrameWork(&framework);
    Send(unseeded, "start", 4);
    EXPECT_EQ(unseeded.calls, QStringList({"applyskin", "start 4 after 0 seeds"}));
}

// Numbers are rounded halves to even (2.5 gives 2, 3.5 gives 4), text gives its leading number
// after spaces, text without one gives 0, and negatives are kept.
TEST(GameAreaBase, LevelOfStartIsTheLeadingNumberHalvesToEven)
{
    const struct {
        QVariant info;
        int level;
    } cases[] = {
        {3, 3}, {QVariant(2.5), 2}, {QVariant(3.5), 4}, {QString("4 stars"), 4},
        {QString(), 0}, {QString("none"), 0}, {QString("  7"), 7}, {-1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GameAreaBase::LevelOf(c.info), c.level) << c.info.toString().toStdString();
}

TEST(GameAreaBase, ReadGameSettingReadsTheLeadingNumber)
{
    ProbeGame game;
    FakeFramework framework;
    game.setQuorraFrameWork(&framework);
    // "&H10" is hexadecimal and reads as 16; "MinMult2" and "MinMult" show how a level number
    // picks a key.
    framework.settings = {{"A", "12abc"}, {"B", " 7"}, {"C", "2.5"}, {"D", "3.5"},
                          {"E", "&H10"}, {"F", "ten"}, {"MinMult2", "5"}, {"MinMult", "9"}};
    const struct {
        const char *key;
        int value;
    } cases[] = {{"A", 12}, {"B", 7}, {"C", 2}, {"D", 4}, {"E", 16}, {"F", 0}, {"Absent", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(game.ReadGameSetting(c.key), c.value) << c.key;
    EXPECT_EQ(game.ReadGameText("A"), "12abc");
    // Passing a level appends it to the key, as LevelKey does, so ("MinMult", 2) reads "MinMult2"
    // and gives 5 while plain "MinMult" gives 9.
    EXPECT_EQ(game.ReadGameText("MinMult", 2), "5");
    EXPECT_EQ(game.ReadGameSetting("MinMult", 2), 5);
    EXPECT_EQ(game.ReadGameSetting("MinMult"), 9);
    EXPECT_EQ(GameAreaBase::LevelKey("MaxStart", 10), "MaxStart10");
}

// Only StoreThenApplySkin runs ApplySkin when the framework arrives, and then exactly once.
TEST(GameAreaBase, FrameworkSetStoresOrAlsoSkins)
{
    FakeFramework framework;
    ProbeGame storing;
    storing.setQuorraFrameWork(&framework);
    EXPECT_TRUE(storing.calls.isEmpty());
    ProbeGame skinning(GameAreaBase::OnFrameworkSet::StoreThenApplySkin);
    skinning.setQuorraFrameWork(&framework);
    EXPECT_EQ(skinning.calls, QStringList{"applyskin"});
}

TEST(GameAreaBase, ASettingTooLargeFor32BitsNamesTheKeyAndTheValue)
{
    ProbeGame game;
    FakeFramework framework;
    game.setQuorraFrameWork(&framework);
    // A 201-digit value, long enough that the message shows only its beginning followed by an
    // ellipsis.
    const QString longText = "9" + QString(200, QChar('9'));
    framework.settings = {{"NumRounds", "99999999999"}, {"MinMult3", "-1e20"}, {"MaxAdd", longText}};
    const struct {
        const char *key;
        const char *shown;
    } cases[] = {{"NumRounds", "NumRounds in GameSettings.ini is \"99999999999\""},
                 {"MinMult3", "MinMult3 in GameSettings.ini is \"-1e20\""},
                 {"MaxAdd", "MaxAdd in GameSettings.ini is \"9999999999999999999999999999999999999999...\""}};
    for (const auto &c : cases) {
        try {
            game.ReadGameSetting(c.key);
            // Reaching this line means no error was thrown, which counts as a failure.
            ADD_FAILURE() << c.key << " was read";
        } catch (const kel::Error &e) {
            EXPECT_EQ(e.number(), kel::Error::Overflow);
            EXPECT_TRUE(e.description().startsWith("Overflow: ")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.shown)) << e.description().toStdString();
        }
    }
    // The literal is split because a hex escape takes every following hex digit, and "\x01b" would
    // be one character; the control character shows as '?' inside quotes.
    EXPECT_EQ(ProbeGame::SettingExcerpt(QString("a\x01" "b")), "\"a?b\"");
}

TEST(GameAreaBase, CallsBeforeTheFrameworkIsSetFailInTheCall)
{
    // With no framework set the read throws a kel::Error instead of touching a null framework.
    ProbeGame game;
    EXPECT_THROW(game.ReadGameSetting("NumRounds"), kel::Error);
}

TEST(GameAreaBase, FileExistsOnlyForFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("words.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(GameAreaBase::FileExists(file.fileName()));
    EXPECT_FALSE(GameAreaBase::FileExists(dir.path()));
    EXPECT_FALSE(GameAreaBase::FileExists(dir.filePath("missing.txt")));
    EXPECT_FALSE(GameAreaBase::FileExists(QString()));
    // Passing the length 8 keeps the NUL inside the string, so the name is not simply cut to
    // "bad".
    EXPECT_FALSE(GameAreaBase::FileExists(QString::fromUtf8("bad\0name", 8)));
}

TEST(GameAreaBase, hDCIsWhatDrawBackgroundPaints)
{
    ProbeGame game;
    game.resize(505, 400);
    FakeFramework framework;
    // Drawing into hDC() is expected to land in the widget's own image, compared over the 505 ×
    // 400 area the fake background covers.
    framework.DrawBackground(game.hDC());
    EXPECT_EQ(game.image().copy(0, 0, 505, 400), FakeFramework::Background());
}

// Opaque pieces cut the area's paint into rectangles, a few for plain pieces and hundreds
// for ragged outlines: every pixel outside the pieces is the area's picture, every one
// inside the piece's own.
TEST(GameAreaBase, PaintShowsThePictureAroundOpaquePieces)
{
    for (const bool ragged : {false, true}) {
        SCOPED_TRACE(ragged ? "ragged" : "plain");
        ProbeGame game;
        game.resize(160, 120);
        QImage picture(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x ^ y) & 0xFF));
        gdi::DrawImage(game.hDC(), 0, 0, 160, 120, picture);
        QRegion covered;
        for (int i = 0; i < 6; ++i) {
            auto *piece = new QWidget(&game);
            piece->setAutoFillBackground(true);
            QPalette palette = piece->palette();
            palette.setColor(QPalette::Window, QColor(250, 10 * i, 5));
            piece->setPalette(palette);
            // Pieces step 24 right and 15 down with 40 × 36 size, so neighbours overlap; the last
            // one starts at x 130 and runs past the 160-pixel edge.
            piece->setGeometry(10 + 24 * i, 8 + 15 * i, 40, 36);
            QRegion outline(0, 0, 40, 36);
            if (ragged) {
                // A staircase outline: one rectangle per row.
                outline = QRegion();
                for (int row = 0; row < 36; ++row)
                    outline |= QRect(row % 7, row, 40 - (row * 3) % 11 - row % 7, 1);
                piece->setMask(outline);
            }
            // Outlines are in piece coordinates and are moved by the piece's position into area
            // coordinates before joining `covered`.
            covered |= outline.translated(piece->pos());
        }
        const QImage shown = game.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), picture.size());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint p(x, y);
                if (!covered.contains(p))
                    ASSERT_EQ(shown.pixel(p), picture.pixel(p)) << x << "," << y;
                else
                    ASSERT_EQ(qRed(shown.pixel(p)), 250) << x << "," << y;
            }
    }
}

TEST(ClockPause, ResumesExactlyOnceHoweverTheCodeBetweenIsLeft)
{
    const struct {
        const char *name;
        // The pointer is passed by reference so the last case can delete the game and set it to
        // null; the delete after each case is then a no-op.
        std::function<void(ProbeGame *&)> play;
    } cases[] = {
        {"an error thrown between",
         [](ProbeGame *&game) {
             try {
                 const kgame::ClockPause pause = game->PauseClock();
                 throw std::runtime_error("a data file could not be read");
             } catch (const std::runtime_error &) {
             }
         }},
        {"released early, again, then left",
         [](ProbeGame *&game) {
             kgame::ClockPause pause = game->PauseClock();
             pause.Release();
             pause.Release();
         }},
        {"handed on to another pause",
         [](ProbeGame *&game) {
             kgame::ClockPause first = game->PauseClock();
             kgame::ClockPause second = std::move(first);
             first.Release();
         }},
        {"a held pause replaced by a new one, then released",
         [](ProbeGame *&game) {
             game->held = game->PauseClock();
             game->held = game->PauseClock();
             game->held.Release();
         }},
        {"the control destroyed while its pause is held",
         [](ProbeGame *&game) {
             game->held = game->PauseClock();
             delete game;
             game = nullptr;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeFramework framework;
        auto *game = new ProbeGame;
        game->setQuorraFrameWork(&framework);
        c.play(game);
        // Every way of leaving must give exactly one pausetimer followed by exactly one
        // resumetimer, with the clock running at the end.
        EXPECT_EQ(framework.log, QStringList({"pausetimer", "resumetimer"}));
        EXPECT_FALSE(framework.clockPaused);
        delete game;
    }
}

// Pauses are counted: replacing or destroying one while another is still held neither resumes the
// clock nor asks the framework to pause a second time.
TEST(ClockPause, TheClockStaysStoppedWhileAnyPauseIsHeld)
{
    FakeFramework framework;
    ProbeGame game;
    game.setQuorraFrameWork(&framework);
    game.held = game.PauseClock();
    {
        const kgame::ClockPause inner = game.PauseClock();
        game.held = game.PauseClock();
    }
    EXPECT_TRUE(framework.clockPaused);
    EXPECT_EQ(framework.log, QStringList{"pausetimer"});
    // Releasing the last held pause is what finally resumes the clock.
    game.held.Release();
    EXPECT_FALSE(framework.clockPaused);
}
