// The player chooser and the player-name strip.
#include "PagesFixture.h"
#include "pages/PlayerName.h"
#include "pages/ctlButtonPanel.h"
#include "pages/ctlPlayerlist.h"
#include "pages/frmMsgBox.h"

#include "VarnelButton.h"
#include "cTransPictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

class PlayerPagesTest : public PagesTest {};

// Every player has a button on its page, in roster order, followed by the new-player button
// while there are fewer than eight; only the page's buttons exist.
TEST_F(PlayerPagesTest, ListHasOneButtonPerPlayerAndNewBelowEight)
{
    struct Case {
        int players;
        int entries;
        bool newButton;
    };
    for (const Case c : {Case{0, 1, true}, Case{1, 2, true}, Case{7, 8, true}, Case{8, 8, false},
                         Case{9, 9, false}, Case{40, 40, false}}) {
        SCOPED_TRACE(c.players);
        Reset();
        for (int i = 0; i < c.players; ++i)
            NewPlayer(QStringLiteral("P%1").arg(i + 1));
        ctlPlayerlist list;
        list.resize(505, 430); // seven buttons fit
        list.ListPlayers();
        EXPECT_EQ(list.Entries(), c.entries);
        QStringList captions, tags;
        for (int page = 0; page < 10; ++page) {
            list.ShowPage(page);
            if (list.Page() != page)
                break;
            const auto &buttons = list.butPlayer();
            EXPECT_LE(buttons.size(), 7);
            for (VarnelButton *b : buttons) {
                EXPECT_TRUE(b->isVisibleTo(&list));
                EXPECT_LE(b->y() + b->height(), list.height());
                captions << b->Caption();
                tags << b->property("Tag").toString();
            }
        }
        QStringList wantCaptions, wantTags;
        for (const auto &player : *gPlayers) {
            wantCaptions << player->Name();
            wantTags << QString::number(player->Key());
        }
        if (c.newButton) {
            wantCaptions << "T1001";
            wantTags << "0";
        }
        EXPECT_EQ(captions, wantCaptions);
        EXPECT_EQ(tags, wantTags);
        list.ShowPage(0);
        EXPECT_EQ(list.PageDown()->isVisibleTo(&list), c.entries > 7);
        EXPECT_FALSE(list.PageUp()->isVisibleTo(&list));
    }
}

// A button pressed on a later page names the player shown there.
TEST_F(PlayerPagesTest, PressOnALaterPageGivesThatPagesPlayer)
{
    for (int i = 0; i < 12; ++i)
        NewPlayer(QStringLiteral("P%1").arg(i + 1));
    ctlPlayerlist list;
    list.resize(505, 430);
    list.ListPlayers();
    list.ShowPage(1);
    QList<int> keys;
    QObject::connect(&list, &ctlPlayerlist::Player, [&](int key) { keys << key; });
    list.Press(2);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(gPlayers->Item(keys[0])->Name(), "P10");
}

TEST_F(PlayerPagesTest, PressRaisesPlayerWithTheKey)
{
    const auto ann = NewPlayer("Ann");
    ctlPlayerlist list;
    list.ListPlayers();
    QList<int> keys;
    QObject::connect(&list, &ctlPlayerlist::Player, [&](int key) { keys << key; });
    list.Press(0);
    list.Press(1);
    EXPECT_EQ(keys, (QList<int>{ann->Key(), 0}));
    EXPECT_EQ(m_host.Sounds(), (QStringList{"host sound highbeep", "host sound highbeep"}));
}

TEST_F(PlayerPagesTest, RenameSavesWhatWasTyped)
{
    gPlayer = NewPlayer("Ann");
    PlayerName strip;
    strip.ShowDetails();
    EXPECT_EQ(strip.txtName()->text(), "Ann");
    EXPECT_TRUE(strip.txtName()->isReadOnly());
    EXPECT_EQ(strip.cmdUpdate()->Caption(), "T502");

    // An empty or blank name is stored as typed, like any other.
    for (const QString typed : {"Annabel", "", "   ", "Annabel"}) {
        SCOPED_TRACE(typed.toStdString());
        m_host.calls.clear();
        strip.ClickUpdate();
        EXPECT_FALSE(strip.txtName()->isReadOnly());
        EXPECT_EQ(strip.cmdUpdate()->Caption(), "T504");
        strip.txtName()->setText(typed);
        m_host.calls.clear();
        emit strip.txtName()->returnPressed(); // Enter saves
        EXPECT_TRUE(strip.txtName()->isReadOnly());
        EXPECT_EQ(strip.cmdUpdate()->Caption(), "T502");
        EXPECT_EQ(strip.txtName()->text(), typed);
        EXPECT_EQ(m_host.Sounds(), QStringList{"host sound highbeep"});
        gPlayers->Load();
        EXPECT_EQ(gPlayers->Item(gPlayer->Key())->Name(), typed);
    }
}

