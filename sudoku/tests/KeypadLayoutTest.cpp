// The keypad's captions, keys, selection and button places; the board's layout and
// hit-testing.
#include "BoardLayout.h"
#include "Keypad.h"

#include <gtest/gtest.h>

using namespace sudoku;

TEST(Keypad, CaptionsAndKeys)
{
    Keypad k;
    const struct {
        int buttons, mode, digit;
        const char *text;
    } captions[] = {{9, 1, 10, "X"}, {9, 1, 11, "?"}, {9, 1, 0, ""},  {9, 2, 0, ""},   {12, 1, 10, "0"},
                    {12, 1, 11, "A"}, {9, 2, 1, "A"}, {9, 4, 1, ""},  {9, 1, -1, "*"}, {9, 1, 12, ""},
                    // Letter mode outside "A" to "Z": the codes run on and back.
                    {30, 2, 26, "Z"}, {30, 2, 27, "["}, {40, 2, 33, "a"}, {9, 2, -3, "="}, {9, 2, -63, "\x01"},
                    {9, 2, -65, ""},  {100, 2, 97, "\u00A1"}, {100, 1, 74, "\u0080"}, {9, 1, -3, "-3"}};
    for (const auto &c : captions) {
        k.NumButtons = c.buttons;
        k.DigitMode = c.mode;
        EXPECT_EQ(k.DigitText(c.digit), c.text) << c.buttons << "/" << c.mode << "/" << c.digit;
    }
    k.NumButtons = 9;
    k.DigitMode = 2;
    EXPECT_EQ(k.DigitText(-64), std::string(1, '\0')); // the character with code 0
    const struct {
        int buttons, mode;
        const char *text;
        int digit;
    } keys[] = {{9, 1, "5", 5}, {9, 1, "0", 0},  {6, 1, "7", 0}, {6, 1, " ", 0},  {6, 1, "a", 0},
                {12, 1, "0", 10}, {12, 1, "b", 12}, {9, 2, "a", 1}, {9, 2, "1", 0}, {9, 0, "1", 0},
                {9, 1, "", 0},   {9, 1, "12", 1}, {9, 1, "9z", 0},  {9, 1, "05", 0}, {12, 1, "ab", 11},
                {12, 1, "Z1", 0}, {9, 2, "bz", 2}, {9, 1, "1\u00E9", 1}, {9, 2, "\u00E9", 0}};
    for (const auto &c : keys) {
        k.NumButtons = c.buttons;
        k.DigitMode = c.mode;
        EXPECT_EQ(k.TextDigit(c.text), c.digit) << c.buttons << "/" << c.mode << "/'" << c.text << "'";
    }
}

TEST(Keypad, SelectionRaisesOnceAndIgnoresItsOwnHandler)
{
    Keypad k;
    k.NumButtons = 9;
    k.DigitMode = 1;
    std::vector<int> raised;
    int hints = 0;
    k.DigitSelected = [&](int d) {
        raised.push_back(d);
        k.SetButtonSelected(7); // ignored while the event runs
    };
    k.HintButton = [&] { ++hints; };

    k.KeyPress('5');
    EXPECT_EQ(k.PressedButton(), 5);
    EXPECT_EQ(k.ButtonSelected(), 5);
    k.KeyPress('x');
    EXPECT_EQ(k.PressedButton(), 0);
    k.SetButtonSelected(0);
    EXPECT_EQ(k.ButtonSelected(), 0);
    k.SetButtonSelected(11); // the hint number
    EXPECT_EQ(hints, 1);
    k.SetButtonSelected(5);
    k.SetButtonSelected(-3); // carried as it is, with no button pressed
    EXPECT_EQ(k.PressedButton(), 0);
    EXPECT_EQ(k.ButtonSelected(), -3);
    k.SetButtonSelected(10); // past the buttons: carried as 0
    EXPECT_EQ(raised, (std::vector<int>{5, 0, 0, 5, -3, 0}));
}

