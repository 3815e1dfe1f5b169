#pragma once
// Grid types and their catalogue. A grid type carries everything that depends on the size
// of the grid: the side, the box shape, the generator's removal target and symmetry per
// difficulty, and the layout of pencil marks inside a cell.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sudoku {

// The engine's one error type; the numbers are those the host's error texts show.
class EngineError : public std::runtime_error {
public:
    EngineError(int number, const std::string &description)
        : std::runtime_error(description), m_number(number) {}
    int number() const noexcept { return m_number; }

    static constexpr int InvalidCall = 5;        // a key the collection does not hold
    static constexpr int SubscriptRange = 9;     // an index outside an array or collection
    static constexpr int DuplicateKey = 457;     // a key the collection holds already
    static constexpr int GenerationTimeout = 1000; // the full grid was not found in time
    static constexpr int PuzzleBeingMade = 1001;   // refused while the generator runs

    static EngineError puzzleBeingMade() { return {PuzzleBeingMade, "A puzzle is being made."}; }

    static EngineError subscript() { return {SubscriptRange, "Subscript out of range"}; }

private:
    int m_number;
};

// The symmetry codes of the generator: the cells taken away together are the images of
// one cell under the code's pattern. Any other value takes single cells.
enum SymmetryCode : int {
    NoSymmetry = 0,
    MirrorLeftRight = 1,    // across the vertical axis
    MirrorTopBottom = 2,    // across the horizontal axis
    BothAxisMirrors = 4,
    AllSquareSymmetries = 8, // every mirror and turn of the square
    QuarterTurn = 16,
    HalfTurn = 32,
    MirrorMainDiagonal = 64,
    MirrorOtherDiagonal = 128,
    BothDiagonalMirrors = 256,
};

class CGameType {
public:
    std::string Name;
    int RowLen = 0;
    int SubLenX = 0;
    int SubLenY = 0;
    std::string Size;
    int Key = 0;
    int DisplayIndex = 0;
    int DigitMode = 1;
    int PencilNumRows = 0;
    int PencilNumPerRow = 0;

    void SetRemoveCounts(std::vector<int> counts) { m_removeCounts = std::move(counts); }
    void SetSymmetries(std::vector<int> masks) { m_symmetries = std::move(masks); }

    // Element Index of RemoveCounts; an index outside the array is the subscript error.
    int RemoveCount(int index) const;
    // The upper bound of RemoveCounts (0 for every catalogue entry).
    int NumDifficulties() const { return int(m_removeCounts.size()) - 1; }
    // One bit of the symmetry mask of Index, chosen by the time of day (seconds since
    // midnight): the first set bit met after bit s, s being the rounded seconds mod 10.
    int Symmetry(int index, double secondsSinceMidnight) const;

private:
    std::vector<int> m_removeCounts;
    std::vector<int> m_symmetries;
};

using GameTypePtr = std::shared_ptr<CGameType>;

// The catalogue: grid types keyed by "K" followed by their Key.
class colGameType {
public:
    GameTypePtr Add(const std::string &name, int rowLen, int subLenX, int subLenY,
                    const std::string &size, int key, std::vector<int> removeCounts,
                    std::vector<int> symmetry, int pencilNumRows, int pencilNumPerRow);
    // A text finds the entry under "K" followed by it.
    GameTypePtr Item(const std::string &key) const;
    // A number is a position from 1.
    GameTypePtr Item(int position) const;
    int Count() const { return int(m_types.size()); }
    // The argument goes to the inner collection as it stands: a text is a raw key.
    void Remove(const std::string &rawKey);
    void Remove(int position);

    // Iteration in the order the entries were added.
    auto begin() const { return m_types.begin(); }
    auto end() const { return m_types.end(); }

    // The five grid types of the game, added in key order.
    static colGameType Standard();

private:
    std::vector<std::string> m_keys;
    std::vector<GameTypePtr> m_types;
};

} // namespace sudoku
