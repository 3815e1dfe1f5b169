// The player chooser over a roster of 5,000 players, against one of 8 (the anchor), run in
// turn: the time to show the chooser (made, listed and painted) and the memory it keeps,
// per player. The buttons wear a skin picture of the size the skins' "Button300" has.
#include "../road/FakeFrameworkHost.h"
#include "core/EventGuard.h"
#include "core/db/Database.h"
#include "core/model/DataGlobals.h"
#include "core/model/Player.h"
#include "pages/ctlPlayerlist.h"
#include "presentation/AppPath.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count: its allocator is not the C library's.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#include <memory>
#include <sqlite3.h>

namespace {

struct SkinnedHost : FakeFrameworkHost {
    QImage SkinPicture(const QString &) override
    {
        QImage image(300, 50, QImage::Format_ARGB32);
        image.fill(QColor(40, 90, 160));
        return image;
    }
};

SkinnedHost gHost;
CQuorraFramework gBenchFramework{&gHost};

// A program folder whose roster holds `players` players.
class Roster {
public:
    explicit Roster(int players)
    {
        SetAppPath(m_dir.path());
        QFile schema(QStringLiteral(KELVARA_SCHEMA));
        schema.open(QIODevice::ReadOnly);
        QByteArray sql = schema.readAll() + "\nBEGIN;\n";
        for (int i = 1; i <= players; ++i)
            sql += "insert into Player (PlayerName) values ('Player " + QByteArray::number(i) + "');\n";
        sql += "COMMIT;\n";
        sqlite3 *db = nullptr;
        sqlite3_open(DatabasePath().toUtf8().constData(), &db);
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        CloseConnection();
        MakeCollections();
        gPlayers->Load();
    }

private:
    QTemporaryDir m_dir;
};

// Bytes the heap holds now.
double HeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return double(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
#endif
}

void ShowChooser(benchmark::State &state)
{
    const int players = int(state.range(0));
    Roster roster(players);
    gFramework = &gBenchFramework;
    double kept = 0;
    for (auto _ : state) {
        const double before = HeapBytes();
        auto list = std::make_unique<ctlPlayerlist>();
        list->resize(376, 271);
        list->show();
        list->grab();   // painted once, as the window shows it
        QCoreApplication::processEvents();
        kept = HeapBytes() - before;
        state.PauseTiming();
        list.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["players"] = players;
    state.counters["chooser_KB"] = kept / 1024;
    state.counters["per_player_B"] = kept / players;
    gFramework = nullptr;
}
// Anchor first, then the large roster, each repeated, so both see the same machine.
BENCHMARK(ShowChooser)->Arg(8)->Arg(5000)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kel::SetErrorBox([](const QString &m, const QString &d) { qFatal("%s %s", qPrintable(m), qPrintable(d)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
