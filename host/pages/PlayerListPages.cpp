/*
 * Works out how many player buttons fit on a page and which entries each page shows.
 */
#include "pages/PlayerListPages.h"

#include <algorithm>

int PlayerListPages::RowsThatFit(int height, int top, int buttonHeight)
{
    if (buttonHeight <= 0)
        return 1;
    const double pitch = buttonHeight * 1.2;
    // The first row takes a whole button height and each further row one pitch. For example,
    // height 300, top 20 and button 30 give (300 - 20 - 30) / 36, which truncates to 6, so 7 rows.
    const int rows = 1 + int((height - top - buttonHeight) / pitch);
    return std::max(1, rows);
}

PlayerListPages::PlayerListPages(int players, int rowsThatFit)
    : m_players(std::max(0, players)), m_rows(std::max(1, rowsThatFit))
{
}

int PlayerListPages::PageCount() const
{
    return std::max(1, (Entries() + m_rows - 1) / m_rows);
}

int PlayerListPages::ClampPage(int page) const
{
    return std::clamp(page, 0, PageCount() - 1);
}

int PlayerListPages::First(int page) const
{
    return ClampPage(page) * m_rows;
}

int PlayerListPages::Count(int page) const
{
    return std::min(m_rows, Entries() - First(page));
}
