/*
 * Splits raw bytes at each LF without decoding, after skipping a leading byte-order mark; a CR
 * before the LF is trimmed, and empty input gives no lines.
 */
#include "ListLines.h"

namespace kgame {

std::vector<std::string> SplitListLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t from = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

} // namespace kgame
