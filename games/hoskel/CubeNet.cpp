/*
 * Turns a cube-net puzzle into pure data and geometry: fixed face orders, a hex colour parser,
 * level-to-cube counts, row layout checks and the shapes of the net and each cube. MakeRound
 * shuffles the net's six face numbers and then has BuildCubes deal one real view among wrong ones,
 * so the random draws come in that order. LayoutCubes is shared by drawing and by CheckCubeRow, so
 * a row passes the check exactly when the layout gives cubes of at least MinCubeSize. Quiz keeps
 * the round count, answers and pauses between Reset calls.
 */
#include "CubeNet.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hoskel {

namespace {

int Px(double v) { return int(std::nearbyint(v)); }

Triple Digits(const char *s) { return {s[0] - '0', s[1] - '0', s[2] - '0'}; }

} // namespace

// Built once on first use; each entry is one of the 24 readable face orders.
const std::array<Triple, 24> &ViewTable()
{
    static const std::array<Triple, 24> table = [] {
        const char *views[24] = {"125", "146", "154", "162", "216", "235", "251", "263",
                                 "326", "345", "352", "364", "415", "436", "453", "461",
                                 "512", "523", "534", "541", "614", "621", "632", "643"};
        std::array<Triple, 24> t{};
        for (int i = 0; i < 24; ++i)
            t[std::size_t(i)] = Digits(views[i]);
        return t;
    }();
    return table;
}

bool IsView(const Triple &t)
{
    const auto &table = ViewTable();
    return std::find(table.begin(), table.end(), t) != table.end();
}

// Surrounding spaces and tabs (and a trailing carriage return) are trimmed. Only bare hex digits
// are taken, so "#" or "0x" gives nullopt. Only the low 24 bits are kept: "1A2B3C" gives 0x1A2B3C,
// and "FF1A2B3C" gives the same.
std::optional<std::uint32_t> ParseColour(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value << 4 | std::uint32_t(digit);
    }
    return value & 0xFFFFFFu;
}

int CubesForLevel(int level)
{
    // Far beyond any row that fits; only keeps level + 2 inside 32 bits.
    constexpr int Highest = 1 << 20;
    // Levels below 1 count as 1, so level 0 or -5 asks for 3 cubes.
    return std::clamp(level, 1, Highest) + 2;
}

std::string CheckCubeRow(int level, int cubeCount, int width, int height)
{
    // An empty string means the row fits; anything else is the message for the host.
    if (LayoutCubes(width, height, cubeCount).size >= MinCubeSize)
        return {};
    const std::string area = std::to_string(width) + " x " + std::to_string(height);
    if (height - CubeTop < MinCubeSize)
        return "The game area of " + area + " pixels leaves no room below the net for cubes of at least " +
               std::to_string(MinCubeSize) + " pixels.";
    // The most cubes whose size still rounds to MinCubeSize on this width.
    int most = 1;
    // Each extra cube must still round to MinCubeSize at width / (count × 1.1), the same division
    // LayoutCubes uses.
    while (Px(width / ((most + 1) * 1.1)) >= MinCubeSize)
        ++most;
    return "Level " + std::to_string(level) + " asks for " + std::to_string(cubeCount) +
           " cubes (the level plus 2); at most " + std::to_string(most) + " fit a row " + std::to_string(width) +
           " pixels wide, each at least " + std::to_string(MinCubeSize) +
           " pixels, so the highest level here is " + std::to_string(std::max(most - 2, 0)) +
           ". Lower the levels setting in GameSettings.ini.";
}

Round MakeRound(kgame::RandomSource &random, int cubeCount)
{
    Round round;
    for (int p = 0; p < 6; ++p)
        round.order[std::size_t(p)] = p + 1;
    // Each place swaps with any of the six, including itself.
    for (int p = 0; p < 6; ++p)
        std::swap(round.order[std::size_t(p)], round.order[std::size_t(kgame::DrawBelow(random, 6))]);
    BuildCubes(random, cubeCount, round);
    return round;
}

