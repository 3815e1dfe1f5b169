#pragma once
// The pairs game's rules without a screen: the deal, the cards, and the state machine of a
// try (first card, second card, the short look at both, then taken away or turned back).
#include "Random.h"

#include <string>
#include <vector>

namespace dabrix {

// How many different faces the picture list holds ("k1" to "k18").
constexpr int FaceCount = 18;
// The most cards a deal can hold: every face twice.
constexpr int MaxCards = 2 * FaceCount;
// The longest preview in seconds: the preview timer waits at most 65,535 ms.
constexpr int MaxShowFor = 65;

// Picture numbers for n cards: 1 to m in turn (m = n / 2 rounded, halves to even), then
// each place exchanged with a random one. With n even every picture lies twice.
std::vector<int> DealCards(kgame::RandomSource &random, int n);

// Why rows × cols cannot make a game that ends, or an empty text when they can: the
// number of cards must be even (every card has a partner) and at most MaxCards.
std::string CheckGrid(int rows, int cols);
// Why a preview of that many seconds cannot be timed, or an empty text.
std::string CheckShowFor(int showFor);

struct CardRect {
    int left = 0, top = 0, width = 0, height = 0;
};
// Card i (from 0) of a rows × cols grid on an area of the given size, row by row with
// 3 pixels between cards.
CardRect CardPlace(int i, int rows, int cols, int areaWidth, int areaHeight);

struct CardState {
    int symbol = 0;       // picture number, 1 to FaceCount
    bool shown = false;   // face up
    bool removed = false; // its pair was found
};

class Pairs {
public:
    enum class Pick { Ignored, First, Match, Mismatch };

    // A new game: the deal, every card face down, the counters at 0. With a preview the
    // cards lie face up and refuse clicks until EndPreview.
    void Deal(kgame::RandomSource &random, int rows, int cols, bool preview);
    // All cards face down, clicks accepted.
    void EndPreview();
    // A click on card i: Ignored for a face-up or taken card, a bad index, or while clicks
    // are refused; otherwise the card turns face up.
    Pick Click(int i);
    // The end of the short look at a two-card try: a pair is taken away, a mismatch turned
    // back. True when that was the last pair.
    bool EndTry();

    const std::vector<CardState> &Cards() const { return m_cards; }
    int CardCount() const { return int(m_cards.size()); }
    int PairsFound() const { return m_pairsFound; }
    bool Accepting() const { return m_accepting; }
    int FirstPick() const { return m_first; }
    int SecondPick() const { return m_second; }
    // Whether the try on show (both cards up) is a pair.
    bool Matched() const { return m_matched; }
    // The percentage of pairs found; 0 before a deal.
    double Score() const;

private:
    std::vector<CardState> m_cards;
    int m_first = -1;
    int m_second = -1;
    bool m_matched = false;
    bool m_accepting = false;
    bool m_preview = false;
    int m_pairsFound = 0;
};

} // namespace dabrix
