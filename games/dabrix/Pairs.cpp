/*
 * Deals shuffled picture numbers, checks grid and preview settings with texts that say why they
 * fail, places cards row by row on an area, and runs the tries of a game. Pairs::Deal fills the
 * cards from DealCards. Click turns up a first card, then a second, and after the second stops
 * accepting clicks. EndTry then takes a matched pair away or turns a mismatch back, and accepts
 * clicks again. m_first, m_second and m_matched carry one try from Click to EndTry, so a new try
 * counts only after EndTry.
 */
#include "Pairs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dabrix {

std::vector<int> DealCards(kgame::RandomSource &random, int n)
{
    std::vector<int> pictures(std::size_t(std::max(n, 0)));
    // Half of n, rounded to nearest with halves to even, and at least 1: n = 4 gives m = 2 and
    // pictures 1 2 1 2; n = 1 gives 0.5, rounded to 0, raised to 1.
    const int m = std::max(1, int(std::nearbyint(n / 2.0)));
    for (int i = 0; i < n; ++i)
        pictures[std::size_t(i)] = i % m + 1;
    for (int i = 0; i < n; ++i)
        std::swap(pictures[std::size_t(i)], pictures[std::size_t(kgame::DrawBelow(random, n))]);
    return pictures;
}

std::string CheckGrid(int rows, int cols)
{
    if (rows < 1 || cols < 1)
        return "Rows and Cols must both be at least 1 (they are " + std::to_string(rows) + " and " +
               std::to_string(cols) + ").";
    const long long n = 1LL * rows * cols;
    // The odd test comes first, so 3 × 3 is reported as odd rather than checked against the cap.
    if (n % 2 != 0)
        return std::to_string(rows) + " rows of " + std::to_string(cols) + " cards make " + std::to_string(n) +
               ", an odd number: one card would have no partner.";
    if (n > MaxCards)
        return std::to_string(rows) + " rows of " + std::to_string(cols) + " cards make " + std::to_string(n) +
               ", more than the " + std::to_string(MaxCards) + " that " + std::to_string(FaceCount) +
               " pictures can pair.";
    return {};
}

std::string CheckShowFor(int showFor)
{
    if (showFor > MaxShowFor)
        return "ShowFor is " + std::to_string(showFor) + " seconds; the cards can be shown for at most " +
               std::to_string(MaxShowFor) + ".";
    return {};
}

CardRect CardPlace(int i, int rows, int cols, int areaWidth, int areaHeight)
{
    CardRect r;
    // With 505 pixels and 4 columns, 505 / 4 − 3 = 123.25 gives width 123, and card 2 then starts
    // at 126 × 2 = 252.
    r.width = int(std::nearbyint(double(areaWidth) / cols - 3));
    r.height = int(std::nearbyint(double(areaHeight) / rows - 3));
    r.left = (r.width + 3) * (i % cols);
    r.top = (i / cols) * (r.height + 3);
    return r;
}

void Pairs::Deal(kgame::RandomSource &random, int rows, int cols, bool preview)
{
    const std::vector<int> pictures = DealCards(random, rows * cols);
    m_cards.assign(pictures.size(), CardState{});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        m_cards[i].symbol = pictures[i];
        m_cards[i].shown = preview;
    }
    m_first = m_second = -1;
    m_matched = false;
    m_pairsFound = 0;
    m_preview = preview;
    m_accepting = !preview;
}

void Pairs::EndPreview()
{
    for (CardState &c : m_cards)
        c.shown = false;
    m_preview = false;
    m_accepting = true;
}

Pairs::Pick Pairs::Click(int i)
{
    if (!m_accepting || i < 0 || i >= CardCount())
        return Pick::Ignored;
    CardState &card = m_cards[std::size_t(i)];
    if (card.shown || card.removed)
        return Pick::Ignored;
    card.shown = true;
    if (m_first < 0) {
        m_first = i;
        return Pick::First;
    }
    m_second = i;
    m_matched = card.symbol == m_cards[std::size_t(m_first)].symbol;
    if (m_matched)
        ++m_pairsFound;
    // A third click while both cards are up is Ignored until EndTry.
    m_accepting = false;
    return m_matched ? Pick::Match : Pick::Mismatch;
}

bool Pairs::EndTry()
{
    if (m_first < 0 || m_second < 0)
        return false;
    for (int i : {m_first, m_second}) {
        CardState &card = m_cards[std::size_t(i)];
        if (m_matched)
            card.removed = true;
        else
            card.shown = false;
    }
    m_first = m_second = -1;
    m_accepting = true;
    // With 4 cards the second match sets m_pairsFound to 2, and 2 × 2 = 4 ends the game.
    return m_matched && m_pairsFound * 2 == CardCount();
}

double Pairs::Score() const
{
    // Each pair is two cards, so pairs × 200 / cards is a percentage: 1 pair among 4 cards gives
    // 50.
    return m_cards.empty() ? 0.0 : double(m_pairsFound) / CardCount() * 200;
}

} // namespace dabrix