void BuildCubes(kgame::RandomSource &random, int cubeCount, Round &round)
{
    const Triple right = ViewTable()[std::size_t(kgame::DrawBelow(random, 24))];
    std::vector<Triple> wrong;
    for (int w = 1; w < cubeCount; ++w) {
        // Three different faces in an order no folding gives: 96 of the 120 such triples.
        Triple t{};
        do {
            for (int d = 0; d < 3; ++d) {
                bool repeated = false;
                do {
                    t[std::size_t(d)] = kgame::DrawBelow(random, 6) + 1;
                    repeated = std::find(t.begin(), t.begin() + d, t[std::size_t(d)]) != t.begin() + d;
                } while (repeated);
            }
        } while (IsView(t));
        wrong.push_back(t);
    }
    // Drawn after all wrong triples, from 1 to cubeCount; the real view goes at index rightPlace -
    // 1 and the wrong ones fill the other places in order.
    round.rightPlace = kgame::DrawBelow(random, cubeCount) + 1;
    round.cubes.clear();
    std::size_t next = 0;
    for (int m = 1; m <= cubeCount; ++m)
        round.cubes.push_back(m == round.rightPlace ? right : wrong[next++]);
}

// The net is a 4 by 3 grid over w × h: places 1 to 4 fill the middle row, 5 sits above column two,
// and 6 below column three. For w = 400 and h = 300, place 2 is {100, 100, 200, 200}.
Rect NetPlace(int p, int w, int h)
{
    const double W = w, H = h;
    switch (p) {
    case 5:
        return {Px(W / 4), 0, Px(2 * W / 4), Px(H / 3)};
    case 6:
        return {Px(2 * W / 4), Px(2 * H / 3), Px(3 * W / 4), h};
    default: // 1 to 4: the middle row
        return {Px((p - 1) * W / 4), Px(H / 3), Px(p * W / 4), Px(2 * H / 3)};
    }
}

std::array<std::array<Point, 4>, 3> CubeFaces(int w, int h)
{
    const double W = w, H = h;
    const Point a{0, Px(H / 4)}, centre{Px(W / 2), Px(H / 2)}, bottom{Px(W / 2), h},
        b{0, Px(3 * H / 4)}, c{w, Px(H / 4)}, d{w, Px(3 * H / 4)}, top{Px(W / 2), 0};
    // The three faces share the centre point: left and right faces meet along centre–bottom, and
    // the top face joins a, centre, c and the top point.
    return {{{a, centre, bottom, b}, {c, centre, bottom, d}, {a, centre, c, top}}};
}

Row LayoutCubes(int width, int height, int cubeCount)
{
    Row row;
    // Gaps are a tenth of a cube, so n cubes span n + 0.1 × (n - 1) sizes. Width 600 with 5 cubes
    // gives Px(109.09) = 109, unless the height below CubeTop is less.
    row.size = std::min(Px(width / (cubeCount * 1.1)), height - CubeTop);
    // Centres the row: with 5 cubes of 109 it spans 588.6 pixels, so x0 = Px(5.7) = 6.
    const int x0 = Px((width - (cubeCount + (cubeCount - 1) * 0.1) * row.size) / 2);
    for (int i = 0; i < cubeCount; ++i)
        row.lefts.push_back(x0 + row.size * i * 1.1);
    return row;
}

std::string Quiz::CheckRounds(int numRounds)
{
    if (numRounds < 1)
        return "NumRounds must be 1 or more.";
    return {};
}

void Quiz::Reset(int numRounds, int showWrongFor)
{
    m_numRounds = numRounds;
    // A setting of 0 or less takes NoWrongPause.
    m_showWrongFor = showWrongFor > 0 ? showWrongFor : NoWrongPause;
    m_answered = 0;
    m_right = 0;
}

int Quiz::Answer(bool right)
{
    ++m_answered;
    if (right)
        ++m_right;
    // The returned value is the pause before the next round, RightPause for a right answer.
    return right ? RightPause : m_showWrongFor;
}

double Quiz::Progress() const
{
    // Both percentages are taken over all rounds: 1 answered of 2 gives 50, and 0 rounds gives 0.
    return m_numRounds > 0 ? double(m_answered) / m_numRounds * 100 : 0.0;
}

double Quiz::Score() const
{
    return m_numRounds > 0 ? double(m_right) / m_numRounds * 100 : 0.0;
}

} // namespace hoskel
