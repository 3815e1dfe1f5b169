// A long level file, read in the game's own start: 64 KB of column lines as an
// editor saves them (CRLF, a final line break), each line naming a whole column again so
// the last ones read make the board; with spinners in the lines read over, the level is
// refused (those cells are on no board); and 16 MB that is one line, refused at the line
// bound. The anchor starts the shipped level 1.
#include "GameArea.h"
#include "HexGrid.h"
#include "bench/ReadCost.h"
#include "testing/HostedGame.h"

#include <ini/IniFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace {

using Hosted = kgame::testing::HostedGame<karnow::GameArea>;
constexpr qint64 LongBytes = 64 * 1024;

// Column lines up to LongBytes, then the three columns of a playable board. Column 3 is
// named over and over (40 rows each), so the board is what the file's last lines say.
QByteArray LongLevel(bool spinners)
{
    const QByteArray board = "1,BT21,B,B\r\n2,R,KF,R\r\n3,Y,Y,Y\r\n";
    QByteArray line = "3";
    for (int row = 0; row < 40; ++row)
        line += spinners ? ",KF" : ",G";
    line += "\r\n";
    QByteArray bytes = "0\r\n";
    while (bytes.size() + line.size() + board.size() <= LongBytes)
        bytes += line;
    // The rest made up by one shorter line, so the file is exactly LongBytes long.
    const qint64 room = LongBytes - bytes.size() - board.size();
    if (room >= 5) {
        QByteArray pad = "3";
        while (pad.size() + 2 + 2 <= room)
            pad += ",G";
        pad += QByteArray(room - pad.size() - 2, ' ');
        bytes += pad + "\r\n";
    }
    bytes += board;
    return bytes;
}

struct LevelFolder {
    QTemporaryDir dir;
    explicit LevelFolder(int kind)
    {
        const QDir data(KELVARA_GAME_DATA_DIR);
        for (const QString &name : data.entryList({"arrow*.gif", "GameSettings.ini"}, QDir::Files))
            QFile::copy(data.filePath(name), dir.filePath(name));
        QByteArray level;
        if (kind == 2) {
            QFile f(data.filePath("Level1.txt"));
            f.open(QIODevice::ReadOnly);
            level = f.readAll();
        } else {
            level = kind == 3 ? QByteArray(16 << 20, '0') : LongLevel(kind == 1);
        }
        kgame::bench::WriteFile(dir.filePath("Level1.txt"), level);
    }
    qint64 Size() const { return QFileInfo(dir.filePath("Level1.txt")).size(); }
};

// 0: the long level, 1: the same with spinners in every line read over, 2: the
// shipped level 1 (the anchor), 3: one line of 16 MB.
void StartOnLevel(benchmark::State &state)
{
    LevelFolder folder(int(state.range(0)));
    kgame::bench::ReadCost cost{double(folder.Size())};
    for (auto _ : state) {
        std::optional<Hosted> hosted;
        cost.Measure(
            state,
            [&] {
                hosted.emplace(folder.dir.path(), QSize(552, 422));
                try {
                    hosted->Start(1);
                } catch (const karnow::StartError &) {
                    // spinners in the columns read over, or a line too long: the level is
                    // refused, saying where
                }
            },
            [&] { hosted.reset(); });
    }
    cost.Report(state);
}
BENCHMARK(StartOnLevel)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game's settings file read as the host's GetSetting reads it (the whole file for each
// key): the shipped GameSettings.ini with, after it, comment lines an editor wrote (CRLF)
// up to the size given in KB: 1 MB is the cap, 16 MB is refused. The keys are those the
// host and the game read at a start.
void SettingsFileOfSize(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("GameSettings.ini");
    QFile shipped(QStringLiteral(KELVARA_GAME_DATA_DIR "/GameSettings.ini"));
    shipped.open(QIODevice::ReadOnly);
    const qint64 size = state.range(0) * 1024;
    kgame::bench::WriteFile(path, kgame::bench::Repeated(shipped.readAll(), "; a note on the levels\r\n", size - 2, ' ') + "\r\n");
    kgame::bench::ReadCost cost{double(size)};
    const std::pair<const char *, const char *> keys[] = {
        {"config", "name"}, {"config", "component"}, {"config", "timelimit"}, {"config", "levels"}, {"0", "swap"}};
    for (auto _ : state) {
        QStringList values;
        bool read = false;
        cost.Measure(
            state,
            [&] {
                for (const auto &[section, key] : keys)
                    values << ini::ReadString(path, section, key, ini::DefaultBufferSize);
                // over the cap the file is refused as unreadable: every value empty
                read = values.value(4) == (size <= ini::MaxFileBytes ? QLatin1String("Swap pairs") : QLatin1String(""));
            },
            [&] { values.clear(); });
        if (!read) {
            state.SkipWithError("the settings were not read");
            break;
        }
    }
    cost.Report(state);
}
BENCHMARK(SettingsFileOfSize)->ArgName("KB")->Arg(1)->Arg(1024)->Arg(16 * 1024)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
