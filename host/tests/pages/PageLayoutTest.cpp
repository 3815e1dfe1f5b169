// The workout, practice, player-list pages and the name strip at the size each installed
// skin gives them, with the installed language texts and button faces: every shown caption
// fits its label, nothing shown runs past the page, and the workout's completion message
// keeps clear of the rows. Each case also writes its picture to "page-renders".
#include "PagesFixture.h"
#include "pages/PlayerName.h"
#include "pages/ctlButtonPanel.h"
#include "pages/ctlGamePlaySummary.h"
#include "pages/ctlGameList.h"
#include "pages/ctlPlayerlist.h"
#include "pages/ctlWorkOut.h"
#include "pages/DialogBase.h"
#include "pages/frmMsgBox.h"
#include "pages/frmScore.h"
#include "pages/frmUpload.h"
#include "pages/PageLinks.h"
#include "presentation/resource/CResource.h"

#include "TransLabel.h"
#include "VarnelButton.h"
#include "cTransPictureBox.h"

#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QSettings>

namespace {

const char *const kLongName = "Alexandra Montgomery-Fitzwilliam of Little Snoring";

QString AppDir()
{
    return qEnvironmentVariable("KELVARA_APP_DIR");
}

// The installed texts and the faces of one installed skin.
struct SkinHost : FakeFrameworkHost {
    QString skin;
    CResource texts;
    QString Text(int number) override { return texts.GetString(int16_t(number), 256); }
    QImage SkinPicture(const QString &name) override
    {
        return QImage(AppDir() + "/skins/" + skin + "/" + name + ".gif");
    }
};

struct Skin {
    const char *name;
};
void PrintTo(const Skin &skin, std::ostream *out)
{
    *out << skin.name;
}

// The page size the main window gives the practice and workout pages: the skin's game area
// less the name strip.
QSize PageSize(const QString &skin, int stripHeight)
{
    const QSettings ini(AppDir() + "/skins/" + skin + "/Skin.ini", QSettings::IniFormat);
    return QSize(ini.value("Position/GameAreaWidth").toInt(),
                 ini.value("Position/GameAreaHeight").toInt() - stripHeight);
}

QRect InPage(const QWidget *w, const QWidget *page)
{
    return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

// A caption fits when its lines' extent lies inside the label.
bool Fits(const QFont &font, const QString &text, const QSize &box, bool wrap)
{
    const QFontMetrics fm(font);
    if (wrap)
        return fm.boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap, text).height() <= box.height() - 2;
    return fm.horizontalAdvance(text) <= box.width() && fm.height() <= box.height();
}

// What is shown on the page but clipped: a caption wider or taller than its label, or a
// part that runs past the page's edges.
QStringList Clipped(const QWidget *page)
{
    QStringList out;
    const auto where = [page](const QWidget *w) {
        const QRect r = InPage(w, page);
        return QString(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (const QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(page) || qobject_cast<const VarnelButton *>(w->parentWidget()))
            continue;
        if (!page->rect().contains(InPage(w, page)))
            out << QString("%1 '%2' runs past the page").arg(w->metaObject()->className(), w->objectName()) + where(w);
        QString text;
        QFont font;
        bool wrap = false;
        if (const auto *l = qobject_cast<const cTransPictureBox *>(w)) {
            text = l->Caption();
            font = l->Font();
            wrap = l->WordWrap();
        } else if (const auto *l = qobject_cast<const TransLabel *>(w)) {
            text = l->Caption();
            font = l->Font();
            wrap = l->WordWrap();
        } else if (const auto *b = qobject_cast<const VarnelButton *>(w)) {
            text = b->Caption();
            font = b->Font();
            // A face is shown at its own size: a smaller one leaves a bare strip, a larger
            // one loses its edge.
            const QSize face = b->PictureUp().size();
            if (!b->PictureUp().isNull()
                && (face.width() < w->width() || face.height() < w->height() || face.width() > w->width() + 1
                    || face.height() > w->height() + 1))
                out << QString("face %1x%2 on button '%3'").arg(face.width()).arg(face.height()).arg(text) + where(w);
        } else if (const auto *l = qobject_cast<const QLabel *>(w)) {
            text = l->text();
            font = l->font();
            wrap = l->wordWrap();
        }
        if (!text.isEmpty() && !Fits(font, text, w->size(), wrap))
            out << QString("'%1' does not fit").arg(text) + where(w);
    }
    return out;
}

} // namespace

class PageLayoutTest : public PagesTest, public ::testing::WithParamInterface<Skin> {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        m_skinHost.skin = GetParam().name;
        m_skinHost.folder = Folder();
        m_skinHost.texts.SetLibraryFilePath(AppDir() + "/0.dll");
        ASSERT_FALSE(m_skinHost.texts.GetString(4004, 256).isEmpty()) << "no language library in " << AppDir().toStdString();
        m_framework.SetHost(&m_skinHost);
    }
    // Five categories as installed, each with games of names as long as the installed ones.
    void FiveCategories()
    {
        const char *games[][2] = {{"Number Sequence", "Numbers"}, {"Mental Arithmetic", "Numbers"},
                                  {"Times Tables", "Numbers"},    {"Anagrams", "Words"},
                                  {"Missing Letters", "Words"},   {"Word Ladder", "Words"},
                                  {"Pairs", "Memory"},            {"Remember the Order", "Memory"},
                                  {"Odd Shape Out", "Visual"},    {"Sudoku", "Sudoku"}};
        int n = 0;
        for (const auto &g : games)
            WriteGame(QString("G%1").arg(n++), QString("[config]\nname=%1\ncomponent=Vostic\ntimelimit=60\ncategory=%2\nlevels=10\n")
                                                  .arg(g[0], g[1]));
        LoadData();
        ASSERT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
        ASSERT_EQ(gCategories->Count(), 5);
    }
    void Check(QWidget &page, const QString &what)
    {
        page.show();
        QCoreApplication::processEvents();
        const QString dir = QCoreApplication::applicationDirPath() + "/page-renders";
        QDir().mkpath(dir);
        page.grab().save(dir + "/" + m_skinHost.skin + "-" + what + ".png");
        EXPECT_EQ(Clipped(&page).join("\n").toStdString(), "") << what.toStdString();
    }
    // Every visible row of the workout page, in page coordinates.
    static QVector<QRect> Rows(const ctlWorkOut &page)
    {
        QVector<QRect> rows;
        for (const auto &r : page.CatRows())
            if (r.pic->isVisibleTo(&page))
                rows << r.pic->geometry();
        for (const auto &r : page.GameRows())
            if (r.pic->isVisibleTo(&page))
                rows << r.pic->geometry();
        return rows;
    }
    SkinHost m_skinHost;
};

