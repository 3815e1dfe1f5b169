// Feeds arbitrary bytes to the hexagon level reader as a level file: no crash or hang, and a
// board that loads can be laid out, checked, scrambled and scored.
#include "HexGrid.h"
#include "LevelCheck.h"

#include <cstdint>
#include <string>

namespace {
// Draws in a fixed cycle, so a run is repeatable.
class CycleRandom final : public kgame::RandomSource {
public:
    double Uniform() override { return double(m_n++ % 97) / 97.0; }
    void Seed(std::uint32_t seed) override { m_n = seed; }

private:
    std::uint32_t m_n = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    (void)karnow::CheckLevelText(text);
    karnow::CHexGrid grid;
    if (!grid.LoadText(text).empty())
        return 0;
    if (grid.DefineDraw(640, 480)) {
        for (karnow::CHexCell *cell : grid.Cells())
            (void)grid.HitTest(cell->OuterBox().left + 1, cell->OuterBox().top + 1);
    }
    CycleRandom random;
    grid.RandomSpin(20, random);
    grid.SwapAll();
    (void)grid.Score();
    return 0;
}
