#pragma once
// Which buttons the player list shows. Every player gets a button, followed by the
// new-player button while there are fewer than eight players; when they do not all fit in
// the page's height, the buttons are shown a page at a time.
class PlayerListPages
{
public:
    static constexpr int MaxPlayersForNew = 8;

    // Buttons that fit from `top` in `height` with a pitch of 1.2 button heights; at least 1.
    static int RowsThatFit(int height, int top, int buttonHeight);

    PlayerListPages(int players, int rowsThatFit);

    bool HasNewButton() const { return m_players < MaxPlayersForNew; }
    int Entries() const { return m_players + (HasNewButton() ? 1 : 0); }
    int PageCount() const;
    int PageSize() const { return m_rows; }

    // Entries shown on a page (clamped into range): [First, First + Count).
    int First(int page) const;
    int Count(int page) const;
    int ClampPage(int page) const;
    int Players() const { return m_players; }

private:
    int m_players;
    int m_rows;
};
