// Feeds arbitrary bytes to the word games' list readers as a list file: the line splitter
// and text decoder, the spelling list, the word-search file and puzzle, and the anagram
// deal. No crash, no hang; refusals come as the readers' own errors.
#include "Anagram.h"
#include "ListLines.h"
#include "SpellingList.h"
#include "WordGrid.h"
#include "WordList.h"

#include <QString>
#include <cstdint>
#include <string>

namespace {
class CycleRandom final : public kgame::RandomSource {
public:
    double Uniform() override { return double(m_n++ % 89) / 89.0; }
    void Seed(std::uint32_t seed) override { m_n = seed; }

private:
    std::uint32_t m_n = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> lines = kgame::SplitListLines(bytes);
    const QString text = kgame::DecodeText(bytes);
    CycleRandom random;

    try {
        caddon::SpellingList list(lines);
        list.Open(int(size % 7));
        for (int i = 0; i < 5; ++i)
            list.Next();
    } catch (const caddon::ListError &) {
    }

    try {
        const feltrip::WordFile file = feltrip::ParseWordFile(bytes);
        feltrip::WordGrid grid;
        grid.Build(file, {12, 10, 8, 8}, random);
    } catch (const feltrip::PuzzleError &) {
    }

    // The anagram game takes the first line of a few as its phrase, upper-cased.
    if (lines.size() > 1) {
        mirrox::Phrase phrase;
        phrase.text = kgame::DecodeText(lines[1]).toUpper().toStdU32String();
        if (phrase.text.size() <= 200) {
            mirrox::Anagram anagram;
            anagram.Deal(random, phrase, 505);
            (void)anagram.CheckAnswer();
        }
    }
    (void)text.size();
    return 0;
}
