// Feeds arbitrary bytes to the reading game as a book: lines, passages of every length from
// several starting lines, the word count and the bookmark. No crash or hang; a book too
// short for a passage is refused with BookError.
#include "Book.h"
#include "ListLines.h"
#include "WordList.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> lines = kgame::SplitListLines(bytes);
    for (int start : {0, 1, 7, int(lines.size()), int(lines.size()) + 3}) {
        for (int words : {1, 50, 300}) {
            try {
                const reading::Passage passage = reading::LoadPassage(lines, start, words);
                (void)reading::NextBookmark(passage);
                (void)kgame::DecodeText(passage.text);
                (void)reading::CollapseBlankPairs(passage.text);
            } catch (const reading::BookError &) {
            }
        }
    }
    return 0;
}