TEST_P(PageLayoutTest, WorkoutPageInEveryState)
{
    FiveCategories();
    gPlayer = NewPlayer("Alexandra");
    ctlWorkOut page;
    page.resize(PageSize(m_skinHost.skin, 44));
    page.SkinUp();
    page.ListCats(false);
    Check(page, "workout-none");

    page.ClickNextWorkout();
    page.ClickCategory(1); // Numbers: three games
    Check(page, "workout-open");

    int points = 180;
    for (const char *game : {"Number Sequence", "Anagrams", "Pairs", "Odd Shape Out", "Sudoku"})
        gWorkout->GamesPlayed()->Add(gPlayer->Key(), GameNamed(game)->Key(), 80, 30, points++, ModeWorkout, 1, 1);
    page.ListCats(false);
    Check(page, "workout-done");
    ASSERT_TRUE(page.lblMessage()->isVisibleTo(&page));
    for (const QRect &row : Rows(page))
        EXPECT_FALSE(row.intersects(page.lblMessage()->geometry()))
            << "row at " << row.y() << ".." << row.bottom() << ", message from " << page.lblMessage()->y();

    // A finished workout of an earlier day offers the next one.
    m_now = m_now.addDays(1);
    page.ListCats(false);
    Check(page, "workout-done-earlier");
}

TEST_P(PageLayoutTest, PracticePageOfflineAndOnline)
{
    FiveCategories();
    const auto ann = NewPlayer("Alexandra");
    const auto game = GameNamed("Mental Arithmetic")->Key();
    // A name longer than its column: cut with an ellipsis, not run into the scores.
    const auto longer = NewPlayer(kLongName);
    longer->GamesPlayed()->Add(longer->Key(), game, 99, 60, 100, ModePractice, 1, 0);
    for (int i = 0; i < 5; ++i)
        ann->GamesPlayed()->Add(ann->Key(), game, 100 - 10 * i, 75 + i, 100, ModePractice, 1, 0);
    for (bool online : {false, true}) {
        gOnline = online;
        ctlGameList page;
        page.resize(PageSize(m_skinHost.skin, 44));
        page.LoadCatList();
        page.CategoryClick(QString::number(CategoryNamed("Numbers")->Key()));
        page.GameClick(QString::number(game));
        Check(page, online ? "practice-online" : "practice");
    }
    gOnline = false;
}

