/*
 * Drives the host's message box, dialog base, score sheet and face button through Qt events, and
 * checks what they show, what sounds they play and what they return. Each message-box test first
 * builds a FrameworkFixture, so gFramework points at a framework over FakeFrameworkHost; the
 * fake's recorded calls give the sounds. A test then fills a frmMsgBox with Prepare and drives it
 * by presses, keys or mouse events. Modal calls made through the framework are answered by timers
 * that find the open box among the top-level widgets. Tables of cases under SCOPED_TRACE keep each
 * variant's failures apart.
 */
#include "FakeFrameworkHost.h"
#include "com/Com.h"
#include "core/EventGuard.h"
#include "pages/DialogBase.h"
#include "pages/FaceButton.h"
#include "pages/frmMsgBox.h"
#include "pages/frmScore.h"

#include "TransLabel.h"
#include "VarnelButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// How high the label's lines come out at its width: it draws them on a picture, from 2
// below its top.
int LinesHeight(const TransLabel *label)
{
    // Building the metrics on the picture gives its resolution, so the heights match what the
    // label paints rather than the screen's metrics.
    const QImage picture(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(label->Font(), &picture);
    // The million-pixel rectangle leaves the height unbounded, so only the label's width decides
    // the wrapping; wrapped text measuring 48 high gives 50.
    return fm.boundingRect(QRect(0, 0, label->width(), 1000000), Qt::AlignHCenter | Qt::TextWordWrap,
                           label->Caption())
               .height() +
           2;
}

} // namespace

// The right button's caption and both return codes depend on the options value, as does whether
// the left button shows; the fake host's Text gives "T<n>" for texts it was not given, so "T3" is
// text 3.
TEST(MessageBox, ButtonSetsAndReturnCodes)
{
    FrameworkFixture f;
    struct Case {
        int options;
        bool left;
        const char *leftCaption, *rightCaption;
        int leftCode, rightCode;
    };
    // Only options 33 shows the answer box, and only with 1, 33, 4 and 36 is there a left button.
    const Case cases[] = {
        {1, true, "T1", "T2", 1, 2},   {33, true, "T1", "T2", 1, 2}, {4, true, "T3", "T4", 6, 7},
        {36, true, "T3", "T4", 6, 7},  {0, false, "", "T1", 0, 1},   {16, false, "", "T1", 0, 1},
        {48, false, "", "T1", 0, 1},   {64, false, "", "T1", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        for (bool pressLeft : {true, false}) {
            // A case without a left button is pressed only on the right.
            if (pressLeft && !c.left)
                continue;
            frmMsgBox box;
            box.Prepare("Question?", c.options, 16);
            EXPECT_EQ(box.LeftButton()->isVisibleTo(&box), c.left);
            EXPECT_EQ(box.AnswerBox()->isVisibleTo(&box), c.options == 33);
            if (c.left) {
                EXPECT_EQ(box.LeftButton()->Caption(), c.leftCaption);
            }
            EXPECT_EQ(box.RightButton()->Caption(), c.rightCaption);
            // With 33 an empty answer keeps the box open, so a name is typed before either press.
            if (c.options == 33)
                box.AnswerBox()->setText("Ann");
            pressLeft ? box.PressLeft() : box.PressRight();
            EXPECT_EQ(box.ReturnCode(), pressLeft ? c.leftCode : c.rightCode);
        }
    }
}

// An empty answer only sounds the low beep and leaves the box open; once text is typed, the same
// press closes it with code 1, keeps the answer and ends on the high beep.
TEST(MessageBox, EmptyInputBeepsAndStaysOpen)
{
    FrameworkFixture f;
    frmMsgBox box;
    box.Prepare("Name?", 33, 16);
    box.show();
    box.PressLeft();
    EXPECT_EQ(f.host.Sounds(), QStringList{"host sound lowbeep"});
    EXPECT_TRUE(box.isVisible());
    // 0 is what ReturnCode gives while nothing has been answered.
    EXPECT_EQ(box.ReturnCode(), 0);
    box.AnswerBox()->setText("Ann");
    box.PressLeft();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.ReturnCode(), 1);
    EXPECT_EQ(box.Answer(), "Ann");
    // last() is used because the low beep from the first press is still in the list.
    EXPECT_EQ(f.host.Sounds().last(), "host sound highbeep");
}

