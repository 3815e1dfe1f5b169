#include "HexGrid.h"

#include <core/Error.h>
#include <core/FileRead.h>
#include <core/Numbers.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <istream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <unordered_set>

namespace karnow {

namespace {

std::string Trim(const std::string &s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The leading number of a text, as settings are read: blanks skipped, no number is 0.
double Leading(const std::string &text)
{
    return kel::LeadingNumber(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

enum class Got { Line, End, TooLong };

// Lines as a text reader sees them: LF ends a line, a CR before it is dropped, and a final
// line break does not start another line. A line past the bound is refused as soon as it
// passes it, so however long it runs no more than the bound is held.
Got NextLine(std::istream &in, std::string &line)
{
    using Traits = std::streambuf::traits_type;
    std::streambuf &buf = *in.rdbuf();
    line.clear();
    Traits::int_type c = buf.sbumpc();
    if (Traits::eq_int_type(c, Traits::eof()))
        return Got::End;
    for (; !Traits::eq_int_type(c, Traits::eof()) && c != '\n'; c = buf.sbumpc()) {
        // One byte past the bound is still taken: it may be the CR of the line's end.
        if (line.size() > CHexGrid::MaxLineBytes)
            return Got::TooLong;
        line += Traits::to_char_type(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.size() > CHexGrid::MaxLineBytes ? Got::TooLong : Got::Line;
}

// An opened level file as a stream, a chunk at a time, so the file is never held whole.
class FileChunks : public std::streambuf {
public:
    explicit FileChunks(QFile &file) : m_file(file), m_chunk(64 * 1024, '\0') {}

protected:
    int_type underflow() override
    {
        const qint64 got = m_file.read(m_chunk.data(), qint64(m_chunk.size()));
        if (got <= 0)
            return traits_type::eof();
        setg(m_chunk.data(), m_chunk.data(), m_chunk.data() + got);
        return traits_type::to_int_type(m_chunk[0]);
    }

private:
    QFile &m_file;
    std::string m_chunk;
};

std::string TooLong(std::size_t lineNo)
{
    return "Line " + std::to_string(lineNo) + " of the level file is too long: a line may hold at most " +
           std::to_string(CHexGrid::MaxLineBytes) + " characters.";
}

std::vector<std::string> SplitFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

std::string Where(int column, int row)
{
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

} // namespace

std::string Excerpt(const std::string &text, std::size_t length)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += c >= 0x20 && c < 0x7F ? char(c) : '?';
    }
    if (text.size() > length)
        shown += "...";
    return shown;
}

Colour CodeColour(const std::string &code)
{
    if (code.find('B') != std::string::npos)
        return Rgb(0, 0, 255);
    if (code.find('R') != std::string::npos)
        return Rgb(255, 0, 0);
    if (code.find('G') != std::string::npos)
        return Rgb(0, 255, 0);
    if (code.find('Y') != std::string::npos)
        return Rgb(255, 255, 0);
    return Rgb(0, 0, 0);
}

// ---- Cells ----------------------------------------------------------------------------

CHexCell *CHexCell::Touches(int dir, int side) const
{
    if (dir < 1 || dir > 3 || side < 1 || side > 2)
        return nullptr;
    return m_touches[std::size_t(dir - 1)][std::size_t(side - 1)];
}

void CHexCell::SetTouches(int dir, int side, CHexCell *cell)
{
    if (dir < 1 || dir > 3 || side < 1 || side > 2)
        return;
    m_touches[std::size_t(dir - 1)][std::size_t(side - 1)] = cell;
}

bool CHexCell::HasSixNeighbours() const
{
    for (const auto &pair : m_touches)
        for (const CHexCell *cell : pair)
            if (!cell)
                return false;
    return true;
}

// ---- Reading a level ------------------------------------------------------------------

void CHexGrid::Clear()
{
    m_columns.clear();
    m_pool.clear();
    m_tokens.clear();
    m_scramble.clear();
    m_hFactorR = 0;
    m_r = 0;
}

std::string CHexGrid::Load(const std::string &fileName)
{
    Clear();
    // A named pipe, a device or a folder is refused as unreadable; the open never waits.
    QFile file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    if (!kel::OpenForReading(file))
        return "The level file " + fileName + " cannot be read.";
    FileChunks chunks(file);
    std::istream in(&chunks);
    return Read(in);
}

std::string CHexGrid::LoadText(const std::string &text)
{
    std::istringstream in(text);
    return Read(in);
}

std::string CHexGrid::Read(std::istream &in)
{
    Clear();
    std::string first;
    const Got got = NextLine(in, first);
    if (got == Got::End)
        return "The level file is empty.";
    if (got == Got::TooLong)
        return TooLong(1);
    m_rotated = Leading(first) == 1;
    std::string error = ReadColumns(in);
    if (error.empty())
        error = LinkNeighbours();
    if (error.empty())
        error = CheckPlayable();
    if (!error.empty())
        Clear();
    return error;
}

std::string CHexGrid::ReadColumns(std::istream &in)
{
    // A line drops the cells of its column and of every column after it. Nothing but the
    // scramble list can still name them, and the first of them there is enough to refuse
    // the level as the check after reading does; the rest are let go at once, so a file of
    // columns named over and over holds no more than one board.
    bool keptDropped = false;
    const auto dropFrom = [&](std::size_t first) {
        std::unordered_set<const CHexCell *> dropped;
        for (std::size_t c = first; c < m_columns.size(); ++c)
            for (const CHexCell *cell : m_columns[c])
                if (cell)
                    dropped.insert(cell);
        if (dropped.empty())
            return;
        std::erase_if(m_scramble, [&](const CHexCell *cell) {
            if (!dropped.count(cell))
                return false;
            if (!keptDropped) {
                keptDropped = true;
                dropped.erase(cell);
                return false;
            }
            return true;
        });
        std::size_t kept = 0;
        for (std::size_t k = 0; k < m_pool.size(); ++k) {
            if (dropped.count(m_pool[k].get()))
                continue;
            m_pool[kept] = std::move(m_pool[k]);
            m_tokens[kept] = std::move(m_tokens[k]);
            ++kept;
        }
        m_pool.resize(kept);
        m_tokens.resize(kept);
    };
    // Columns and rows past what the picture could show are refused before the table grows.
    const int mostColumns = MostColumns();
    const int mostRows = MostRows();
    const std::string room = std::to_string(m_roomWidth) + " x " + std::to_string(m_roomHeight) + " pixels";
    std::string line;
    for (std::size_t i = 1;; ++i) {
        const Got got = NextLine(in, line);
        if (got == Got::End)
            break;
        if (got == Got::TooLong)
            return TooLong(i + 1);
        const std::string lineNo = "Line " + std::to_string(i + 1);
        if (Trim(line).empty())
            return lineNo + " of the level file is blank.";
        // The rows are counted before the line is split, so a line of thousands of commas
        // is refused without making thousands of fields.
        const std::size_t commas = std::size_t(std::count(line.begin(), line.end(), ','));
        const std::string head = line.substr(0, line.find(','));
        int column = 0;
        try {
            column = kel::RoundToInt32(Leading(head));
        } catch (const kel::Error &) {
            column = 0;
        }
        if (column < 1 || column > mostColumns)
            return lineNo + " of the level file names column \"" + Excerpt(Trim(head)) + "\"; columns run from 1 to " +
                   std::to_string(mostColumns) + ", as many as fit " + room + ".";
        if (commas > std::size_t(mostRows))
            return lineNo + " of the level file has more than " + std::to_string(mostRows) + " rows, as many as fit " +
                   room + ".";
        const std::vector<std::string> fields = SplitFields(line);
        // A line makes the table exactly as long as its column number.
        dropFrom(std::size_t(column - 1));
        m_columns.resize(std::size_t(column));
        std::vector<CHexCell *> &rows = m_columns[std::size_t(column - 1)];
        rows.assign(fields.size() - 1, nullptr);
        for (std::size_t j = 1; j < fields.size(); ++j) {
            const std::string code = Trim(fields[j]);
            if (code == "-")
                continue;
            auto token = std::make_unique<CHexContent>();
            token->colour = CodeColour(code);
            auto cell = std::make_unique<CHexCell>();
            cell->m_grid = this;
            cell->m_content = token.get();
            cell->m_originalContent = token.get();
            cell->m_vertical = column;
            cell->m_vertPos = int(j);
            cell->m_attr = code;
            if (code.find('F') != std::string::npos)
                m_scramble.push_back(cell.get());
            rows[j - 1] = cell.get();
            m_tokens.push_back(std::move(token));
            m_pool.push_back(std::move(cell));
        }
    }
    return {};
}

CHexCell *CHexGrid::Cell(int column, int row) const
{
    if (column < 1 || column > Columns())
        return nullptr;
    const std::vector<CHexCell *> &rows = m_columns[std::size_t(column - 1)];
    if (row < 1 || row > int(rows.size()))
        return nullptr;
    return rows[std::size_t(row - 1)];
}

std::vector<CHexCell *> CHexGrid::Cells() const
{
    std::vector<CHexCell *> cells;
    for (const auto &rows : m_columns)
        for (CHexCell *cell : rows)
            if (cell)
                cells.push_back(cell);
    return cells;
}

std::string CHexGrid::LinkNeighbours()
{
    for (CHexCell *cell : Cells()) {
        const int c = cell->m_vertical;
        const int j = cell->m_vertPos;
        const int p = c % 2; // odd columns sit half a cell higher
        // Each link is made from the cell on its side 2, which also links back: above,
        // lower-left and upper-left here, and below, upper-right and lower-right from the
        // cells that have this one on their side 1.
        const std::array<CHexCell *, 3> side1 = {Cell(c, j - 1), Cell(c - 1, j + 1 - p), Cell(c - 1, j - p)};
        for (int dir = 1; dir <= 3; ++dir)
            if (CHexCell *other = side1[std::size_t(dir - 1)])
                LinkCells(*cell, *other, dir);
        const std::string &attr = cell->m_attr;
        if (attr.size() >= 2 && attr[1] == 'T') {
            // Column and row are one character each.
            const int pc = int(Leading(attr.size() > 2 ? attr.substr(2, 1) : std::string()));
            const int pj = int(Leading(attr.size() > 3 ? attr.substr(3, 1) : std::string()));
            CHexCell *partner = Cell(pc, pj);
            if (!partner)
                return "The cell at " + Where(c, j) + " (" + Excerpt(attr) + ") names a partner at " +
                       Where(pc, pj) + ", where there is no cell.";
            // Only one cell of a pair keeps the link, so a swap exchanges it once.
            cell->m_transferCell = partner;
            partner->m_transferCell = nullptr;
        }
        if (attr.size() >= 2 && attr[1] == 'F')
            cell->m_fixed = true;
    }
    return {};
}

void CHexGrid::LinkCells(CHexCell &hex1, CHexCell &hex2, int dir)
{
    hex1.SetTouches(dir, 1, &hex2);
    hex2.SetTouches(dir, 2, &hex1);
}

std::string CHexGrid::CheckPlayable() const
{
    const std::vector<CHexCell *> cells = Cells();
    if (cells.empty())
        return "The level has no cells.";
    for (const CHexCell *cell : cells)
        if (cell->m_fixed && !cell->HasSixNeighbours())
            return "The rotation centre at " + Where(cell->m_vertical, cell->m_vertPos) +
                   " does not have six neighbours.";
    if (m_scramble.empty())
        return "The level has no cell to scramble (no code with F).";
    for (const CHexCell *cell : m_scramble)
        if (!cell->HasSixNeighbours())
            return "The scrambled cell at " + Where(cell->m_vertical, cell->m_vertPos) +
                   " does not have six neighbours.";
    if (std::none_of(cells.begin(), cells.end(), [](const CHexCell *c) { return !c->m_fixed; }))
        return "The level has only rotation centres, so nothing can be scored.";
    return {};
}

// ---- Moves -----------------------------------------------------------------------------

bool CHexGrid::Rotate(CHexCell &hex, bool clockwise)
{
    // The ring, clockwise on the screen in the upright layout.
    const std::array<CHexCell *, 6> ring = {hex.Touches(1, 1), hex.Touches(2, 2), hex.Touches(3, 2),
                                            hex.Touches(1, 2), hex.Touches(2, 1), hex.Touches(3, 1)};
    if (std::find(ring.begin(), ring.end(), nullptr) != ring.end())
        return false;
    // The transposed layout is a mirror image, so the same ring runs the other way there.
    if (clockwise != m_rotated) {
        CHexContent *last = ring[5]->m_content;
        for (std::size_t i = 5; i > 0; --i)
            ring[i]->m_content = ring[i - 1]->m_content;
        ring[0]->m_content = last;
    } else {
        CHexContent *first = ring[0]->m_content;
        for (std::size_t i = 0; i < 5; ++i)
            ring[i]->m_content = ring[i + 1]->m_content;
        ring[5]->m_content = first;
    }
    return true;
}

void CHexGrid::SwapContent(CHexCell &hex1, CHexCell &hex2)
{
    std::swap(hex1.m_content, hex2.m_content);
}

void CHexGrid::SwapAll()
{
    for (CHexCell *cell : Cells())
        if (cell->m_transferCell)
            SwapContent(*cell, *cell->m_transferCell);
}

void CHexGrid::RandomSpin(int numSwaps, kgame::RandomSource &random)
{
    for (int i = 0; i < numSwaps; ++i) {
        SwapAll();
        for (CHexCell *cell : m_scramble) {
            const int turns = std::clamp(int(std::floor(random.Uniform() * 5)) + 1, 1, 5);
            for (int t = 0; t < turns; ++t)
                Rotate(*cell, true);
        }
    }
}

int CHexGrid::Score() const
{
    int scored = 0;
    int home = 0;
    for (const CHexCell *cell : Cells()) {
        if (cell->m_fixed)
            continue;
        ++scored;
        if (cell->m_content->colour == cell->m_originalContent->colour)
            ++home;
    }
    if (scored == 0)
        return 0;
    // The default rounding mode takes halves to the even neighbour.
    return int(std::nearbyint(double(home) / scored * 100));
}

} // namespace karnow
