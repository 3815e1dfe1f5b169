// The game's settings make a fair game at every level: a grid of 4 to 27 shapes from
// colours that give 27 different shapes, each large enough to tell apart on every skin.
// With KELVARA_RENDER_DIR set, the game is also written there as PNG pictures, in each
// state it passes, at the game-area size of each installed skin.
#include "GameArea.h"
#include "Squircle.h"
#include "testing/FakeFramework.h"
#include "testing/LevelChecks.h"
#include "testing/Render.h"
#include "testing/Send.h"

#include <cTransPictureBox.h>
#include <gdi/Gdi.h>
#include <ini/IniFile.h>

#include <QColor>
#include <QMap>
#include <QDir>
#include <QMouseEvent>
#include <QApplication>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using kgame::testing::FakeFramework;
using kgame::testing::Send;
using kgame::testing::StartsWithoutError;
using yarrik::GameArea;

namespace {

// The game's own settings and, given a skin folder, its game background and the program's
// tick and cross pictures.
class InstalledFramework : public FakeFramework {
public:
    QString skin;
    QSize areaSize{505, 400};

    InstalledFramework() { EXPECT_TRUE(UseGameFolder(KELVARA_GAME_DATA_DIR)); }
    void UseSkin(const QString &folder)
    {
        skin = folder;
        const QString ini = skin + "/Skin.ini";
        const auto value = [&](const char *key) { return ini::ReadString(ini, "Position", key).toInt(); };
        m_area = QRect(value("GameAreaLeft"), value("GameAreaTop"), value("GameAreaWidth"), value("GameAreaHeight"));
        areaSize = m_area.size();
    }
    void DrawBackground(KelvaraHdc destHdc) override
    {
        if (skin.isEmpty())
            return FakeFramework::DrawBackground(destHdc);
        const QImage part = QImage(skin + "/Frame.gif").copy(m_area);
        gdi::DrawImage(destHdc, 0, 0, part.width(), part.height(), part);
    }
    QImage GetPicture(const QString &name) override
    {
        const QImage picture(QDir(KELVARA_APP_DATA_DIR).filePath("Images/" + name));
        return picture.isNull() ? FakeFramework::GetPicture(name) : picture;
    }

private:
    QRect m_area;
};

void Click(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Colour number 0x00BBGGRR as the screen shows it.
QColor Shown(yarrik::Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

double Luminance(const QColor &c)
{
    const auto channel = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// How far apart two colours stand in lightness, 1 (the same) to 21 (black on white).
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The distance of two colours as the eye sees it (CIE L*a*b*, 1976).
double Difference(const QColor &a, const QColor &b)
{
    const auto lab = [](const QColor &c) {
        const auto channel = [](double v) {
            v /= 255;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        const double r = channel(c.red()), g = channel(c.green()), bl = channel(c.blue());
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

QStringList Skins()
{
    QStringList skins{QString()}; // the design size on the fake background
    const QDir dir(QDir(KELVARA_APP_DATA_DIR).filePath("skins"));
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        skins << dir.filePath(name);
    return skins;
}

} // namespace

TEST(YarrikLevels, EveryLevelMakesAFairGridOnEverySkin)
{
    InstalledFramework installed;
    const int levels = installed.Setting("levels").toInt();
    ASSERT_GE(levels, 5);
    EXPECT_EQ(installed.Setting("component"), "Yarrik");
    EXPECT_EQ(installed.Setting("category"), "visual");

    yarrik::Palette palette;
    for (int i = 0; i < 3; ++i) {
        const auto circle = yarrik::ParseColour(installed.Setting(QString("circle%1").arg(i + 1), "colours").toStdString());
        const auto square = yarrik::ParseColour(installed.Setting(QString("square%1").arg(i + 1), "colours").toStdString());
        ASSERT_TRUE(circle && square) << i;
        palette.circle[std::size_t(i)] = *circle;
        palette.square[std::size_t(i)] = *square;
    }
    EXPECT_EQ(yarrik::DistinctLooks(palette), yarrik::CodeCount);

    const QStringList skins = Skins();
    EXPECT_EQ(skins.size(), 3) << "the design size and two installed skins";
    const QString render = kgame::testing::RenderDir();
    for (const QString &skin : skins) {
        InstalledFramework framework;
        if (!skin.isEmpty())
            framework.UseSkin(skin);
        const QString skinName = skin.isEmpty() ? QStringLiteral("design") : QFileInfo(skin).fileName();
        int lastCount = 0;
        for (int level = 1; level <= levels; ++level) {
            SCOPED_TRACE(QString("%1 level %2").arg(skinName).arg(level).toStdString());
            GameArea game;
            ASSERT_TRUE(StartsWithoutError(game, framework, framework.areaSize, level));
            EXPECT_EQ(Send(game, "score").toDouble(), 0.0);
            // Harder levels never show fewer shapes; every shape is large enough to read.
            EXPECT_GE(game.SquircleCount(), lastCount);
            lastCount = game.SquircleCount();
            EXPECT_GE(game.SquircleAt(0)->width(), 45);
            for (int k = 0; k < game.SquircleCount(); ++k)
                EXPECT_TRUE(game.rect().contains(game.SquircleAt(k)->geometry())) << k;

            if (render.isEmpty() || (level != 1 && level != 5 && level != levels))
                continue;
            const auto shot = [&](const char *state) {
                kgame::testing::SaveRender(game,
                                           QString("yarrik-%1-level%2-%3").arg(skinName).arg(level, 2, 10, QChar('0')).arg(state));
            };
            shot("start");
            const yarrik::Round round = game.CurrentRound();
            Click(game.SquircleAt(round.pairA));
            shot("picked");
            if (level == levels) {
                // A wrong pick: ticks on the pair, a cross on the pick.
                int other = 0;
                while (other == round.pairA || other == round.pairB)
                    ++other;
                Click(game.SquircleAt(other));
                shot("wrong");
            } else {
                Click(game.SquircleAt(round.pairB));
                shot("right");
            }
        }
    }
}

// Every colour a shape is made of stands out from the game background of each installed
// skin and from white (the white-background option), so no shape fades into the board; the
// colours of the parts are far enough apart to tell the shapes apart.
TEST(YarrikLevels, ColoursStandOutFromEveryBackground)
{
    InstalledFramework installed;
    std::vector<QColor> circles, squares;
    for (int i = 1; i <= 3; ++i) {
        const auto circle = yarrik::ParseColour(installed.Setting(QString("circle%1").arg(i), "colours").toStdString());
        const auto square = yarrik::ParseColour(installed.Setting(QString("square%1").arg(i), "colours").toStdString());
        ASSERT_TRUE(circle && square) << i;
        circles.push_back(Shown(*circle));
        squares.push_back(Shown(*square));
    }
    // Each skin's game area, and plain white.
    std::vector<std::pair<QString, QColor>> backgrounds{{"white", QColor(Qt::white)}};
    for (const QString &skin : Skins()) {
        if (skin.isEmpty())
            continue;
        const QString ini = skin + "/Skin.ini";
        const auto value = [&](const char *key) { return ini::ReadString(ini, "Position", key).toInt(); };
        const QImage area = QImage(skin + "/Frame.gif")
                                .copy(value("GameAreaLeft"), value("GameAreaTop"), value("GameAreaWidth"),
                                      value("GameAreaHeight"));
        ASSERT_FALSE(area.isNull()) << skin.toStdString();
        // The board's own colour (the most common one; the area's rim and shadow are not
        // where shapes stand) and its lightest.
        QMap<QRgb, int> counts;
        QColor lightest(Qt::black);
        for (int y = 0; y < area.height(); y += 3)
            for (int x = 0; x < area.width(); x += 3) {
                const QColor c = area.pixelColor(x, y);
                ++counts[c.rgb()];
                if (Luminance(c) > Luminance(lightest))
                    lightest = c;
            }
        QRgb common = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > counts.value(common))
                common = it.key();
        backgrounds.push_back({QFileInfo(skin).fileName() + " lightest", lightest});
        backgrounds.push_back({QFileInfo(skin).fileName() + " board", QColor(common)});
    }
    ASSERT_EQ(backgrounds.size(), 5u);
    std::vector<QColor> all = circles;
    all.insert(all.end(), squares.begin(), squares.end());
    for (const QColor &colour : all)
        for (const auto &[name, background] : backgrounds)
            EXPECT_GE(Contrast(colour, background), 3.0) << colour.name().toStdString() << " on " << name.toStdString();
    // Outer ring and inner circle lie on the square: every circle colour against every
    // square colour, and the colours of one part against each other.
    const auto apart = [](const QColor &a, const QColor &b) {
        EXPECT_GE(Difference(a, b), 30.0) << a.name().toStdString() << " and " << b.name().toStdString();
    };
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            apart(circles[i], squares[j]);
            if (i < j) {
                apart(circles[i], circles[j]);
                apart(squares[i], squares[j]);
            }
        }
}

// The installation's tick and cross are as large as the 70 × 70 marks the games place by
// that size, so a mark centred on a shape shows centred.
TEST(YarrikLevels, TheInstalledTickAndCrossFillTheirMarks)
{
    for (const char *name : {"Right.gif", "Wrong.gif"})
        EXPECT_EQ(QImage(QDir(KELVARA_APP_DATA_DIR).filePath(QString("Images/") + name)).size(), QSize(70, 70)) << name;
    InstalledFramework framework;
    GameArea game;
    ASSERT_TRUE(StartsWithoutError(game, framework, framework.areaSize, 1));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game.RightMark(i)->size(), QSize(70, 70)) << i;
        EXPECT_EQ(game.WrongMark(i)->size(), QSize(70, 70)) << i;
    }
}
