// The game's settings make a fair game at every level: a sequence can always be made,
// and every term fits its box and every candidate its button. With KELVARA_RENDER_DIR set,
// the game area at each level is also written there as a PNG to look at.
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <gdi/Gdi.h>
#include <ini/IniFile.h>

#include <QDir>
#include <gtest/gtest.h>

using kgame::testing::FakeFramework;
using kgame::testing::Send;
using vostic::GameArea;

namespace {

int SkinValue(const QString &skin, const char *key)
{
    return ini::ReadString(skin + "/Skin.ini", "Position", key).toInt();
}

// With KELVARA_RENDER_SKIN naming a skin folder of an installation folder, the pictures
// come from there: the game-area part of the skin's frame, its button faces, the marks.
class SkinnedFramework : public FakeFramework {
public:
    explicit SkinnedFramework(QString skin) : m_skin(std::move(skin)) {}
    void DrawBackground(KelvaraHdc destHdc) override
    {
        if (m_skin.isEmpty())
            return FakeFramework::DrawBackground(destHdc);
        const QRect area(SkinValue(m_skin, "GameAreaLeft"), SkinValue(m_skin, "GameAreaTop"),
                         SkinValue(m_skin, "GameAreaWidth"), SkinValue(m_skin, "GameAreaHeight"));
        const QImage part = QImage(m_skin + "/Frame.gif").copy(area);
        gdi::DrawImage(destHdc, 0, 0, part.width(), part.height(), part);
    }
    void SkinButton(QObject *button, const QString &name) override
    {
        if (m_skin.isEmpty())
            return FakeFramework::SkinButton(button, name);
        button->setProperty("PictureUp", QImage(m_skin + "/" + name + ".gif"));
        button->setProperty("PictureDown", QImage(m_skin + "/" + name + "Down.gif"));
    }
    QImage GetPicture(const QString &name) override
    {
        return m_skin.isEmpty() ? FakeFramework::GetPicture(name) : QImage(m_skin + "/../../Images/" + name);
    }
private:
    QString m_skin;
};

} // namespace

TEST(VosticLevels, EveryLevelFitsItsBoxesAndButtons)
{
    const QString skin = qEnvironmentVariable("KELVARA_RENDER_SKIN");
    SkinnedFramework framework(skin);
    ASSERT_TRUE(framework.UseGameFolder(VOSTIC_DATA_DIR));
    QSize size(505, 400);
    if (!skin.isEmpty())
        size = QSize(SkinValue(skin, "GameAreaWidth"), SkinValue(skin, "GameAreaHeight"));
    const int levels = framework.Setting("levels").toInt();
    ASSERT_GE(levels, 5);
    EXPECT_EQ(framework.Setting("component"), "Vostic");
    EXPECT_FALSE(framework.LangString("title").isEmpty());

    const QString render = qEnvironmentVariable("KELVARA_RENDER_DIR");
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(level);
        GameArea game;
        game.resize(size);
        game.setQuorraFrameWork(&framework);
        Send(game, "start", level);
        ASSERT_TRUE(framework.errors.isEmpty()) << framework.errors.join(" ").toStdString();
        EXPECT_EQ(Send(game, "score").toDouble(), 0.0);

        const QFont boxFont = game.SequenceBox(0)->Font();
        const QFont buttonFont = game.AnswerButton(0)->Font();
        const int boxRoom = game.SequenceBox(0)->width() - 2;
        const int buttonRoom = game.AnswerButton(0)->width() - 6;
        kgame::DefaultRandom random;
        random.Seed(level);
        for (int i = 0; i < 400; ++i) {
            const vostic::Round round = vostic::MakeSequence(random, game.Settings());
            for (int term : round.terms)
                ASSERT_LE(gdi::TextExtent(boxFont, QString::number(term)).width(), boxRoom) << term;
            for (int c : round.candidates)
                ASSERT_LE(gdi::TextExtent(buttonFont, QString::number(c)).width(), buttonRoom) << c;
        }

        if (!render.isEmpty()) {
            if (level == 3) // one picture with the marks up
                emit game.AnswerButton((game.RightIndex() + 1) % 4)->Click();
            QDir().mkpath(render);
            game.grab().save(QDir(render).filePath(QString("vostic-level%1.png").arg(level, 2, 10, QChar('0'))));
        }
    }
}
