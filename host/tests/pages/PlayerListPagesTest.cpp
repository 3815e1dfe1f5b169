#include "pages/PlayerListPages.h"

#include <gtest/gtest.h>

TEST(PlayerListPages, NewButtonAndPaging)
{
    struct Case {
        int players;
        bool newButton;
        int entries;
        int pages; // with seven rows to a page
    };
    const Case cases[] = {{0, true, 1, 1}, {1, true, 2, 1}, {7, true, 8, 2}, {8, false, 8, 2},
        {9, false, 9, 2}, {6, true, 7, 1}, {15, false, 15, 3}};
    for (const Case &c : cases) {
        const PlayerListPages p(c.players, 7);
        EXPECT_EQ(p.HasNewButton(), c.newButton) << c.players;
        EXPECT_EQ(p.Entries(), c.entries) << c.players;
        EXPECT_EQ(p.PageCount(), c.pages) << c.players;
        int shown = 0;
        for (int page = 0; page < p.PageCount(); ++page) {
            EXPECT_EQ(p.First(page), shown);
            shown += p.Count(page);
        }
        EXPECT_EQ(shown, c.entries) << c.players; // every button on some page
    }
    // Seven players: the new-player button is alone on the second page.
    const PlayerListPages seven(7, 7);
    EXPECT_EQ(seven.First(1), 7);
    EXPECT_EQ(seven.Count(1), 1);
    EXPECT_EQ(seven.ClampPage(5), 1);
    EXPECT_EQ(seven.ClampPage(-1), 0);
    // With room for all of them there is one page.
    EXPECT_EQ(PlayerListPages(9, 9).PageCount(), 1);
}

TEST(PlayerListPages, RowsThatFitThePage)
{
    // 50-pixel buttons at a 60-pixel pitch from top 10.
    EXPECT_EQ(PlayerListPages::RowsThatFit(430, 10, 50), 7); // 10 + 6*60 + 50 = 420
    EXPECT_EQ(PlayerListPages::RowsThatFit(420, 10, 50), 7);
    EXPECT_EQ(PlayerListPages::RowsThatFit(419, 10, 50), 6);
    EXPECT_EQ(PlayerListPages::RowsThatFit(20, 10, 50), 1);
}
