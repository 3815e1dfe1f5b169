#pragma once
// The lines of a list or book file as the games' rule code takes them: bytes, undecoded.
#include <string>
#include <vector>

namespace kgame {

// A UTF-8 byte-order mark is dropped and each line comes back without its LF or CRLF; a
// final line end closes the last line rather than opening an empty one.
std::vector<std::string> SplitListLines(const std::string &bytes);

} // namespace kgame
