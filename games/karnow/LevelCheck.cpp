/*
 * Checks a level file's text in three passes and collects every problem as a readable message.
 * First the text is loaded into a CHexGrid, and a load error is returned alone. Next the raw lines
 * are rescanned for column numbering and code syntax. Last the loaded cells are checked for
 * pairing, touching rotation centres and scrambled cells.
 */
#include "LevelCheck.h"

#include "HexGrid.h"

#include <algorithm>

namespace karnow {

namespace {

std::string At(const CHexCell &cell)
{
    return "column " + std::to_string(cell.Vertical()) + ", row " + std::to_string(cell.VertPos());
}

// "-", or a colour letter (K for black) alone, followed by F, or by T and two digits.
bool WellFormed(const std::string &code)
{
    // Only 1 to 9 count as digits, so a code such as "BT20" is reported as odd.
    const auto digit = [](char c) { return c >= '1' && c <= '9'; };
    if (code == "-")
        return true;
    if (code.empty() || std::string("BRGYK").find(code[0]) == std::string::npos)
        return false;
    // For example "K", "RF" and "YT12" pass, while "YT1" (three characters) and "RX" fail.
    return code.size() == 1 || (code.size() == 2 && code[1] == 'F') ||
           (code.size() == 4 && code[1] == 'T' && digit(code[2]) && digit(code[3]));
}

bool AreNeighbours(const CHexCell &a, const CHexCell &b)
{
    // Three directions with two sides each cover all six touching cells; the partner is matched by
    // pointer identity.
    for (int dir = 1; dir <= 3; ++dir)
        for (int side = 1; side <= 2; ++side)
            if (a.Touches(dir, side) == &b)
                return true;
    return false;
}

} // namespace

std::vector<std::string> CheckLevelText(const std::string &text)
{
    std::vector<std::string> problems;
    CHexGrid grid;
    // No other check runs after a load error, so the result then holds exactly one message.
    if (std::string error = grid.LoadText(text); !error.empty())
        return {error};

    // Column numbers 1, 2, 3 ... one line each, and well-formed codes.
    std::size_t start = text.find('\n');
    // Scanning starts after the first newline, which skips the header line, so the first column
    // line must read 1.
    int expected = 1;
    // The size test stops at a final line break, so a trailing newline adds no empty line to
    // check.
    while (start != std::string::npos && start + 1 < text.size()) {
        const std::size_t end = text.find('\n', start + 1);
        std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t field = 0;
        std::size_t pos = 0;
        for (;;) {
            const std::size_t comma = line.find(',', pos);
            const std::string f = line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            // Field 0 must equal the running count, e.g. the third column line must begin with
            // "3".
            if (field == 0 && f != std::to_string(expected))
                problems.push_back("column " + std::to_string(expected) + " is listed as \"" + f + "\"");
            if (field > 0 && !WellFormed(f))
                problems.push_back("column " + std::to_string(expected) + " has the odd code \"" + f + "\"");
            ++field;
            if (comma == std::string::npos)
                break;
            pos = comma + 1;
        }
        ++expected;
        start = end;
    }

    // Every cell of a pair is named by exactly one link, so each pair is swapped once.
    std::vector<const CHexCell *> paired;
    for (const CHexCell *cell : grid.Cells()) {
        const CHexCell *partner = cell->TransferCell();
        if (cell->Attr().size() >= 2 && cell->Attr()[1] == 'T' && !partner)
            problems.push_back("the pair of the cell at " + At(*cell) + " is named from both ends");
        if (!partner)
            continue;
        if (!AreNeighbours(*cell, *partner))
            problems.push_back("the cell at " + At(*cell) + " is paired with a cell that is not its neighbour");
        if (cell->Fixed() || partner->Fixed())
            problems.push_back("the pair at " + At(*cell) + " includes a rotation centre");
        // Both members of each pair are recorded, so a cell met again in any later pair is
        // reported.
        for (const CHexCell *c : {cell, partner}) {
            if (std::find(paired.begin(), paired.end(), c) != paired.end())
                problems.push_back("the cell at " + At(*c) + " belongs to two pairs");
            paired.push_back(c);
        }
    }
    // Fixed() is part of the direction loop's condition, so cells that are not rotation centres
    // skip the inner loops entirely.
    for (const CHexCell *cell : grid.Cells())
        for (int dir = 1; dir <= 3 && cell->Fixed(); ++dir)
            for (int side = 1; side <= 2; ++side)
                if (const CHexCell *n = cell->Touches(dir, side); n && n->Fixed() && side == 2)
                    problems.push_back("the rotation centres at " + At(*cell) + " and " + At(*n) +
                                       " touch, so one carries the other's token away");
    for (const CHexCell *cell : grid.ScrambleList())
        if (!cell->Fixed())
            problems.push_back("the scrambled cell at " + At(*cell) + " is not a rotation centre the player can turn");
    return problems;
}

} // namespace karnow
