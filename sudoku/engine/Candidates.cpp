// Candidate logic: which digits can still go into each cell, the two logical techniques
// (hidden singles, locked candidates) and the rating they give.
//
// Candidates are kept as one bit mask per cell; the counts beside them stay equal to the
// number of bits of each processed cell. The rebuild works from unit masks, so it costs a
// pass over the grid instead of a scan of every cell's twenty peers.
#include "Board.h"

#include <array>
#include <bit>

namespace sudoku {

namespace {
inline std::uint16_t bitOf(int digit) { return std::uint16_t(1u << digit); }
// Candidate masks use bits 1 to 9; a table beats the library's generic popcount.
constexpr auto makeBitCounts()
{
    std::array<std::uint8_t, 1024> t{};
    for (unsigned m = 0; m < 1024; ++m)
        t[m] = std::uint8_t(std::popcount(m));
    return t;
}
constexpr auto kBitCounts = makeBitCounts();
inline int bits(std::uint16_t mask) { return kBitCounts[mask & 1023u]; }
} // namespace

void Board::BuildCandidates(const Grid &grid, CandidateFlags &flags, int &empties, bool forEmpty,
                            int &minCount)
{
    ++solver.Counters.rebuilds;
    empties = 0;
    flags.fill(0);
    minCount = 99;
    const int n = m_n;

    std::uint16_t rowSeen[MaxSide] = {}, colSeen[MaxSide] = {}, boxSeen[MaxSide] = {};
    // A filled cell must not see its own digit; a second copy in one of its units must.
    std::uint8_t rowCount[MaxSide][MaxSide + 1] = {}, colCount[MaxSide][MaxSide + 1] = {},
                 boxCount[MaxSide][MaxSide + 1] = {};
    for (int k = 0; k < n * n; ++k) {
        const int v = grid.cell(k);
        if (v == 0)
            continue;
        const int x = m_colOf[k], y = m_rowOf[k], b = m_boxOf[k];
        rowSeen[y] |= bitOf(v);
        colSeen[x] |= bitOf(v);
        boxSeen[b] |= bitOf(v);
        if (!forEmpty) {
            ++rowCount[y][v];
            ++colCount[x][v];
            ++boxCount[b][v];
        }
    }

    for (int k = 0; k < n * n; ++k) {
        const int v = grid.cell(k);
        if (v == 0)
            ++empties;
        if ((v != 0) == forEmpty)
            continue;
        const int x = m_colOf[k], y = m_rowOf[k], b = m_boxOf[k];
        std::uint16_t seen = rowSeen[y] | colSeen[x] | boxSeen[b];
        if (v != 0 && rowCount[y][v] < 2 && colCount[x][v] < 2 && boxCount[b][v] < 2)
            seen &= std::uint16_t(~bitOf(v));
        const std::uint16_t f = m_full & std::uint16_t(~seen);
        flags[k] = f;
        const int count = bits(f);
        solver.CandidateCounts[k] = count;
        // The count falls through 1 on its way down exactly when it ends at 1 or 0.
        if (count <= 1)
            solver.CellTypes.cell(k) = 1;
        if (v != 0 && !(f & bitOf(v)))
            minCount = 0;
        if (count < minCount)
            minCount = count;
    }
}

// What BuildCandidates(grid, next, empties, true, minCount) gives once cell k of a grid,
// whose rebuild `flags` is, takes digit v: v leaves the cell's peers, nothing else changes.
// The counts of the other empty cells already equal their bits and those of one or none
// are already marked, as the rebuild of `flags` left them; so only the peers are written.
void Board::placedCandidates(const Grid &grid, const CandidateFlags &flags, CandidateFlags &next, int k,
                             int v, int &empties, int &minCount, std::uint8_t *struck, int &struckCount)
{
    ++solver.Counters.rebuilds;
    makePeers();
    next = flags;
    next[size_t(k)] = 0;
    const std::uint16_t bit = bitOf(v);
    const std::uint8_t *peer = m_peers[size_t(k)].data();
    struckCount = 0;
    for (int i = 0, m = m_peerCount[size_t(k)]; i < m; ++i) {
        // Without branches: whether a peer still has the digit is anyone's guess. Filled
        // cells have no flags, so they are never struck.
        const int c = peer[i];
        const int hit = (next[size_t(c)] & bit) != 0;
        next[size_t(c)] &= std::uint16_t(~bit);
        struck[struckCount] = std::uint8_t(c);
        struckCount += hit;
        const int count = solver.CandidateCounts[size_t(c)] - hit;
        solver.CandidateCounts[size_t(c)] = count;
        int &type = solver.CellTypes.cell(c);
        type = hit & (count <= 1) ? 1 : type;
    }
    const int cells = m_n * m_n;
    int e = 0, least = 99;
    // Without branches: which cells are empty follows no pattern a predictor could learn.
    for (int c = 0; c < cells; ++c) {
        const int filled = -int(grid.cell(c) != 0);
        e += 1 + filled;
        const int count = (solver.CandidateCounts[size_t(c)] & ~filled) | (99 & filled);
        least = count < least ? count : least;
    }
    empties = e;
    minCount = least;
}

// The peers of every cell, kept for the grid type in use.
void Board::makePeers()
{
    if (m_peerSide == m_n && m_peerSubX == m_subX && m_peerSubY == m_subY)
        return;
    const int cells = m_n * m_n;
    for (int a = 0; a < cells; ++a) {
        int m = 0;
        auto &set = m_peerSets[size_t(a)];
        set = {0, 0};
        for (int c = 0; c < cells; ++c)
            if (c != a && (m_colOf[c] == m_colOf[a] || m_rowOf[c] == m_rowOf[a] || m_boxOf[c] == m_boxOf[a])) {
                m_peers[size_t(a)][size_t(m++)] = std::uint8_t(c);
                set[size_t(c / 64)] |= std::uint64_t(1) << (c % 64);
            }
        m_peerCount[size_t(a)] = std::uint8_t(m);
    }
    m_peerSide = m_n;
    m_peerSubX = m_subX;
    m_peerSubY = m_subY;
}

void Board::MinCandidateCount(const Grid &grid, int &minCount) const
{
    minCount = 999;
    for (int k = 0; k < m_n * m_n; ++k)
        if (grid.cell(k) == 0 && solver.CandidateCounts[k] < minCount)
            minCount = solver.CandidateCounts[k];
}

void Board::FindHiddenSingles(const Grid &grid, CandidateFlags &flags, bool &changed)
{
    changed = false;
    const int n = m_n;
    const int bandsY = n / m_subY;
    int unit[MaxSide];

    // Three sweeps: columns, rows, boxes; the digit is the outer loop of each.
    for (int sweep = 0; sweep < 3; ++sweep) {
        for (int d = 1; d <= n; ++d) {
            const std::uint16_t bit = bitOf(d);
            for (int u = 0; u < n; ++u) {
                if (sweep == 0) {
                    for (int j = 0; j < n; ++j)
                        unit[j] = j * n + u;
                } else if (sweep == 1) {
                    for (int i = 0; i < n; ++i)
                        unit[i] = u * n + i;
                } else {
                    const int b = u / bandsY, a = u % bandsY; // column band outer, row band inner
                    int m = 0;
                    for (int dx = 0; dx < m_subX; ++dx)
                        for (int dy = 0; dy < m_subY; ++dy)
                            unit[m++] = (a * m_subY + dy) * n + b * m_subX + dx;
                }
                int found = -1, hits = 0;
                for (int i = 0; i < n; ++i) {
                    const int k = unit[i];
                    if (grid.cell(k) == 0 && (flags[k] & bit)) {
                        ++hits;
                        found = k;
                    }
                }
                if (hits != 1)
                    continue;
                const std::uint16_t others = flags[found] & std::uint16_t(~bit);
                if (!others)
                    continue;
                flags[found] = bit;
                solver.CandidateCounts[found] -= bits(others);
                solver.CellTypes.cell(found) = 2;
                changed = true;
            }
        }
    }
}

void Board::FindLockedCandidates(const Grid &grid, CandidateFlags &flags, bool &changed)
{
    changed = false;
    const int n = m_n;
    const int bandsX = n / m_subX, bandsY = n / m_subY;

    // Clears digit d from cell k; false when the cell is left without a candidate.
    auto strike = [&](int k, int d, bool &passChanged) {
        if (grid.cell(k) != 0 || !(flags[k] & bitOf(d)))
            return true;
        flags[k] &= std::uint16_t(~bitOf(d));
        if (--solver.CandidateCounts[k] == 0)
            return false;
        passChanged = true;
        return true;
    };

    for (;;) {
        bool passChanged = false;
        for (int a = 1; a <= bandsY; ++a) {
            for (int b = 1; b <= bandsX; ++b) {
                int rowOf[MaxSide + 1] = {}, colOf[MaxSide + 1] = {};
                for (int x = (b - 1) * m_subX + 1; x <= b * m_subX; ++x) {
                    for (int y = (a - 1) * m_subY + 1; y <= a * m_subY; ++y) {
                        const int k = cellNumber(x, y, n);
                        if (grid.cell(k) != 0)
                            continue;
                        for (int d = 1; d <= n; ++d) {
                            if (!(flags[k] & bitOf(d)))
                                continue;
                            rowOf[d] = rowOf[d] == 0 ? y : (rowOf[d] == y ? y : -1);
                            colOf[d] = colOf[d] == 0 ? x : (colOf[d] == x ? x : -1);
                        }
                    }
                }
                for (int d = 1; d <= n; ++d) {
                    if (colOf[d] > 0) {
                        for (int y = 1; y <= n; ++y) {
                            if ((y - 1) / m_subY + 1 == a)
                                continue;
                            if (!strike(cellNumber(colOf[d], y, n), d, passChanged)) {
                                changed = false;
                                return;
                            }
                        }
                    }
                    if (rowOf[d] > 0) {
                        for (int x = 1; x <= n; ++x) {
                            if ((x - 1) / m_subX + 1 == b)
                                continue;
                            if (!strike(cellNumber(x, rowOf[d], n), d, passChanged)) {
                                changed = false;
                                return;
                            }
                        }
                    }
                }
            }
        }
        if (!passChanged)
            return;
        changed = true;
    }
}

void Board::SolveLogically(const Grid &grid, CandidateFlags &flags, int &empties, bool forEmpty,
                           int &minCount)
{
    BuildCandidates(grid, flags, empties, forEmpty, minCount);
    if (!(solver.RatingMode || game.m_SolveMode) || minCount == 0 || empties == 0)
        return;
    for (;;) {
        bool changed = false;
        if (solver.Rating < 1)
            solver.Rating = 1;
        FindHiddenSingles(grid, flags, changed);
        MinCandidateCount(grid, minCount);
        if (minCount == 1)
            return;
        if (solver.Rating < 2)
            solver.Rating = 2;
        FindLockedCandidates(grid, flags, changed);
        MinCandidateCount(grid, minCount);
        if (minCount == 1)
            return;
        if (!changed) {
            solver.Rating = 3;
            return;
        }
    }
}

bool Board::EliminateFromPeers(CandidateFlags &flags, int x, int y, int digit)
{
    const int n = m_n;
    auto visit = [&](int px, int py) {
        if (px == x && py == y)
            return true;
        const int k = cellNumber(px, py, n);
        if (!(flags[k] & bitOf(digit)))
            return true;
        // A peer left without candidates stops the walk with its flag still set.
        if (--solver.CandidateCounts[k] == 0)
            return false;
        flags[k] &= std::uint16_t(~bitOf(digit));
        return true;
    };
    for (int i = 1; i <= n; ++i)
        if (!visit(i, y))
            return false;
    for (int j = 1; j <= n; ++j)
        if (!visit(x, j))
            return false;
    const int x0 = ((x - 1) / m_subX) * m_subX + 1, y0 = ((y - 1) / m_subY) * m_subY + 1;
    for (int i = x0; i < x0 + m_subX; ++i)
        for (int j = y0; j < y0 + m_subY; ++j)
            if (!visit(i, j))
                return false;
    return true;
}

} // namespace sudoku
