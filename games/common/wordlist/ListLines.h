#pragma once
// The lines of a list or book file as the games' rule code takes them: bytes, undecoded.
#include <string>
#include <vector>

namespace kgame {

// A UTF-8 byte-order mark is dropped and each line comes back without its LF or CRLF; a
// final line end closes the last line rather than opening an empty one.
std::vector<std::string> SplitListLines(const std::string &bytes);

// Lines read one at a time from the top, so the rule code never needs a whole file.
class LineSource {
public:
    virtual ~LineSource() = default;
    // Back to the first line; false when the lines cannot be read again.
    virtual bool Rewind() = 0;
    // The next line; false at the end.
    virtual bool Next(std::string &line) = 0;
};

// Lines already in memory (tests, small fixed lists).
class VectorLines : public LineSource {
public:
    explicit VectorLines(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    bool Rewind() override
    {
        m_next = 0;
        return true;
    }
    bool Next(std::string &line) override
    {
        if (m_next >= m_lines.size())
            return false;
        line = m_lines[m_next++];
        return true;
    }

private:
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};

} // namespace kgame