TEST(Keypad, SelectButtonAtCountsRowsOfNumAcross)
{
    Keypad k;
    std::vector<int> raised;
    k.DigitSelected = [&](int d) { raised.push_back(d); };
    k.SelectButtonAt(450, 0);      // round(1) + 0
    k.SelectButtonAt(900, 450);    // 4 * 1 + 2
    k.SelectButtonAt(225, 675);    // halves to even: 4 * round(1.5) + round(0.5) = 8
    EXPECT_EQ(raised, (std::vector<int>{1, 6, 8}));
}

TEST(Keypad, ButtonPlaces)
{
    Keypad k;
    k.NumButtons = 9; // four across by default
    auto places = k.LoadButtons();
    EXPECT_EQ(k.NewWidth, 1860);
    EXPECT_EQ(k.NewHeight, 1380);
    EXPECT_EQ(places[8].left, 30);
    EXPECT_EQ(places[8].top, 930);
    k.NumAcross = 10;
    for (const auto &[n, width] : std::vector<std::pair<int, int>>{{4, 1860}, {6, 2760}, {8, 3660}, {9, 4110}}) {
        k.NumButtons = n;
        places = k.LoadButtons();
        EXPECT_EQ(places.size(), size_t(n));
        EXPECT_EQ(k.NewWidth, width);
        EXPECT_EQ(k.NewHeight, 480);
    }
}

TEST(Layout, WorkedExampleAndBothLimits)
{
    const BoardLayout l = ComputeLayout(10155, 7860, 4000, 540, 9);
    EXPECT_EQ(l.panelTop, 7275);
    EXPECT_EQ(l.CellSize, 716); // 715.5 goes to the even number
    EXPECT_EQ(l.GridFontSize, 30);
    EXPECT_EQ(l.PencilFontSize, 10);
    EXPECT_EQ(l.boardSide, 6459);
    EXPECT_EQ(l.boardLeft, 1848);
    EXPECT_EQ(l.boardTop, 700.5);

    // Narrower than the height left: the width decides (4500 / 9 = 500, 33 px, 495 * 0.9).
    EXPECT_EQ(ComputeLayout(4500, 7860, 4000, 540, 9).CellSize, 446);
    // No grid type yet: nothing sized.
    EXPECT_EQ(ComputeLayout(10155, 7860, 4000, 540, 0).CellSize, 0);
}

TEST(Layout, HitTestTable)
{
    const struct {
        int x, y, n, rows, perRow, cx, cy, slot;
    } cases[] = {
        {0, 0, 9, 3, 3, 1, 1, 1},
        {716 * 9 + 14, 716 * 9 + 14, 9, 3, 3, 9, 9, 9},  // the last line's pixel
        {716 + 700, 716 * 2 + 10, 9, 3, 3, 2, 3, 3},     // top right slot
        {716 + 300, 716 + 300, 9, 3, 3, 2, 2, 5},        // centre slot
        {715, 715, 8, 3, 3, 1, 1, 8},                    // the empty ninth slot of 8x8
        {100, 600, 4, 2, 2, 1, 1, 3},                    // 4x4: 1 2 / 3 4
        {600, 100, 6, 2, 3, 1, 1, 3},                    // 6x6: 1 2 3 / 4 5 6
        {600, 600, 6, 2, 3, 1, 1, 6},
    };
    for (const auto &c : cases) {
        const BoardHit h = HitTest(c.x, c.y, 716, c.n, c.rows, c.perRow);
        EXPECT_EQ(h.cx, c.cx) << c.x << "," << c.y;
        EXPECT_EQ(h.cy, c.cy) << c.x << "," << c.y;
        EXPECT_EQ(h.slot, c.slot) << c.x << "," << c.y;
    }
    EXPECT_EQ(HitTest(10, 10, 0, 9, 3, 3).cx, 0); // no size yet: no cell
}
