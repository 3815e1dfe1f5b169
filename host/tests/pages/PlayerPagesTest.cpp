// The player chooser and the player-name strip.
#include "PagesFixture.h"
#include "pages/PlayerName.h"
#include "pages/ctlPlayerlist.h"
#include "pages/frmMsgBox.h"

#include "VarnelButton.h"

#include <QLabel>
#include <QLineEdit>

class PlayerPagesTest : public PagesTest {};

TEST_F(PlayerPagesTest, ListHasOneButtonPerPlayerAndNewBelowEight)
{
    struct Case {
        int players;
        int buttons;
        bool newButton;
    };
    for (const Case c : {Case{0, 1, true}, Case{1, 2, true}, Case{7, 8, true}, Case{8, 8, false},
                         Case{9, 9, false}}) {
        SCOPED_TRACE(c.players);
        Reset();
        for (int i = 0; i < c.players; ++i)
            NewPlayer(QStringLiteral("P%1").arg(i + 1));
        ctlPlayerlist list;
        list.resize(505, 430); // seven buttons fit
        list.ListPlayers();
        const auto &buttons = list.butPlayer();
        ASSERT_EQ(buttons.size(), c.buttons);
        int i = 0;
        for (const auto &player : *gPlayers) {
            EXPECT_EQ(buttons[i]->Caption(), QStringLiteral("P%1").arg(i + 1));
            EXPECT_EQ(buttons[i]->property("Tag").toString(), QString::number(player->Key()));
            ++i;
        }
        if (c.newButton) {
            EXPECT_EQ(buttons.last()->Caption(), "T1001");
            EXPECT_EQ(buttons.last()->property("Tag").toString(), "0");
        }
        // Every button can be reached: on the first page or by paging on.
        QSet<VarnelButton *> seen;
        for (int page = 0; page < 3; ++page) {
            list.ShowPage(page);
            for (VarnelButton *b : buttons)
                if (b->isVisibleTo(&list)) {
                    seen.insert(b);
                    EXPECT_LE(b->y() + b->height(), list.height());
                }
        }
        EXPECT_EQ(seen.size(), c.buttons);
        list.ShowPage(0);
        EXPECT_EQ(list.PageDown()->isVisibleTo(&list), c.buttons > 7);
        EXPECT_FALSE(list.PageUp()->isVisibleTo(&list));
    }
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

TEST_F(PlayerPagesTest, RenameSavesAndBlankNameKeepsTheOld)
{
    gPlayer = NewPlayer("Ann");
    PlayerName strip;
    strip.ShowDetails();
    EXPECT_EQ(strip.txtName()->text(), "Ann");
    EXPECT_TRUE(strip.txtName()->isReadOnly());
    EXPECT_EQ(strip.cmdUpdate()->Caption(), "T502");

    struct Case {
        const char *typed;
        const char *stored;
        const char *sound;
    };
    const Case cases[] = {{"Annabel", "Annabel", "highbeep"}, {"", "Annabel", "lowbeep"},
                          {"   ", "Annabel", "lowbeep"}, {"Annabel", "Annabel", "highbeep"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        m_host.calls.clear();
        strip.ClickUpdate();
        EXPECT_FALSE(strip.txtName()->isReadOnly());
        EXPECT_EQ(strip.cmdUpdate()->Caption(), "T504");
        strip.txtName()->setText(c.typed);
        m_host.calls.clear();
        emit strip.txtName()->returnPressed(); // Enter saves
        EXPECT_TRUE(strip.txtName()->isReadOnly());
        EXPECT_EQ(strip.cmdUpdate()->Caption(), "T502");
        EXPECT_EQ(strip.txtName()->text(), c.stored);
        // One sound per press: a refused name beeps low instead of high.
        EXPECT_EQ(m_host.Sounds(), QStringList{QStringLiteral("host sound ") + c.sound});
        gPlayers->Load();
        EXPECT_EQ(gPlayers->Item(gPlayer->Key())->Name(), c.stored);
    }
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