// Any level count the catalogue allows fits the page, online too, and every level can be
// chosen from the panel.
TEST_P(PageLayoutTest, PracticePageWithManyLevels)
{
    for (int levels : {12, 20, 40, CGame::MaxLevels})
        WriteGame(QString("L%1").arg(levels), QString("[config]\nname=Levels %1\ncomponent=Vostic\ntimelimit=60\n"
                                                      "category=Numbers\nlevels=%1\n").arg(levels));
    LoadData();
    ASSERT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
    for (bool online : {false, true}) {
        gOnline = online;
        for (int levels : {12, 20, 40, CGame::MaxLevels}) {
            SCOPED_TRACE(QString("%1 levels%2").arg(levels).arg(online ? " online" : "").toStdString());
            ctlGameList page;
            page.resize(PageSize(m_skinHost.skin, 44));
            page.LoadCatList();
            page.CategoryClick(QString::number(CategoryNamed("Numbers")->Key()));
            page.GameClick(QString::number(GameNamed(QString("Levels %1").arg(levels))->Key()));
            Check(page, QString("practice-%1-levels%2").arg(levels).arg(online ? "-online" : ""));
            EXPECT_LE(page.cmdInstructions()->geometry().bottom(), page.Rows()[0].pos->y());
            QSet<int> offered;
            // Paging keeps the panel's size and the arrows' places; the first page has no
            // "previous", the last no "next", and every arrow shown turns to a page.
            const QSize panelSize = page.cLevels()->size();
            const int count = page.cLevels()->Count();
            int pages = 0;
            for (int turn = 0; turn < 10; ++turn) {
                ++pages;
                bool more = false, back = false;
                for (int i = 1; i <= page.cLevels()->Count(); ++i) {
                    bool number = false;
                    const int level = page.cLevels()->ID(i).toInt(&number);
                    if (number)
                        offered << level;
                    more = more || page.cLevels()->ID(i) == "next";
                    back = back || page.cLevels()->ID(i) == "previous";
                }
                EXPECT_EQ(page.cLevels()->size(), panelSize) << "page " << pages;
                EXPECT_EQ(page.cLevels()->Count(), count) << "page " << pages;
                EXPECT_EQ(back, pages > 1) << "page " << pages;
                if (more) {
                    EXPECT_EQ(page.cLevels()->ID(count), "next");
                } else if (pages > 1) {
                    // Pressing where "next" stood on the other pages does nothing.
                    const QRect last = page.cLevels()->ButtonRect(count);
                    int pressed = 0;
                    const auto seen = QObject::connect(page.cLevels(), &ctlButtonPanel::Click, [&] { ++pressed; });
                    QMouseEvent press(QEvent::MouseButtonPress, QPointF(last.center()), QPointF(last.center()),
                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(page.cLevels(), &press);
                    QObject::disconnect(seen);
                    EXPECT_EQ(pressed, 0) << "a dead arrow on the last page";
                    Check(page, QString("practice-%1-levels%2-last").arg(levels).arg(online ? "-online" : ""));
                    break;
                } else {
                    break;
                }
                page.LevelClick("next");
            }
            EXPECT_EQ(offered.size(), levels);
            page.LevelClick(QString::number(levels));
            EXPECT_EQ(page.Level(), levels);
        }
    }
    gOnline = false;
}

TEST_P(PageLayoutTest, PlayerListAndNameStrip)
{
    for (const char *name : {"Alexandra", "Bartholomew", "Chris", kLongName})
        NewPlayer(name);
    gPlayer = gPlayers->Item(1);
    const QSize area = PageSize(m_skinHost.skin, 0);

    ctlPlayerlist list;
    list.resize(area);
    list.SkinUp();
    list.ListPlayers();
    Check(list, "players");

    PlayerName strip;
    strip.resize(area.width(), strip.height());
    strip.SkinUp();
    strip.ShowDetails();
    Check(strip, "name-strip");
    strip.ClickUpdate();
    Check(strip, "name-strip-editing");
    strip.ClickUpdate();

    // A long name shows from its start, whole while it is edited.
    gPlayer = gPlayers->Item(4);
    strip.ShowDetails();
    Check(strip, "name-strip-long");
    const QString shown = strip.txtName()->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && QString(kLongName).startsWith(shown.chopped(1)) &&
                shown.startsWith("Alexandra"))
        << shown.toStdString();
    EXPECT_LE(strip.txtName()->fontMetrics().horizontalAdvance(shown), strip.txtName()->width());
    EXPECT_EQ(strip.txtName()->cursorPosition(), 0);
    strip.ClickUpdate();
    EXPECT_EQ(strip.txtName()->text(), kLongName);
}

