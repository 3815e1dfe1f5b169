// The cube view table checked against a folded cube, the rounds' draws, which cubes are
// right, the colour settings and where the row of cubes stands.
#include "CubeNet.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <set>

using hoskel::Triple;
using kgame::testing::ScriptedRandom;

namespace {

// The net folded into a cube: the outward direction of each net position's face, as
// (x, y, z) with x to the right, y up the drawing and z towards the viewer, for the net
// lying face up with position 2 as the top. 1, 3 and 4 fold down around it; 5 and 6
// (above 2 and below 3 in the net) close the ends.
struct Vec {
    int x, y, z;
    bool operator==(const Vec &o) const = default;
};
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
const Vec kFace[7] = {{}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};

// A view (left, right, top) is a corner where the three faces meet with the right turn:
// left × right = top, as for the left, right and top faces of an isometric cube.
bool FoldsTo(const Triple &t)
{
    const Vec l = kFace[t[0]], r = kFace[t[1]], top = kFace[t[2]];
    return Cross(l, r) == top;
}

} // namespace

TEST(CubeViews, TheTableHoldsExactlyTheCornersOfTheFoldedNet)
{
    std::set<Triple> table(hoskel::ViewTable().begin(), hoskel::ViewTable().end());
    EXPECT_EQ(table.size(), 24u);
    std::set<Triple> corners;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c)
                if (FoldsTo({a, b, c}))
                    corners.insert({a, b, c});
    EXPECT_EQ(table, corners);
    EXPECT_EQ(hoskel::ViewTable()[0], (Triple{1, 2, 5}));
    EXPECT_EQ(hoskel::ViewTable()[23], (Triple{6, 4, 3}));
    // Opposite faces never meet at a corner; a corner seen the other way round is no view.
    EXPECT_FALSE(hoskel::IsView({1, 3, 5}));
    EXPECT_FALSE(hoskel::IsView({2, 1, 5}));
    EXPECT_TRUE(hoskel::IsView({2, 5, 1}));
}

