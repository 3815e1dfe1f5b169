// Feeds arbitrary bytes as a game's GameSettings.ini to the tile and card games' settings:
// each key read as the games read it (the leading number, rounded into 32 bits), then the
// games' own checks of grid sizes, colours and times. No crash, no hang, and the checks
// refuse what they cannot play rather than letting it through to a deal.
#include "EdgeTiles.h"
#include "Lights.h"
#include "MemoryGrid.h"
#include "Pairs.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "ini/IniFile.h"

#include <cstdint>
#include <cstdlib>

namespace {
class CycleRandom final : public kgame::RandomSource {
public:
    double Uniform() override { return double(m_n++ % 89) / 89.0; }
    void Seed(std::uint32_t seed) override { m_n = seed; }

private:
    std::uint32_t m_n = 0;
};

int Setting(const QByteArray &file, const char *key)
{
    const QString text = ini::ReadStringFromData(file, QStringLiteral("config"), QString::fromLatin1(key));
    (void)kel::LeadingIntClamped(text);
    try {
        (void)kel::StrictInt(text);
    } catch (const kel::Error &) {
    }
    try {
        return kel::LeadingInt(text);
    } catch (const kel::Error &) {
        return 0;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const int rows = Setting(file, "Rows1"), cols = Setting(file, "Cols1");
    CycleRandom random;
    if (dabrix::CheckGrid(rows, cols).empty())
        (void)dabrix::DealCards(random, rows * cols);
    (void)brenwy::CheckSettings({Setting(file, "GridSizeX1"), Setting(file, "GridSizeY1"),
                                 Setting(file, "NumColours1"), Setting(file, "Clues1")},
                                505, 400, 6);
    const zindel::Settings memory{Setting(file, "GridSizeX1"), Setting(file, "GridSizeY1"),
                                  zindel::ClampShowFor(Setting(file, "ShowFor"))};
    if (memory.showFor < zindel::MinShowFor || memory.showFor > zindel::MaxShowFor)
        std::abort();
    (void)zindel::CheckSettings(memory, 505, 400);
    sorvel::Settings lights;
    lights.minLength = Setting(file, "MinLength1");
    lights.minTime = Setting(file, "MinTime1");
    lights.onTime = Setting(file, "OnTime1");
    lights.targetLength = Setting(file, "TargetLength1");
    lights.rows = Setting(file, "Rows1");
    lights.cols = Setting(file, "Cols1");
    lights = sorvel::Clamped(lights);
    if (sorvel::Check(lights).empty())
        (void)sorvel::ShuffleColours(random, lights.rows * lights.cols);
    return 0;
}
