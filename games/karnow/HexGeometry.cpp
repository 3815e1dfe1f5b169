// The board's pixels: layout of the hexagons in the board picture, their corners and test
// boxes, the transfer arrows' places and the hit test.
#include "HexGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace karnow {

namespace {

constexpr double Sin60 = 0.86602540378;

// Nearest whole number, halves to even (the default rounding mode).
int Rounded(double v) { return int(std::nearbyint(v)); }

std::int64_t Cross(Point a, Point b, std::int64_t px, std::int64_t py)
{
    return std::int64_t(b.x - a.x) * (py - a.y) - std::int64_t(b.y - a.y) * (px - a.x);
}

} // namespace

void CHexGrid::SetRoom(int width, int height)
{
    m_roomWidth = std::max(width, 0);
    m_roomHeight = std::max(height, 0);
}

// DefineDraw's sizes turned round: n columns take (1.5 n + 0.5) hexagon sizes along the
// columns, and a column of R rows at least 2 (R - 0.5) sin 60 across them.
int CHexGrid::MostColumns() const
{
    const double along = m_rotated ? m_roomHeight : m_roomWidth;
    return std::max(int(std::floor((along / MinHexSize - 0.5) / 1.5)), 0);
}

int CHexGrid::MostRows() const
{
    const double across = m_rotated ? m_roomWidth : m_roomHeight;
    return int(std::floor(across / (2 * Sin60 * MinHexSize) + 0.5));
}

bool CHexGrid::DefineDraw(int width, int height)
{
    const int n = Columns();
    float mn = 999;
    float mx = 0;
    for (int c = 1; c <= n; ++c) {
        const float off = 0.5f - float(c % 2) * 0.5f;
        if (Cell(c, 1) && mn > off)
            mn = off;
        if (off + float(Rows(c)) > mx)
            mx = off + float(Rows(c));
    }
    if (mn == 999)
        return false;
    const double across = m_rotated ? width : height; // the rows' direction
    const double along = m_rotated ? height : width;  // the columns' direction
    const int r1 = int(std::floor(across / (double(mx - mn) * 2 * Sin60)));
    const int r2 = int(std::floor(along / (1.5 * n + 0.5)));
    int r = std::min(r1, r2);
    if (r % 2 != 0)
        --r;
    if (r < MinHexSize)
        return false;
    m_r = r;
    m_hFactorR = int(std::floor(r * Sin60));
    const int h = m_hFactorR;
    const double rowsSpan = 2.0 * h * double(mx - mn);
    const double colsSpan = (1.5 * n + 0.5) * r;
    int top = 0;
    int left = 0;
    if (m_rotated) {
        top = Rounded((height - colsSpan) / 2);
        left = Rounded((width - rowsSpan) / 2 - double(mn) * h);
    } else {
        top = Rounded((height - rowsSpan) / 2 - double(mn) * h);
        left = Rounded((width - colsSpan) / 2);
    }
    // Columns run along the first offset, rows along the second.
    const int colStart = m_rotated ? top : left;
    const int rowStart = m_rotated ? left : top;
    for (CHexCell *cell : Cells()) {
        const int c = cell->m_vertical;
        const double off = 0.5 - (c % 2) * 0.5;
        const int xc = int(std::floor((1.5 * c - 0.5) * r + colStart));
        const int yc = int(std::floor((cell->m_vertPos - 0.5 + off) * 2 * h + rowStart - double(mn) * h));
        cell->MakeHex(xc, yc, r);
    }
    return true;
}

void CHexCell::MakeHex(int x, int y, int r)
{
    const int h = m_grid->HFactorR();
    const int half = r / 2;
    m_corners = {Point{x - half, y - h}, Point{x + half, y - h}, Point{x + r, y},
                 Point{x + half, y + h}, Point{x - half, y + h}, Point{x - r, y}};
    if (m_grid->Rotated())
        for (Point &p : m_corners)
            std::swap(p.x, p.y);
    const auto &P = m_corners;
    m_inner = {P[0].x, P[3].x, P[0].y, P[3].y};
    if (m_grid->Rotated())
        m_outer = {P[0].x, P[3].x, P[5].y, P[2].y};
    else
        m_outer = {P[5].x, P[2].x, P[0].y, P[3].y};
    if (m_transferCell)
        SetTransferArrow();
}

void CHexCell::SetTransferArrow()
{
    const int c = m_vertical;
    const int j = m_vertPos;
    const int pc = m_transferCell->m_vertical;
    const int pj = m_transferCell->m_vertPos;
    const bool lower = pj > j - c % 2;
    int a = 0; // the edge runs from corner a to corner a + 1 (0-based, wrapping)
    int dir = 3;
    if (pc == c) {
        a = pj < j ? 0 : 3;
        dir = 3;
    } else if (pc > c) {
        a = lower ? 2 : 1;
        dir = lower ? 1 : 5;
    } else {
        a = lower ? 4 : 5;
        dir = lower ? 5 : 1;
    }
    // Mirrored across the diagonal, an angle θ becomes 90° − θ.
    if (m_grid->Rotated())
        dir = (9 - dir) % 6;
    const Point pa = m_corners[std::size_t(a)];
    const Point pb = m_corners[std::size_t((a + 1) % 6)];
    m_transX = int(std::nearbyint((pa.x + pb.x) / 2.0));
    m_transY = int(std::nearbyint((pa.y + pb.y) / 2.0));
    m_transDir = dir;
}

bool CHexCell::HitTest(int x, int y) const
{
    if (x < m_outer.left || x > m_outer.right || y < m_outer.top || y > m_outer.bottom)
        return false;
    if (x >= m_inner.left && x <= m_inner.right && y >= m_inner.top && y <= m_inner.bottom)
        return true;
    // One of four corner regions, each cut by one slanted edge from a base corner to a far
    // corner (indices 0-based: P1 is 0).
    const auto &P = m_corners;
    int base = 0;
    int far = 0;
    if (!m_grid->Rotated()) {
        if (x < m_inner.left)
            base = y < P[5].y ? 0 : 4, far = 5;
        else if (y <= P[5].y)
            base = 1, far = 2;
        else
            base = 2, far = 3;
    } else {
        if (y < m_inner.top)
            base = x < P[5].x ? 0 : 4, far = 5;
        else if (x <= P[5].x)
            base = 1, far = 2;
        else
            base = 2, far = 3;
    }
    const Point b = P[std::size_t(base)];
    const Point f = P[std::size_t(far)];
    // On the vertical through the base corner the point's slope has no value; such points
    // count as hits.
    if (x == b.x)
        return true;
    // Strictly on the centre's side of the edge: a point on the edge itself is no hit.
    const std::int64_t side = Cross(b, f, x, y);
    const std::int64_t centreSide = Cross(b, f, (P[0].x + P[3].x) / 2, (P[0].y + P[3].y) / 2);
    return side != 0 && (side > 0) == (centreSide > 0);
}

CHexCell *CHexGrid::HitTest(int x, int y) const
{
    for (CHexCell *cell : Cells())
        if (cell->HitTest(x, y))
            return cell;
    return nullptr;
}

} // namespace karnow