// Enter typed in the input line acts as the left button once: one sound, one answer.
TEST(MessageBox, EnterInTheInputLinePressesTheLeftButtonOnce)
{
    FrameworkFixture f;
    struct Case {
        const char *typed;
        Qt::Key key;
        const char *sound;
        bool open;
        int code;
    };
    // Both Return and keypad Enter are tried, with and without typed text.
    const Case cases[] = {{"", Qt::Key_Return, "lowbeep", true, 0},
                          {"", Qt::Key_Enter, "lowbeep", true, 0},
                          {"Ann", Qt::Key_Return, "highbeep", false, 1},
                          {"Ann", Qt::Key_Enter, "highbeep", false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.key == Qt::Key_Enter ? " keypad" : ""));
        frmMsgBox box;
        box.Prepare("Name?", 33, 16);
        box.show();
        box.AnswerBox()->setText(c.typed);
        // Clearing the calls leaves only this key's sounds, so exactly one sound shows the line
        // and the box did not both act on it.
        f.host.calls.clear();
        // Sent to the line as the keyboard would: what it leaves goes on to the box.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box.AnswerBox(), &press);
        // One low beep and a box that stays open mean the empty answer was refused once.
        EXPECT_EQ(f.host.Sounds(), QStringList{QStringLiteral("host sound ") + c.sound});
        EXPECT_EQ(box.isVisible(), c.open);
        EXPECT_EQ(box.ReturnCode(), c.code);
    }
}

// Error boxes carry file names and reasons in their first and last lines: the box grows to
// show all of it, and scrolls only past the screen.
TEST(MessageBox, GrowsToShowItsWholeText)
{
    // Three texts: a short question, an error with a long path in its second line, and 4000
    // characters that cannot fit.
    FrameworkFixture f;
    const QString path = "/home/alexandra/Games/Kelvara/Vostic/GameSettings.ini";
    QStringList lines{"Error loading data @3", path};
    for (int i = 0; i < 6; ++i)
        lines << "near the middle";
    lines << "The last line names the reason.";
    const struct {
        QString text;
        bool grows;
    } cases[] = {{"Short question?", false}, {lines.join('\n'), true}, {QString(4000, u'x'), true}};
    for (const auto &c : cases) {
        frmMsgBox box;
        box.Prepare(c.text, 0, 16);
        box.show();
        // Processing events lets the layout settle before any size is read.
        QApplication::processEvents();
        TransLabel *label = box.MessageLabel();
        // 312x162 is the size the box keeps for a short text; any other size means it grew.
        EXPECT_EQ(box.size() != QSize(312, 162), c.grows) << box.width() << "x" << box.height();
        const QWidget *room = box.MessageScroll()->viewport(); // the visible part of the message
        // The 4000-character case is left to scroll, so only the shorter texts must fit whole.
        if (c.text.size() < 1000) {
            EXPECT_LE(LinesHeight(label), room->height()) << "cut at the bottom";
            // path.left(0) is empty and 0 wide, so the side check only bites when the path is part
            // of the text.
            EXPECT_LE(QFontMetrics(label->Font()).horizontalAdvance(path.left(c.grows ? path.size() : 0)),
                      room->width())
                << "cut at the sides";
        }
        EXPECT_LE(box.height(), box.screen()->availableGeometry().height());
        // The buttons start at or below the scroll area's bottom edge, so they never cover the
        // message.
        EXPECT_GE(box.RightButton()->y(), box.MessageScroll()->geometry().bottom());
        box.hide();
    }
}