// Every place of a panel wears the skin's normal face, so a light label reads on each; a
// long list takes further columns, and a press finds its button in them.
TEST_P(PageLayoutTest, ButtonPanelFacesAndColumns)
{
    const QImage normal = m_skinHost.SkinPicture("ButtonBackground");
    ASSERT_FALSE(normal.isNull());
    const QRgb faceColour = normal.pixel(normal.width() - 30, normal.height() / 2);
    struct Case {
        int buttons, maxRows, rows, columns;
    } cases[] = {{3, 0, 3, 1}, {10, 5, 5, 2}, {7, 5, 5, 2}, {4, 5, 4, 1}};
    for (const Case &c : cases) {
        ctlButtonPanel panel;
        panel.SetBorderStyle(1);
        panel.resize(156, 50);
        panel.SetMaxRows(c.maxRows);
        for (int i = 1; i <= c.buttons; ++i)
            panel.Add(QString("Level %1").arg(i), QString::number(i));
        panel.UpdateButtons();
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(panel.Rows(), c.rows);
        EXPECT_EQ(panel.Columns(), c.columns);
        EXPECT_EQ(panel.height(), 2 + c.rows * ctlButtonPanel::ButtonHeight);
        const QImage shown = panel.grab().toImage();
        QString seen;
        for (int i = 1; i <= c.buttons; ++i) {
            const QRect r = panel.ButtonRect(i);
            EXPECT_TRUE(panel.rect().contains(r)) << i;
            const QRgb at = shown.pixel(r.right() - 4, r.center().y());
            EXPECT_EQ(QColor(at).name().toStdString(), QColor(faceColour).name().toStdString()) << "button " << i;
        }
        QObject::connect(&panel, &ctlButtonPanel::Click, [&](const QString &id) { seen = id; });
        const QRect last = panel.ButtonRect(c.buttons);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(last.center()), QPointF(last.center()), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &press);
        EXPECT_EQ(seen, QString::number(c.buttons));
    }
}

// The upload's error box gives the vendor's help address on one line with the words before
// it, with room beside it; the address never breaks after "http://".
TEST_P(PageLayoutTest, UploadErrorBoxKeepsItsAddressWhole)
{
    const QString message = QStringLiteral("Error uploading:\nError: 1") +
                            "\nFor help on this error visit " + PageLinks::SupportAddress();
    frmMsgBox box;
    box.Prepare(message, 0, 12);
    box.show();
    QCoreApplication::processEvents();
    const TransLabel *label = box.MessageLabel();
    const QImage picture(1, 1, QImage::Format_RGB32); // the label draws on a picture
    const QFontMetrics fm(label->Font(), &picture);
    const QString last = message.split('\n').last();
    // Wide enough for the address line and some room, so it takes one line of the label.
    EXPECT_GE(label->width(), fm.horizontalAdvance(last) + 12) << label->width();
    const int lines =
        fm.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->Caption()).height() /
        fm.lineSpacing();
    int wanted = 0;
    for (const QString &line : message.split('\n'))
        wanted += std::max(1, int(std::ceil(double(fm.horizontalAdvance(line)) / label->width())));
    EXPECT_LE(lines, wanted) << "a line broke";
    EXPECT_TRUE(box.rect().contains(QRect(label->mapTo(&box, QPoint(0, 0)), label->size())));
    const QString dir = QCoreApplication::applicationDirPath() + "/page-renders";
    QDir().mkpath(dir);
    box.grab().save(dir + "/" + m_skinHost.skin + "-dialog-upload-error.png");
    box.hide();
}

