/*
 * Checks AwardSymbols::Split, which takes a count as base-3 digits worth 27 per crown, 9 per
 * trophy, 3 per medal and 1 per star, so 26 gives 2, 2, 2 and 40 gives one of each. A negative
 * count gives nothing. Place emits one entry per symbol, largest first, 20 pixels apart on the
 * same y.
 */
#include "pages/AwardSymbols.h"

#include <gtest/gtest.h>

TEST(AwardSymbols, SplitIntoCrownsTrophiesMedalsStars)
{
    struct Case {
        int awards, crowns, trophies, medals, stars;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {2, 0, 0, 0, 2}, {3, 0, 0, 1, 0}, {8, 0, 0, 2, 2}, {9, 0, 1, 0, 0},
        {26, 0, 2, 2, 2}, {27, 1, 0, 0, 0}, {31, 1, 0, 1, 1}, {40, 1, 1, 1, 1}, {-4, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const AwardSymbols::Counts got = AwardSymbols::Split(c.awards);
        EXPECT_EQ(got.crowns, c.crowns) << c.awards;
        EXPECT_EQ(got.trophies, c.trophies) << c.awards;
        EXPECT_EQ(got.medals, c.medals) << c.awards;
        EXPECT_EQ(got.stars, c.stars) << c.awards;
    }
}

TEST(AwardSymbols, LargestFirstLeftToRight)
{
    using S = AwardSymbols;
    const auto placed = S::Place(65, 30, 40);
    ASSERT_EQ(placed.size(), 4);
    const S::Symbol order[] = {S::Crown, S::Trophy, S::Medal, S::Star};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(placed[i].symbol, order[i]);
        EXPECT_EQ(placed[i].x, 65 + 20 * i);
        EXPECT_EQ(placed[i].y, 30);
    }
    const auto twoStars = S::Place(10, 30, 2);
    ASSERT_EQ(twoStars.size(), 2);
    // Place(10, 30, 2) gives two stars, and the second is at x = 10 + 20.
    EXPECT_EQ(twoStars[1].x, 30);
    EXPECT_TRUE(S::Place(10, 30, 0).isEmpty());
}