// A word too long for any box (a path, raw bytes) wraps like the rest, so every line stands
// inside the box and the bar or the keys reach the last one.
TEST(MessageBox, LongWordsWrapSoEveryLineCanBeRead)
{
    FrameworkFixture f;
    const QString head = "Error loading data @3\nThe file could not be read:";
    const QString tail = "The last line names the reason.";
    // Cases: 5000 x's, 20000 wide W's, accented letters with surrogate pairs, and 300 m's with
    // nothing around them.
    const QString cases[] = {
        head + "\n" + QString(5000, u'x') + "\n" + tail,
        head + "\n" + QString(20000, u'W') + "\n" + tail,
        head + " " + QString("ab\u00e9\U0001F600").repeated(1000) + " " + tail, // accents and surrogate pairs
        QString(300, u'm'),
    };
    for (const QString &text : cases) {
        frmMsgBox box;
        box.Prepare(text, 0, 16);
        box.show();
        QApplication::processEvents();
        TransLabel *label = box.MessageLabel();
        QScrollArea *scroll = box.MessageScroll();
        // The label may put zero-width spaces in as break points; taking them out must give back
        // the exact text.
        EXPECT_EQ(label->Caption().remove(QChar(0x200B)), text) << "nothing is lost";
        EXPECT_LE(label->width(), scroll->viewport()->width()) << "nothing hides at the sides";
        const QImage picture(1, 1, QImage::Format_RGB32); // the label draws on a picture
        // The caption is laid out again with the label's font and word wrap, to count the lines
        // and measure each one.
        QTextLayout layout(label->Caption(), label->Font(), &picture);
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        // Each line is given the label's width, so a natural width above it would stick out past
        // the sides.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
            line.setLineWidth(label->width());
            EXPECT_LE(line.naturalTextWidth(), label->width()) << "line " << lines;
        }
        layout.endLayout();
        // More than one line shows that the long words really were broken.
        EXPECT_GT(lines, 1);
        QScrollBar *bar = scroll->verticalScrollBar();
        // The bar's maximum plus the visible height must reach the full text height, or the last
        // line could not be scrolled to.
        EXPECT_GE(bar->maximum() + scroll->viewport()->height(), LinesHeight(label))
            << "the last line can be scrolled to";
        // End and Home are sent to the box rather than to the bar, and must still move the bar to
        // its ends.
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(&box, &end);
        EXPECT_EQ(bar->value(), bar->maximum());
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QApplication::sendEvent(&box, &home);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_LE(box.height(), box.screen()->availableGeometry().height());
        EXPECT_LE(box.width(), box.screen()->availableGeometry().width());
        box.hide();
    }
}

// The message is a see-through caption: a left press on it drags the box as a press on the
// background does, the typing stays in the input line, and no press marks the message's text
// or opens a menu.
TEST(MessageBox, APressOnTheMessageOnlyDragsTheBox)
{
    FrameworkFixture f;
    frmMsgBox box;
    box.Prepare("Who is playing? Type your name:", 33, 16);
    box.show();
    QApplication::processEvents();
    // (3,3) has no child, so it is background, while the scroll area's centre lands on the
    // message.
    const QPoint background(3, 3), message = box.MessageScroll()->geometry().center();
    // These asserts check the setup the cases rely on, so a changed layout fails here instead of
    // in the cases.
    ASSERT_EQ(box.childAt(background), nullptr);
    ASSERT_NE(box.childAt(message), nullptr);
    ASSERT_EQ(box.focusWidget(), box.AnswerBox());
    const struct {
        const char *what;
        QPoint at;
        Qt::MouseButton button;
        bool drags;
    } cases[] = {
        {"background, left", background, Qt::LeftButton, true},
        {"message, left", message, Qt::LeftButton, true},
        {"background, right", background, Qt::RightButton, false},
        {"message, right", message, Qt::RightButton, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The press goes to whatever child is under the point, or to the box itself on the
        // background.
        QWidget *pressed = box.childAt(c.at) ? box.childAt(c.at) : &box;
        const QPoint at = pressed->mapFrom(&box, c.at);
        // Moving the box back to 40,40 for each case keeps earlier drags from adding up.
        box.move(40, 40);
        const QPoint start = box.pos();
        QTest::mousePress(pressed, c.button, {}, at);
        QTest::mouseMove(pressed, at + QPoint(30, 20));
        QTest::mouseRelease(pressed, c.button, {}, at + QPoint(30, 20));
        // A left press dragged 30 right and 20 down moves the box by that much; a right press
        // leaves it.
        EXPECT_EQ(box.pos(), c.drags ? start + QPoint(30, 20) : start);
        EXPECT_EQ(box.focusWidget(), box.AnswerBox());
        // What the system sends after a right press.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, pressed->mapToGlobal(at));
        QApplication::sendEvent(pressed, &menu);
        // Any popup is closed so the next case starts with none open.
        QWidget *popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, nullptr);
        if (popup)
            popup->close();
    }
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.ReturnCode(), 0);

    // A double click marks no word.
    QWidget *text = box.childAt(message);
    // The whole box is grabbed before and after, so any mark on the text shows as a changed
    // picture.
    const QImage before = box.grab().toImage();
    QTest::mouseDClick(text, Qt::LeftButton, {}, text->mapFrom(&box, message));
    QApplication::processEvents();
    EXPECT_TRUE(box.grab().toImage() == before) << "the message changed";
}