TEST(CubeRounds, OneRightCubeAndWrongCubesThatNeverFold)
{
    // Order: the net exchanges (all in place), view 4 ("162"), a wrong cube drawn with a
    // repeated digit and then as a view before "132", and the right cube at place 2 of 3.
    ScriptedRandom r;
    for (int p = 0; p < 6; ++p)
        r.AddPick(p, 6);
    r.AddPick(3, 24);
    for (int digit : {1, 1, 2, 5, /* 125 is a view: again */ 1, 3, 2})
        r.AddPick(digit - 1, 6);
    for (int digit : {4, 6, 3}) // 463: a wrong cube at once
        r.AddPick(digit - 1, 6);
    r.AddPick(1, 3);
    const hoskel::Round round = hoskel::MakeRound(r, 3);
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(round.order, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(round.rightPlace, 2);
    EXPECT_EQ(round.cubes, (std::vector<Triple>{{1, 3, 2}, {1, 6, 2}, {4, 6, 3}}));

    kgame::DefaultRandom random;
    random.Seed(5);
    for (int i = 0; i < 500; ++i) {
        const int n = 3 + i % 6;
        const hoskel::Round rd = hoskel::MakeRound(random, n);
        ASSERT_EQ(int(rd.cubes.size()), n);
        std::set<int> faces(rd.order.begin(), rd.order.end());
        ASSERT_EQ(faces.size(), 6u);
        for (int m = 1; m <= n; ++m) {
            const Triple &t = rd.cubes[std::size_t(m - 1)];
            ASSERT_EQ(hoskel::IsView(t), m == rd.rightPlace);
            ASSERT_TRUE(t[0] != t[1] && t[1] != t[2] && t[0] != t[2]);
        }
    }
}

TEST(CubeRounds, ColourSettingsReadAsBlueGreenRed)
{
    struct Case {
        const char *text;
        std::optional<std::uint32_t> value;
    };
    for (Case c : {Case{"FF0000", 0xFF0000u}, Case{"0000ff", 0x0000FFu}, Case{" 80C0E0\r", 0x80C0E0u},
                   Case{"7", 7u}, Case{"", std::nullopt}, Case{"FF00zz", std::nullopt},
                   Case{"&hFF0000", std::nullopt}, Case{"-1", std::nullopt},
                   // Seven and eight digits: the three low bytes are the colour.
                   Case{"1000000", 0x000000u}, Case{"1FF8040", 0xFF8040u}, Case{"12345678", 0x345678u},
                   Case{"FFFFFFFF", 0xFFFFFFu}, Case{"123456789", std::nullopt}}) {
        EXPECT_EQ(hoskel::ParseColour(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(CubeLayout, TheRowIsCentredWithGapsOfATenth)
{
    const hoskel::Row three = hoskel::LayoutCubes(450, 434, 3);
    EXPECT_EQ(three.size, 136);
    ASSERT_EQ(three.lefts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(three.lefts[i], (std::array<double, 3>{7, 156.6, 306.2})[i], 1e-9);
    const hoskel::Row five = hoskel::LayoutCubes(450, 434, 5);
    EXPECT_EQ(five.size, 82);
    EXPECT_DOUBLE_EQ(five.lefts[0], 4);

    // Cubes keep their size by the width, and shrink only where they would reach past the
    // area's bottom: on the smaller skin three cubes of 167 would end 7 pixels below it.
    struct Sized {
        int width, height, cubes, size;
        double left;
    };
    for (Sized c : {Sized{552, 449, 3, 160, 20}, Sized{552, 449, 4, 125, 7}, Sized{552, 478, 3, 167, 9},
                    Sized{716, 617, 3, 217, 11}, Sized{716, 617, 7, 93, 5}, Sized{450, 425, 3, 136, 7},
                    Sized{450, 424, 3, 135, 9}}) {
        const hoskel::Row row = hoskel::LayoutCubes(c.width, c.height, c.cubes);
        EXPECT_EQ(row.size, c.size) << c.width << " x " << c.height << ", " << c.cubes;
        EXPECT_DOUBLE_EQ(row.lefts[0], c.left) << c.width << " x " << c.height << ", " << c.cubes;
        EXPECT_LE(hoskel::CubeTop + row.size, c.height);
    }

    struct Case {
        int level, cubes;
    };
    for (Case c : {Case{-2, 3}, Case{0, 3}, Case{1, 3}, Case{3, 5}, Case{6, 8}, Case{7, 9}, Case{40, 42}})
        EXPECT_EQ(hoskel::CubesForLevel(c.level), c.cubes) << c.level;
    EXPECT_GT(hoskel::CubesForLevel(2147483647), 0) << "no overflow";

    // The net: the middle row of four with one face above the second and one below the third.
    EXPECT_EQ(hoskel::NetPlace(1, 280, 210).top, 70);
    EXPECT_EQ(hoskel::NetPlace(4, 280, 210).right, 280);
    EXPECT_EQ(hoskel::NetPlace(5, 280, 210).left, 70);
    EXPECT_EQ(hoskel::NetPlace(6, 280, 210).bottom, 210);
}

TEST(CubeQuiz, ProgressScoreAndPauses)
{
    hoskel::Quiz quiz;
    EXPECT_EQ(quiz.Score(), 0.0);
    EXPECT_EQ(quiz.Progress(), 0.0);
    quiz.Reset(5, 0);
    std::vector<double> progress;
    std::vector<int> pauses;
    for (bool right : {true, false, true, true, false}) {
        pauses.push_back(quiz.Answer(right));
        progress.push_back(quiz.Progress());
    }
    EXPECT_EQ(progress, (std::vector<double>{20, 40, 60, 80, 100}));
    EXPECT_EQ(pauses, (std::vector<int>{500, 500, 500, 500, 500})) << "a wrong pause of 0 is raised";
    EXPECT_TRUE(quiz.Over());
    EXPECT_DOUBLE_EQ(quiz.Score(), 60);
    quiz.Reset(3, 2000);
    EXPECT_EQ(quiz.Answer(false), 2000);
    EXPECT_EQ(quiz.Right(), 0);
    // The wrong pause is taken as it is set; only none at all gets the right answer's pause.
    for (auto [set, pause] : {std::pair{0, 500}, {-5, 500}, {1, 1}, {200, 200}, {20000, 20000},
                              {2147483647, 2147483647}}) {
        quiz.Reset(1, set);
        EXPECT_EQ(quiz.Answer(false), pause) << set;
    }

    for (int rounds : {0, -1, -2147483647})
        EXPECT_FALSE(hoskel::Quiz::CheckRounds(rounds).empty()) << rounds;
    for (int rounds : {1, 1000, 1001, 2147483647})
        EXPECT_TRUE(hoskel::Quiz::CheckRounds(rounds).empty()) << rounds;
    quiz.Reset(2147483647, 500);
    quiz.Answer(true);
    EXPECT_FALSE(quiz.Over());
    EXPECT_GT(quiz.Progress(), 0.0);
}

TEST(CubeLayout, ARowIsRefusedOnlyWhenItsCubesCannotBeClicked)
{
    struct Case {
        int level, width;
        bool fits;
    };
    // 450 wide: 54 cubes are 7.58 pixels (8), 55 are 7.44 (7); level 52 is the highest.
    for (Case c : {Case{1, 450, true}, Case{6, 450, true}, Case{12, 450, true}, Case{52, 450, true},
                   Case{53, 450, false}, Case{1000, 450, false}, Case{2147483647, 450, false},
                   Case{84, 716, true}, Case{85, 716, false}, Case{1, 20, false}}) {
        const int cubes = hoskel::CubesForLevel(c.level);
        const std::string why = hoskel::CheckCubeRow(c.level, cubes, c.width, 434);
        EXPECT_EQ(why.empty(), c.fits) << c.level << " at " << c.width << ": " << why;
        if (c.fits)
            EXPECT_GE(hoskel::LayoutCubes(c.width, 434, cubes).size, hoskel::MinCubeSize);
    }
    EXPECT_TRUE(hoskel::CheckCubeRow(1, 3, 450, 297).empty());
    EXPECT_EQ(hoskel::CheckCubeRow(1, 3, 450, 296),
              "The game area of 450 x 296 pixels leaves no room below the net for cubes of at least 8 pixels.");
    EXPECT_EQ(hoskel::CheckCubeRow(53, 55, 450, 434),
              "Level 53 asks for 55 cubes (the level plus 2); at most 54 fit a row 450 pixels wide, each at least 8 "
              "pixels, so the highest level here is 52. Lower the levels setting in GameSettings.ini.");
}
