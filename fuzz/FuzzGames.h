#pragma once
// What the game targets share: the application, a game's data folder in the source tree,
// a fixed random source, and one game played through as the host plays it.
#include "Random.h"
#include "core/Error.h"
#include "testing/FakeFramework.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>

namespace fuzzgames {

class CycleRandom final : public kgame::RandomSource {
public:
    double Uniform() override { return double(m_n++ % 89) / 89.0; }
    void Seed(std::uint32_t) override {}   // the same draws for the same input

private:
    std::uint32_t m_n = 0;
};

inline void Init(int *argc, char ***argv)
{
    static QApplication app(*argc, *argv);
}

inline QString DataFolder(const char *game)
{
    return QStringLiteral(KELVARA_SOURCE_DIR "/games/") + QLatin1String(game) + QStringLiteral("/data");
}

// One message word; false when the game raised an error, which the host catches.
template <class Area>
bool Send(Area *area, const char *word, int info1 = 0)
{
    try {
        QVariant first(info1), second(0);   // the host's copies, which the game may change
        (void)area->Message(QString::fromLatin1(word), first, second);
        return true;
    } catch (const kel::Error &) {
    } catch (const std::exception &) {
    }
    return false;
}

// Start, score, time-up and score as the host sends them, or only the unload when the
// start fails; then the area is deleted with its framework still alive.
template <class Area>
void Play(Area *area, IQuorraFramework &framework, int level)
{
    area->SetRandomSource(std::make_unique<CycleRandom>());
    area->resize(505, 400);
    area->setQuorraFrameWork(&framework);
    if (Send(area, "start", level)) {
        QCoreApplication::processEvents();
        Send(area, "score");
        Send(area, "timeup");
        Send(area, "score");
    }
    Send(area, "unload");
    delete area;
}

} // namespace fuzzgames
