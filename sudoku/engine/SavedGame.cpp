#include "SavedGame.h"

#include "Board.h"
#include "Rounding.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace sudoku {

namespace {

struct LoadError {
    std::string description;
};

std::vector<std::string> splitLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
            if (line.size() > MaxSavedLine)
                throw LoadError{"A line is too long."};
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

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
        throw LoadError{"Type mismatch"};
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v))
        throw LoadError{"Overflow"};
    return v;
}

std::int32_t wholeNumber(const std::string &text)
{
    const double v = std::nearbyint(number(text));
    if (v < double(std::numeric_limits<std::int32_t>::min()) || v > double(std::numeric_limits<std::int32_t>::max()))
        throw LoadError{"Overflow"};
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
        throw LoadError{"A field is missing."};
    return fields[i];
}

Grid gridLine(const std::string &line, int n)
{
    const std::vector<std::string> f = splitFields(line);
    const int lb1 = wholeNumber(field(f, 0)), ub1 = wholeNumber(field(f, 1));
    const int lb2 = wholeNumber(field(f, 2)), ub2 = wholeNumber(field(f, 3));
    if (lb1 != 1 || lb2 != 1 || ub1 != n || ub2 != n)
        throw LoadError{"Subscript out of range"};
    Grid g(n);
    std::size_t p = 4;
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x) {
            const int v = wholeNumber(field(f, p++));
            if (v < 0 || v > n)
                throw LoadError{"A cell value is out of range."};
            g(x, y) = v;
        }
    return g;
}

SavedGameResult parse(const std::string &bytes, const colGameType &catalogue, const GameTypePtr &current,
                      SavedGame &out)
{
    if (bytes.size() > MaxSavedFile)
        throw LoadError{"The file is too long."};
    const std::vector<std::string> lines = splitLines(bytes);
    std::size_t at = 0;
    const auto nextLine = [&]() -> const std::string & {
        if (at >= lines.size())
            throw LoadError{"Input past end of file"};
        return lines[at++];
    };

    const std::vector<std::string> header = splitFields(nextLine());
    if (header[0] != "Sudoku")
        return {SavedGameResult::WrongVersion, {}};
    field(header, 1); // the version must be there

    SavedGame g;
    const std::vector<std::string> state = splitFields(nextLine());
    g.GameNumber = wholeNumber(field(state, 0));
    g.Difficulty = wholeNumber(field(state, 1));
    g.SecondsPlayed = number(field(state, 2));
    g.HelpWarningPending = truthValue(field(state, 3));
    try {
        g.SolveMode = truthValue(field(state, 4));
    } catch (const LoadError &) {
        g.SolveMode = false; // a bad flag leaves solve mode off
    }
    if (state.size() > 5) {
        try {
            g.Type = catalogue.Item(state[5]);
        } catch (const EngineError &) {
            // a grid type this catalogue lacks: the current one is used below
        }
    }
    const GameTypePtr type = g.Type ? g.Type : current;
    if (!type)
        throw LoadError{"No grid type."};
    const int n = type->RowLen;

    if (!g.SolveMode) {
        g.Solution = gridLine(nextLine(), n);
        g.Puzzle = gridLine(nextLine(), n);
    }
    g.Guesses = gridLine(nextLine(), n);
    g.PencilLine = nextLine();
    out = std::move(g);
    return {};
}

} // namespace

SavedGameResult ParseSavedGame(const std::string &bytes, const colGameType &catalogue,
                               const GameTypePtr &current, SavedGame &out)
{
    try {
        return parse(bytes, catalogue, current, out);
    } catch (const LoadError &e) {
        return {SavedGameResult::Error, e.description};
    }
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

void Board::ApplySavedGame(const SavedGame &saved)
{
    game.GameNumber = saved.GameNumber;
    ui.HelpWarningPending = saved.HelpWarningPending;
    SetSolveMode(saved.SolveMode);
    if (saved.Type)
        SetGameType(saved.Type);
    SetDifficulty(saved.Difficulty);
    if (saved.Solution && saved.Puzzle) {
        game.Solution = *saved.Solution;
        game.Puzzle = *saved.Puzzle;
    }
    game.Guesses = saved.Guesses;
    StringToPencil(saved.PencilLine, game.PencilMarks, m_n);
    game.m_PuzzleOn = !game.m_SolveMode;
    if (game.m_SolveMode) {
        DisplayGrid(game.Guesses, true, false, 0);
    } else {
        DisplayGrid(game.Puzzle, false, false, 0);
        DisplayGrid(game.Guesses, false, false, 0);
    }
    ResetHistory();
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
