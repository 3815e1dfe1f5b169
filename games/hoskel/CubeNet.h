#pragma once
// The cube net game without a screen: the net's six places, the 24 views a cube folded
// from it shows, the rounds (which cube is right) and where everything stands.
#include "Random.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hoskel {

// A cube seen from above a corner: the net positions (1 to 6) of its left, right and top
// faces.
using Triple = std::array<int, 3>;

// The 24 views of the folded net, in the table's fixed order.
const std::array<Triple, 24> &ViewTable();
bool IsView(const Triple &t);

// A colour setting as the colour value the platform paints with (0x00BBGGRR): the text is
// a hexadecimal number of one to eight digits whose three low bytes are blue, green and
// red, so the top byte of a seven- or eight-digit value is no part of the colour. Nothing
// for a text that is not such a number.
std::optional<std::uint32_t> ParseColour(std::string_view text);

// Three cubes at level 1 (and below), one more per level.
int CubesForLevel(int level);
// The smallest cube a player can still tell the faces of and click, in pixels.
constexpr int MinCubeSize = 8;
// Why a row of that many cubes cannot be shown in a width × height area, or an empty text.
std::string CheckCubeRow(int level, int cubeCount, int width, int height);

struct Round {
    std::array<int, 6> order{}; // order[p - 1]: the face shown at net position p
    int rightPlace = 1;         // 1 to the number of cubes
    std::vector<Triple> cubes;  // one per place, from place 1
};

// A new round's draws, in order: the net's permutation (6 draws), then BuildCubes.
Round MakeRound(kgame::RandomSource &random, int cubeCount);
// The cubes of a round: the right view, the wrong cubes' faces, the right cube's place.
void BuildCubes(kgame::RandomSource &random, int cubeCount, Round &round);

struct Point {
    int x = 0, y = 0;
};
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Position p (1 to 6) of the net drawn on a w × h picture.
Rect NetPlace(int p, int w, int h);
// The left, right and top faces of a cube drawn on a w × h picture, four corners each.
std::array<std::array<Point, 4>, 3> CubeFaces(int w, int h);

// Where the net's picture stands: 280 × 210, centred across the area at top 45.
constexpr int NetWidth = 280;
constexpr int NetHeight = 210;
constexpr int NetTop = 45;
// The top of the cubes' row.
constexpr int CubeTop = 289;

// The cubes' row on a width × height area: the cube size and the left of each cube, with
// gaps of a tenth of a cube, centred. A cube is the whole number nearest to
// width / (cubes × 1.1) pixels, made smaller only where it would reach past the area's
// bottom.
struct Row {
    int size = 0;
    std::vector<double> lefts;
};
Row LayoutCubes(int width, int height, int cubeCount);

// Rounds answered and right; the pause after each answer.
class Quiz {
public:
    static constexpr int RightPause = 500;
    // The pause after a wrong answer when the setting gives none (0 or less): a timer
    // without a positive interval would never bring the next round.
    static constexpr int NoWrongPause = RightPause;

    // Why a game of numRounds rounds cannot be played, or an empty text.
    static std::string CheckRounds(int numRounds);
    // showWrongFor is taken as it is, but for 0 or less.
    void Reset(int numRounds, int showWrongFor);
    // Counts an answer; returns the pause before the next round.
    int Answer(bool right);
    bool Over() const { return m_answered >= m_numRounds; }
    int Answered() const { return m_answered; }
    int Right() const { return m_right; }
    int NumRounds() const { return m_numRounds; }
    // Rounds answered as a percentage of the rounds set.
    double Progress() const;
    // Rounds right as a percentage of the rounds set; 0 before a start.
    double Score() const;

private:
    int m_numRounds = 0;
    int m_showWrongFor = NoWrongPause;
    int m_answered = 0;
    int m_right = 0;
};

} // namespace hoskel
