/*
 * Builds and plays the word search grid. ParseWordFile turns the word file into a title and its
 * lines. Build checks the settings, draws a few more candidate lines than it needs, places them
 * longest first through TryPlaceWord, and then lets Fill fill the blank cells. A blank marks an
 * empty cell, and m_used records which letters the placed words hold, so the filler uses only
 * those letters. Click and CheckSelection keep the first pick and mark a word found when its first
 * letter and then its last letter are chosen.
 */
#include "WordGrid.h"

#include "ListLines.h"

#include <algorithm>
#include <cmath>

namespace feltrip {

namespace {

// Draws that may be rejected (a used or unusable line, a letter no word holds) give up
// after this many tries and take the first acceptable choice instead, so a build always ends.
constexpr int MaxRejectedDraws = 20000;

int RoundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode rounds halves to even
}

} // namespace

WordFile ParseWordFile(kgame::LineSource &lines)
{
    WordFile file;
    // The title is the first line, and a file that cannot be rewound or has no line at all is
    // refused.
    if (!lines.Rewind() || !lines.Next(file.title))
        throw PuzzleError("The word file is empty: its first line must be the puzzle's title.");
    std::string line;
    while (lines.Next(line)) {
        // Up to MaxWordLines lines after the title are accepted, and the next one throws; blank
        // lines are kept, and Build later finds them unusable.
        if (int(file.lines.size()) == MaxWordLines)
            throw TooManyWordLines("Subscript out of range: the word file has more than " + std::to_string(MaxWordLines) +
                                   " lines after its title.");
        file.lines.push_back(line);
    }
    return file;
}

WordFile ParseWordFile(const std::string &bytes)
{
    // Splits the bytes into lines and parses them the same way.
    kgame::VectorLines lines(kgame::SplitListLines(bytes));
    return ParseWordFile(lines);
}

int ColumnStep(int direction)
{
    // Directions 1 to 8 step down, right, down-right, up, left, down-left, up-right and up-left;
    // the mask maps any int to 0..7, so 9 acts as 1 and 0 acts as 8.
    static constexpr int steps[8] = {0, 1, 1, 0, -1, -1, 1, -1};
    return steps[(direction - 1) & 7];
}

int RowStep(int direction)
{
    // Row steps for the same eight directions; GridDiff allows only the first N of them, so
    // GridDiff 2 allows down and right only.
    static constexpr int steps[8] = {1, 0, 1, -1, 0, 1, -1, -1};
    return steps[(direction - 1) & 7];
}

std::string UpperCase(const std::string &line)
{
    // Only ASCII a to z change, and every other byte stays as it is.
    std::string out = line;
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

std::string LettersOf(const std::string &line)
{
    std::string letters;
    for (char c : UpperCase(line)) {
        // Blanks are dropped, but any other non-letter empties the whole result: ICE CREAM gives
        // ICECREAM, while a line with a digit or an apostrophe gives no word at all.
        if (c == ' ')
            continue;
        if (c < 'A' || c > 'Z')
            return {};
        letters += c;
    }
    return letters;
}

void WordGrid::Build(const WordFile &file, const GridSettings &s, kgame::RandomSource &random)
{
    // The product is taken in long long, so a huge GridX × GridY cannot overflow before it is
    // checked.
    if (s.columns < 1 || s.rows < 1 || (long long)s.columns * s.rows > MaxGridCells)
        throw PuzzleError("The grid must have at least 1 column (GridX) and 1 row (GridY), and at most " +
                          std::to_string(MaxGridCells) + " cells; it has " + std::to_string(s.columns) + " x " +
                          std::to_string(s.rows) + ".");
    if (s.words < 0)
        throw PuzzleError("The number of words to hide (GridWords) cannot be below 0.");
    if (s.directions < 1)
        throw PuzzleError("At least one direction must be allowed (GridDiff 1 to 8).");

    // Lines that fit the grid and hold only letters and blanks.
    const int n = int(file.lines.size());
    // A word need only fit the longer side here; whether it fits in an allowed direction is known
    // only at placement, hence the later error that no word fits.
    const std::size_t longest = std::size_t(std::max(s.columns, s.rows));
    std::vector<bool> open(std::size_t(n), false);
    int usable = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t length = LettersOf(file.lines[i]).size();
        open[i] = length >= 1 && length <= longest;
        usable += open[i];
    }
    // At least one usable line is required, even when GridWords is 0.
    if (usable < std::max(s.words, 1))
        throw PuzzleError("The word file has " + std::to_string(usable) + " words of " +
                          std::to_string(longest) + " letters or fewer, but " +
                          std::to_string(std::max(s.words, 1)) + " are to be hidden.");

    m_columns = s.columns;
    m_rows = s.rows;
    // A GridDiff above 8 allows all eight directions.
    m_directions = std::min(s.directions, 8);
    m_words.clear();
    m_found = 0;
    m_pickColumn = m_pickRow = 0;

    // Draw the candidates; a drawn line cannot be drawn again.
    const int wanted = int(std::min(s.words + 5LL, (long long)usable));
    std::vector<std::string> candidates;
    for (int i = 0; i < wanted; ++i) {
        int line = -1;
        for (int tries = 0; tries < MaxRejectedDraws && line < 0; ++tries) {
            const int k = kgame::DrawBelow(random, n);
            if (k >= 0 && k < n && open[k])
                line = k;
        }
        if (line < 0)
            line = int(std::find(open.begin(), open.end(), true) - open.begin());
        open[line] = false;
        candidates.push_back(file.lines[line]);
    }
    // Longest first (blanks counted); equal lengths keep their order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const std::string &a, const std::string &b) { return a.size() > b.size(); });

    // A blank marks an empty cell; TryPlaceWord and Fill both depend on it.
    m_cells.assign(std::size_t(m_columns * m_rows), ' ');
    std::fill(std::begin(m_used), std::end(m_used), false);
    std::vector<bool> placed(candidates.size(), false);
    // Passes repeat while a pass places a word and too few are placed; only the first pass demands
    // crossings, so later passes let leftover words stand apart.
    bool firstPass = true;
    bool placedThisPass;
    do {
        placedThisPass = false;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (placed[i])
                continue;
            // Placement uses the letters without blanks, while the list keeps the upper-cased line
            // with its blanks.
            if (TryPlaceWord(LettersOf(candidates[i]), UpperCase(candidates[i]), firstPass, random)) {
                placed[i] = true;
                placedThisPass = true;
            }
            if (int(m_words.size()) == s.words)
                break;
        }
        firstPass = false;
    } while (placedThisPass && int(m_words.size()) < s.words);

    if (m_words.empty())
        throw PuzzleError("No word fits the grid in the allowed directions; check GridX, GridY "
                          "and GridDiff against the word file.");
    Fill(random);
}

