#include "SavedGame.h"

#include "Board.h"
#include "Rounding.h"

#include <core/DecimalText.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace sudoku {

namespace {

constexpr int ErrOverflow = 6;
constexpr int ErrTypeMismatch = 13;
constexpr int ErrPastEnd = 62;

// The file's lines, taken one at a time as the reader asks for them. The LF of a CRLF is
// skipped when the next line begins, so nothing past the last line asked for is taken.
class SavedLines {
public:
    explicit SavedLines(SavedGameBytes &bytes) : m_bytes(bytes) {}
    std::string next()
    {
        int c = m_bytes.next();
        if (m_afterCr && c == '\n')
            c = m_bytes.next();
        m_afterCr = false;
        if (c < 0)
            throw EngineError(ErrPastEnd, "Input past end of file");
        std::string line;
        for (; c >= 0; c = m_bytes.next()) {
            if (c == '\r' || c == '\n') {
                m_afterCr = c == '\r';
                return line;
            }
            line += char(c);
            if (line.size() > MaxSavedLine)
                throw EngineError(ErrPastEnd, "A line is too long.");
        }
        return line;
    }

private:
    SavedGameBytes &m_bytes;
    bool m_afterCr = false;
};

// A file already in memory.
class StringBytes : public SavedGameBytes {
public:
    explicit StringBytes(const std::string &bytes) : m_bytes(bytes) {}
    int next() override { return m_at < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_at++]) : -1; }

private:
    const std::string &m_bytes;
    std::size_t m_at = 0;
};

std::vector<std::string> splitFields(const std::string &line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// A decimal number: optional sign, digits, "." as the point.
double number(const std::string &text)
{
    std::size_t i = 0, digits = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (std::isdigit((unsigned char)text[i]))
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0 || i != text.size())
        throw EngineError(ErrTypeMismatch, "Type mismatch");
    double v = 0;
    std::size_t used = 0;
    kel::ReadDecimal(text, used, v); // the form is checked above; a full stop in any locale
    if (!std::isfinite(v))
        throw EngineError(ErrOverflow, "Overflow");
    return v;
}

std::int32_t wholeNumber(const std::string &text)
{
    const double v = std::nearbyint(number(text));
    if (v < double(std::numeric_limits<std::int32_t>::min()) || v > double(std::numeric_limits<std::int32_t>::max()))
        throw EngineError(ErrOverflow, "Overflow");
    return std::int32_t(v);
}

bool truthValue(const std::string &text)
{
    std::string lower;
    for (const char c : text)
        lower += char(std::tolower((unsigned char)c));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return number(text) != 0;
}

const std::string &field(const std::vector<std::string> &fields, std::size_t i)
{
    if (i >= fields.size())
        throw EngineError::subscript();
    return fields[i];
}

} // namespace

Grid StringToGrid(const std::string &text, int n)
{
    const std::vector<std::string> f = splitFields(text);
    const int lb1 = wholeNumber(field(f, 0)), ub1 = wholeNumber(field(f, 1));
    const int lb2 = wholeNumber(field(f, 2)), ub2 = wholeNumber(field(f, 3));
    // Only the board's own bounds: a grid of any other shape cannot be played.
    if (n < 1 || lb1 != 1 || lb2 != 1 || ub1 != n || ub2 != n)
        throw EngineError::subscript();
    Grid g(n);
    std::size_t p = 4;
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
            const int v = wholeNumber(field(f, p++));
            if (v < 0 || v > n)
                throw EngineError(ErrOverflow, "A cell value is out of range.");
            g(x, y) = v;
        }
    return g;
}

void Board::LoadGame(const std::string &bytes, const colGameType &catalogue)
{
    StringBytes file(bytes);
    LoadGame(file, catalogue);
}

void Board::LoadGame(SavedGameBytes &file, const colGameType &catalogue)
{
    SavedLines lines(file);
    // Header and state line: their errors go to the caller.
    const std::vector<std::string> header = splitFields(lines.next());
    if (header[0] != "Sudoku") {
        m_boxes->MsgBox(WrongVersionText, 48);
        return;
    }
    field(header, 1); // the version must be there

    const std::vector<std::string> state = splitFields(lines.next());
    game.GameNumber = wholeNumber(field(state, 0));
    settings.Difficulty = wholeNumber(field(state, 1));
    number(field(state, 2)); // the time played is not kept
    ui.HelpWarningPending = truthValue(field(state, 3));

    // Solve mode and the grid type take effect now, each on its own; a bad flag leaves
    // solve mode off, an unknown or missing type leaves the current one.
    SetSolveMode(false);
    try {
        SetSolveMode(truthValue(field(state, 4)));
    } catch (const EngineError &) {
    }
    try {
        SetGameType(catalogue.Item(field(state, 5)));
    } catch (const EngineError &) {
    }

    // The grids: an error ends the reading with a box; what was read so far stays.
    try {
        if (!game.m_SolveMode) {
            game.Solution = StringToGrid(lines.next(), m_n);
            game.Puzzle = StringToGrid(lines.next(), m_n);
        }
        game.Guesses = StringToGrid(lines.next(), m_n);
        StringToPencil(lines.next(), game.PencilMarks, m_n);
    } catch (const EngineError &e) {
        m_boxes->MsgBox(std::string(LoadErrorText) + e.what(), 48);
        return;
    }
    SetPuzzleOn(!game.m_SolveMode);
    if (game.m_SolveMode) {
        DisplayGrid(game.Guesses, true, false, 0);
    } else {
        DisplayGrid(game.Puzzle, false, false, 0);
        DisplayGrid(game.Guesses, false, false, 0);
    }
    ResetHistory();
}

std::string GridToString(const Grid &grid)
{
    const int n = grid.side();
    // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string.
    std::string s = "1|";
    s += std::to_string(n);
    s += "|1|";
    s += std::to_string(n);
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
            s += '|';
            s += std::to_string(grid(x, y));
        }
    return s;
}

// Marks run x, then y, then the digit fastest.
static std::size_t markIndex(int x, int y, int d, int n)
{
    return std::size_t(((y - 1) * n + (x - 1)) * n + (d - 1));
}

std::string PencilToString(const std::vector<PencilMark> &marks, int n)
{
    std::string s;
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
            for (int d = 1; d <= n; ++d) {
                const PencilMark &m = marks[markIndex(x, y, d, n)];
                s += m.Flag ? '1' : '0';
                s += std::to_string(m.Kind);
            }
    return s;
}

void StringToPencil(const std::string &text, std::vector<PencilMark> &marks, int n)
{
    if (marks.size() < std::size_t(n) * n * n)
        throw EngineError::subscript();
    const bool longForm = text.size() == std::size_t(2) * n * n * n;
    std::size_t p = 0;
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
            for (int d = 1; d <= n; ++d) {
                PencilMark &m = marks[markIndex(x, y, d, n)];
                m.Flag = p < text.size() && text[p] == '1';
                ++p;
                if (longForm) {
                    m.Kind = std::isdigit((unsigned char)text[p]) ? text[p] - '0' : 0;
                    ++p;
                }
            }
}

std::string SolutionCsv(const Grid &solution)
{
    std::string s;
    const int n = solution.side();
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
            if (!s.empty())
                s += ',';
            s += std::to_string(solution(x, y));
        }
    return s + "\r\n";
}

} // namespace sudoku