// Only the input line acts on Return: in any other box, or away from the line, Return
// answers nothing (a stray Return must not delete a player or abandon a game).
TEST(MessageBox, ReturnOutsideTheInputLineAnswersNothing)
{
    FrameworkFixture f;
    // Every options value is tried, including 33; the key goes to the box, not to its input line.
    for (const int options : {0, 1, 4, 16, 33, 36}) {
        SCOPED_TRACE(options);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            frmMsgBox box;
            box.Prepare("Delete this player?", options, 16);
            box.show();
            f.host.calls.clear();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(&box, &press);
            EXPECT_TRUE(box.isVisible());
            EXPECT_EQ(box.ReturnCode(), 0);
            // No sound either, so a stray key does not even beep.
            EXPECT_TRUE(f.host.Sounds().isEmpty());
            box.hide();
        }
    }
}

// The skin's dialog picture is the whole look: nothing drawn round it, nothing laid over
// the window it is shown on.
TEST(Dialog, ShowsOnlyTheSkinsPictureAndLeavesItsOwnerAsItIs)
{
    // The owner is filled with green and grabbed before the dialog exists, to compare against
    // afterwards.
    QWidget owner;
    owner.resize(200, 150);
    owner.setAutoFillBackground(true);
    QPalette pal = owner.palette();
    pal.setColor(QPalette::Window, QColor(0x30, 0x90, 0x30));
    owner.setPalette(pal);
    owner.show();
    // Only widgets that are not windows count, so anything laid over the owner would change the
    // list.
    const auto parts = [&] {
        QList<QWidget *> inside;
        for (QWidget *w : owner.findChildren<QWidget *>())
            if (!w->isWindow())
                inside << w;
        return inside;
    };
    const QImage before = owner.grab().toImage();
    const QList<QWidget *> children = parts();

    QImage picture(60, 40, QImage::Format_RGB32);
    // The picture is one colour, so every point sampled must equal its first pixel.
    picture.fill(QColor(0xE0, 0xC0, 0x40));
    DialogBase dialog(&owner);
    dialog.setPicture(picture);
    // The dialog is twice the picture's size, so the corners, edges and middle sampled below all
    // lie outside the picture's own 60x40 and still must show its colour.
    dialog.resize(120, 80);
    dialog.show();
    QApplication::processEvents();

    const QImage shown = dialog.grab().toImage();
    // The points sit on the corners and the edges, where a frame or border would be drawn.
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 40), QPoint(60, 1), QPoint(119, 79), QPoint(117, 40),
                            QPoint(60, 77), QPoint(4, 4)})
        EXPECT_EQ(shown.pixel(at), picture.pixel(0, 0)) << at.x() << "," << at.y();
    EXPECT_EQ(parts(), children);
    // The owner must look exactly as it did before the dialog was shown.
    EXPECT_EQ(owner.grab().toImage(), before);
}

TEST(MessageBox, FrameworkShowsAFreshModalBoxAndShowErrorHasTwoLines)
{
    FrameworkFixture f;
    QString seen;
    int answered = 0;
    // Answers the box that is open: the nested loop keeps timers running.
    std::function<void()> answer = [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<frmMsgBox *>(w);
            if (box && box->isVisible()) {
                seen = box->MessageLabel()->Caption();
                ++answered;
                box->PressRight();
                return;
            }
        }
        // Until a box is visible, the lookup tries again every 10 ms.
        QTimer::singleShot(10, answer);
    };
    // The timer is queued before ShowError blocks, so it fires inside the box's own loop.
    QTimer::singleShot(0, answer);
    f.framework.ShowError("Error placing picture.", "Out of memory");
    // ShowError puts the detail on a second line under the message.
    EXPECT_EQ(seen, "Error placing picture.\nOut of memory");
    QTimer::singleShot(0, answer);
    // A right press on options 36 answers 7, as in the button table above.
    EXPECT_EQ(f.framework.MsgBox("Quit?", 36), 7);
    // One answer per call shows that each call opened a fresh box.
    EXPECT_EQ(answered, 2);
}