// Each dialog wears the skin's whole dialog picture and a dark frame on all four sides, so
// it stands out on the light page at any size it grows to.
TEST_P(PageLayoutTest, DialogsShowOnlyTheSkinsPictureAtEverySize)
{
    frmMsgBox shortBox, longBox;
    shortBox.Prepare("Delete this player?", 4, 16);
    longBox.Prepare(QString("A long message that makes the box grow. ").repeated(12), 0, 16);
    frmScore sheet;
    sheet.Prepare(80, 20, 3, 30, 130, true);
    frmUpload upload;
    const std::pair<DialogBase *, const char *> dialogs[] = {
        {&shortBox, "dialog-question"}, {&longBox, "dialog-long"}, {&sheet, "dialog-score"}, {&upload, "dialog-upload"}};
    for (const auto &[dialog, name] : dialogs) {
        SCOPED_TRACE(name);
        const QImage shown = dialog->grab().toImage();
        const QString dir = QCoreApplication::applicationDirPath() + "/page-renders";
        QDir().mkpath(dir);
        shown.save(dir + "/" + m_skinHost.skin + "-" + name + ".png");
        const QImage picture = dialog->picture().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        // The picture's corners stand at the dialog's corners as drawn: nothing over them.
        const int w = shown.width(), h = shown.height(), pw = picture.width(), ph = picture.height();
        const std::pair<QPoint, QPoint> corners[] = {{{0, 0}, {0, 0}},
                                                     {{w - 1, 0}, {pw - 1, 0}},
                                                     {{0, h - 1}, {0, ph - 1}},
                                                     {{w - 1, h - 1}, {pw - 1, ph - 1}},
                                                     {{w - 3, h - 3}, {pw - 3, ph - 3}}};
        for (const auto &[at, from] : corners)
            EXPECT_EQ(QColor(shown.pixel(at)), QColor(picture.pixel(from))) << at.x() << "," << at.y();
        // Inside, the picture's light face.
        EXPECT_GT(qGray(shown.pixel(8, h - 10)), 180);
    }
}

// The status strip at the width the skin's game area gives it: every installed game's
// name is written whole, in a font no smaller than the strip's smallest, inside its place;
// only a name that cannot fit even then is cut, and then with an ellipsis.
TEST_P(PageLayoutTest, StatusStripWritesGameNamesWhole)
{
    QStringList names;
    for (const QString &folder : QDir(AppDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = AppDir() + "/" + folder + "/GameSettings.ini";
        if (!QFileInfo::exists(file))
            continue;
        const QSettings ini(file, QSettings::IniFormat);
        names << ini.value("config/name").toString();
    }
    ASSERT_GE(names.size(), 15) << "installed games in " << AppDir().toStdString();
    for (const char *name : {"Number Sequence", "Mental Arithmetic", "Follow the Lights"})
        EXPECT_TRUE(names.contains(name)) << name;

    ctlGamePlaySummary strip;
    strip.resize(PageSize(m_skinHost.skin, 0).width(), ctlGamePlaySummary::StripHeight);
    strip.SetPlayerName(kLongName);
    strip.SetTimeLimit(180);
    strip.SetTimeLeft(180);
    strip.SetComplete(0);
    const QRect game = strip.GameNameRect();
    EXPECT_EQ(game.left(), 3);
    EXPECT_EQ(game.right() + 1 + 3, strip.CompleteBar().left());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        strip.SetGameName(name);
        const ctlGamePlaySummary::Fitted shown = strip.ShownGameName();
        EXPECT_EQ(shown.text, name);
        EXPECT_GE(shown.font.pointSizeF(), ctlGamePlaySummary::SmallestPoints);
        EXPECT_LE(QFontMetrics(shown.font).horizontalAdvance(shown.text), game.width());
    }
    strip.SetGameName("Follow the Lights");
    strip.show();
    QCoreApplication::processEvents();
    const QString dir = QCoreApplication::applicationDirPath() + "/page-renders";
    QDir().mkpath(dir);
    strip.grab().save(dir + "/" + m_skinHost.skin + "-status-strip.png");

    // A name past all room: cut at the smallest size, inside its place; the player's long
    // name likewise on the right.
    strip.SetGameName(kLongName);
    const ctlGamePlaySummary::Fitted cut = strip.ShownGameName();
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();
    EXPECT_TRUE(QString(kLongName).startsWith(cut.text.chopped(1)));
    EXPECT_LE(QFontMetrics(cut.font).horizontalAdvance(cut.text), game.width());
    const ctlGamePlaySummary::Fitted player = strip.ShownPlayerName();
    EXPECT_LE(QFontMetrics(player.font).horizontalAdvance(player.text), strip.PlayerNameRect().width());
    EXPECT_EQ(strip.PlayerNameRect().right() + 1 + 3, strip.width());
}

INSTANTIATE_TEST_SUITE_P(InstalledSkins, PageLayoutTest, ::testing::Values(Skin{"Harbour"}, Skin{"Meadow"}),
                         [](const auto &info) { return std::string(info.param.name); });