bool WordGrid::TryPlaceWord(const std::string &letters, const std::string &text, bool firstPass,
                            kgame::RandomSource &random)
{
    const int length = int(letters.size());
    const int total = m_columns * m_rows * 8;
    // p runs once round all columns × rows × 8 positions and directions from a random start, so
    // every choice is tried before the word is given up.
    const int start = int(std::floor(random.Uniform() * total));
    int p = start;
    do {
        // Column varies fastest, then row, then direction: with 3 columns and 4 rows, p = 17 gives
        // column 3, row 2 and direction 2.
        const int column = p % m_columns + 1;
        const int row = (p / m_columns) % m_rows + 1;
        const int direction = (p / m_rows / m_columns) % 8 + 1;
        const int dc = ColumnStep(direction);
        const int dr = RowStep(direction);
        // Moving down needs row + length − 1 ≤ rows and moving up needs row ≥ length, with the
        // same checks for columns.
        bool fits = direction <= m_directions && !(dr > 0 && row + length - 1 > m_rows) &&
                    !(dr < 0 && row < length) && !(dc > 0 && column + length - 1 > m_columns) &&
                    !(dc < 0 && column < length);
        bool crossing = false;
        for (int k = 0; fits && k < length; ++k) {
            const char cell = m_cells[Index(column + k * dc, row + k * dr)];
            // A cell that already holds the same letter is shared, and any other letter blocks
            // this position.
            if (cell == letters[k])
                crossing = true;
            else if (cell != ' ')
                fits = false;
        }
        // In the first pass every word after the first must cross an earlier one.
        if (fits && firstPass && !m_words.empty() && !crossing)
            fits = false;
        if (fits) {
            for (int k = 0; k < length; ++k) {
                m_cells[Index(column + k * dc, row + k * dr)] = letters[k];
                m_used[letters[k] - 'A'] = true;
            }
            // The first and last letter positions are stored, and CheckSelection compares clicks
            // against them.
            m_words.push_back({text, column, row, column + (length - 1) * dc, row + (length - 1) * dr,
                               direction, false});
            return true;
        }
        p = (p + 1) % total;
    } while (p != start);
    return false;
}

void WordGrid::Fill(kgame::RandomSource &random)
{
    // Build calls Fill only after placing at least one word, so some letter is marked used and
    // this index lies within 0..25.
    const int firstUsed = int(std::find(std::begin(m_used), std::end(m_used), true) - std::begin(m_used));
    for (int row = 1; row <= m_rows; ++row)
        for (int column = 1; column <= m_columns; ++column) {
            char &cell = m_cells[Index(column, row)];
            if (cell != ' ')
                continue;
            // Only letters of the hidden words, so no filler letter stands out.
            int letter = -1;
            for (int tries = 0; tries < MaxRejectedDraws && letter < 0; ++tries) {
                // A draw u maps to letter round(26u + 1), capped at 26: u = 0.5 gives 14, the
                // letter N, and a letter that no word holds is rejected.
                const int r = std::min(RoundHalfEven(random.Uniform() * 26 + 1), 26);
                if (r >= 1 && m_used[r - 1])
                    letter = r - 1;
            }
            // After too many rejections, the first used letter fills the cell.
            cell = char('A' + (letter < 0 ? firstUsed : letter));
        }
}

double WordGrid::Score() const
{
    if (m_words.empty())
        return 0.0;
    // The percentage of placed words found: 3 of 8 gives 37.5.
    return double(m_found) / double(m_words.size()) * 100;
}

WordGrid::Pick WordGrid::Click(int column, int row)
{
    // An off-grid click becomes 0, 0, a position at which no placed word starts or ends.
    if (column < 1 || column > m_columns || row < 1 || row > m_rows)
        column = row = 0;
    if (!HasFirstPick()) {
        m_pickColumn = column;
        m_pickRow = row;
        return Pick::First;
    }
    return CheckSelection(column, row);
}

WordGrid::Pick WordGrid::CheckSelection(int column, int row)
{
    for (PlacedWord &word : m_words) {
        // Only the order first letter then last letter matches, so picking the last letter first
        // is a Miss.
        if (!word.Found && word.StartColumn == m_pickColumn && word.StartRow == m_pickRow &&
            word.EndColumn == column && word.EndRow == row) {
            word.Found = true;
            ++m_found;
            m_pickColumn = m_pickRow = 0;
            return Pick::Found;
        }
    }
    // On a miss, the second click becomes the new first pick, so the player can start a word from
    // it.
    m_pickColumn = column;
    m_pickRow = row;
    return Pick::Miss;
}

} // namespace feltrip