// The box that shows the name takes the focus from a click as any box does, so Enter
// typed in it starts editing as the Edit button would, and the focus goes to the button.
TEST_F(PlayerPagesTest, EnterInTheShownNameStartsEditing)
{
    gPlayer = NewPlayer("Ann");
    QWidget window;
    window.resize(500, 44);
    auto *strip = new PlayerName(&window);
    strip->setGeometry(0, 0, 500, 44);
    window.show();
    strip->ShowDetails();
    ASSERT_FALSE(strip->Editing());
    QTest::mouseClick(strip->txtName(), Qt::LeftButton, {}, QPoint(5, 5));
    QWidget *focused = window.focusWidget();
    ASSERT_NE(focused, nullptr);
    m_host.calls.clear();
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_TRUE(strip->Editing());
    EXPECT_EQ(strip->cmdUpdate()->Caption(), "T504");
    EXPECT_EQ(strip->txtName()->selectedText(), "Ann");
    EXPECT_EQ(m_host.Sounds(), QStringList{"host sound highbeep"});
    EXPECT_EQ(window.focusWidget(), strip->cmdUpdate());
}

TEST_F(PlayerPagesTest, DeleteAsksAndOnlyYesRaisesTheEvent)
{
    gPlayer = NewPlayer("Ann");
    PlayerName strip;
    strip.ShowDetails();
    int raised = 0;
    QObject::connect(&strip, &PlayerName::DeletePlayer, [&] { ++raised; });
    QString question;
    for (Answer how : {Answer::Right, Answer::Close}) {
        AnswerNextBox(how, &question);
        strip.ClickDelete();
        EXPECT_EQ(question, "T505");
        EXPECT_EQ(raised, 0);
    }
    // Deleting while the name is being edited saves the name first.
    strip.ClickUpdate();
    strip.txtName()->setText("Ann B");
    AnswerNextBox(Answer::Left);
    strip.ClickDelete();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(gPlayer->Name(), "Ann B");
    EXPECT_TRUE(strip.txtName()->isReadOnly());
}

// A click anywhere outside the name box leaves editing by saving, also on parts of the window
// that take no focus (the menu, a page); inside the box, and on Update until its click
// comes, the editing goes on.
TEST_F(PlayerPagesTest, AClickOutsideTheBoxSavesTheName)
{
    gPlayer = NewPlayer("Ann");
    QWidget window;
    window.resize(600, 300);
    auto *strip = new PlayerName(&window);
    strip->setGeometry(0, 0, 500, 44);
    auto *menu = new ctlButtonPanel(&window);
    menu->setGeometry(10, 60, 150, 63);
    menu->Add("Practice", "practice");
    menu->UpdateButtons();
    auto *page = new QLabel("a page", &window);
    page->setGeometry(200, 60, 300, 200);
    window.show();
    strip->ShowDetails();

    const auto press = [](QWidget *on, QPoint at) {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(on->mapToGlobal(at)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(on->mapToGlobal(at)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(on, &up);
    };
    struct Case {
        const char *where;
        QWidget *on;
        bool saves;
    };
    const Case cases[] = {{"menu", menu, true},
                          {"page", page, true},
                          {"strip", strip, true},
                          {"window", &window, true},
                          {"name box", strip->txtName(), false},
                          {"Update", strip->cmdUpdate()->picUp(), false}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        const QString before = gPlayer->Name();
        const QString typed = QStringLiteral("Bea %1").arg(++n);
        strip->ClickUpdate();
        ASSERT_TRUE(strip->Editing());
        strip->txtName()->setText(typed);
        m_host.calls.clear();
        press(c.on, QPoint(5, 5));
        EXPECT_EQ(strip->Editing(), !c.saves);
        gPlayers->Load();
        EXPECT_EQ(gPlayers->Item(gPlayer->Key())->Name(), c.saves ? typed : before);
        if (c.saves) {
            EXPECT_EQ(strip->txtName()->text(), typed);
            EXPECT_EQ(strip->cmdUpdate()->Caption(), "T502");
        } else {
            strip->ClickUpdate(); // saves, for the next case
        }
    }
}