// The library is built with hidden visibility, as every game is: its Guarded call must show
// in the host's box (routed the way start-up routes it), and its Quietly call in none.
TEST(MessageBox, AnErrorInsideAComponentLibraryIsShownInTheHostsBox)
{
    FrameworkFixture f;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The built component is copied into a temporary folder that becomes the registry folder, so
    // registering it touches nothing outside that folder.
    const QString lib = dir.filePath(QFileInfo(KEL_TEST_COMPONENT).fileName());
    ASSERT_TRUE(QFile::copy(KEL_TEST_COMPONENT, lib));
    com::SetRegistryFolder(dir.path());
    com::RegisterLibrary(lib);
    std::unique_ptr<QObject> state(com::CreateObject("KelTest.State"));
    // Errors are routed into the framework's ShowError, as start-up routes them.
    kel::SetErrorBox([&](const QString &message, const QString &detail) { f.framework.ShowError(message, detail); });

    QStringList seen;
    std::function<void()> answer = [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<frmMsgBox *>(w);
            if (box && box->isVisible()) {
                seen << box->MessageLabel()->Caption();
                box->PressRight();
                return;
            }
        }
        QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(0, answer);
    bool ok = true;
    // A direct connection runs fail on this thread, so its box opens and is answered before
    // invokeMethod returns.
    QMetaObject::invokeMethod(state.get(), "fail", Qt::DirectConnection, Q_RETURN_ARG(bool, ok));
    EXPECT_FALSE(ok);
    // The seen caption holds the library's message and its reason on two lines.
    EXPECT_EQ(seen, QStringList{"State failed.\nInvalid procedure call"});

    ok = true;
    QMetaObject::invokeMethod(state.get(), "failQuietly", Qt::DirectConnection, Q_RETURN_ARG(bool, ok));
    EXPECT_FALSE(ok);
    // Still one caption: failQuietly also reports failure but opens no box.
    EXPECT_EQ(seen.size(), 1);

    // The error box is cleared and the object released before the registry folder is reset, so
    // later tests start with neither.
    kel::SetErrorBox(nullptr);
    state.reset();
    com::SetRegistryFolder(QString());
}

TEST(ScoreSheet, RevealsOneRowASecondWithItsSounds)
{
    for (bool award : {false, true}) {
        FrameworkFixture f;
        // Text 4602 has two "<x>" marks, and both become the level, as the caption check below
        // shows.
        f.host.texts[4602] = "Level <x> bonus <x>:";
        frmScore sheet;
        // Level 3 and total 233 are the values the captions and rows below are checked against;
        // the last argument decides the star.
        sheet.Prepare(80, 53, 3, 100, 233, award);
        // One character per row, "1" when both its value and caption show, then "*" for the star
        // and "ok" for the button.
        auto shown = [&] {
            QString rows;
            for (int r = 1; r <= 4; ++r)
                rows += sheet.Value(r)->isVisibleTo(&sheet) && sheet.Caption(r)->isVisibleTo(&sheet) ? "1" : "0";
            return rows + (sheet.Star()->isVisibleTo(&sheet) ? "*" : "") +
                   (sheet.OkButton()->isVisibleTo(&sheet) ? "ok" : "");
        };
        // Only the first row shows before anything is revealed.
        EXPECT_EQ(shown(), "1000");
        // The sheet's parts are found by their names.
        EXPECT_EQ(sheet.findChild<QWidget *>("lblTimeBonus"), sheet.Value(2));
        EXPECT_EQ(sheet.findChild<QWidget *>("capTotal"), sheet.Caption(4));
        EXPECT_EQ(sheet.findChild<QWidget *>("picStar"), sheet.Star());
        EXPECT_EQ(sheet.Caption(3)->text(), "Level 3 bonus 3:");
        EXPECT_EQ(sheet.Value(4)->text(), "233");
        // Each RevealNext shows one more row; the fourth row brings the button, and the star when
        // awarded.
        sheet.RevealNext();
        EXPECT_EQ(shown(), "1100");
        sheet.RevealNext();
        EXPECT_EQ(shown(), "1110");
        sheet.RevealNext();
        EXPECT_EQ(shown(), award ? "1111*ok" : "1111ok");
        // A further call changes nothing and plays no sound.
        sheet.RevealNext();
        EXPECT_EQ(shown(), award ? "1111*ok" : "1111ok");
        const QString last = award ? "host sound ding" : "host sound shortbeep";
        // Four sounds in all: a short beep for each of the first three rows, then a ding or a
        // fourth short beep for the total.
        EXPECT_EQ(f.host.Sounds(), (QStringList{"host sound shortbeep", "host sound shortbeep",
                                                "host sound shortbeep", last}));
    }
}

TEST(FaceButtonTest, TheFacesTopLeftColourIsSeeThrough)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    parent.setPalette(palette);
    parent.resize(40, 20);
    QImage face(40, 20, QImage::Format_RGB32);
    // The corners are filled with the face's top-left colour, which the button must leave
    // see-through.
    face.fill(QColor(255, 0, 255));   // the corners' key colour
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 36; ++x)
            face.setPixel(x, y, qRgb(200, 200, 200));
    FaceButton button(&parent);
    button.setGeometry(0, 0, 40, 20);
    button.setPictureUp(face);
    // The parent is grabbed, so its blue shows through wherever the face had the key colour.
    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0, 0, 255));
    // The face's grey middle is drawn as it is.
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(200, 200, 200));
}
