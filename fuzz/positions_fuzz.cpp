// Feeds arbitrary bytes as a player's saved place in a game's list: the anagram and
// spelling games' saved positions (the first byte picks the game and the level) and the
// reading game's book and bookmark (book name, a line break, then the bookmark). Each game
// is started from it beside its own data files and played through as the host does. No
// crash or hang; whatever is stored back is a place the game reads again.
#include "games/caddon/GameArea.h"
#include "games/mirrox/GameArea.h"
#include "games/reading/GameArea.h"
#include "FuzzGames.h"
#include "core/Numbers.h"

#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzgames::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray saved(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString text = QString::fromUtf8(saved);
    const int level = 1 + (data[0] / 3) % 4;
    kgame::testing::FakeFramework framework;
    // A place stored back is a whole number from `least`, which the next game reads as it is
    // (the anagram game counts on from a negative position as it was given).
    const auto storedBack = [&](int least) {
        const QString now = framework.PlayerGameInfo(level);
        if (now != text && (kel::LeadingIntClamped(now) < least || now != QString::number(kel::LeadingIntClamped(now))))
            std::abort();
    };
    switch (data[0] % 3) {
    case 0:
        framework.UseGameFolder(fuzzgames::DataFolder("mirrox"));
        framework.SetPlayerGameInfo(level, text);
        fuzzgames::Play(new mirrox::GameArea, framework, level);
        storedBack(kel::LeadingIntClamped(text) < 1 ? std::numeric_limits<int>::min() : 1);
        break;
    case 1:
        framework.UseGameFolder(fuzzgames::DataFolder("caddon"));
        framework.SetPlayerGameInfo(level, text);
        fuzzgames::Play(new caddon::GameArea, framework, level);
        storedBack(1);
        break;
    default: {
        framework.UseGameFolder(fuzzgames::DataFolder("reading"));
        const qsizetype eol = text.indexOf(QLatin1Char('\n'));
        const QString book = eol < 0 ? text : text.left(eol);
        const QString bookmark = eol < 0 ? QString() : text.mid(eol + 1);
        framework.SaveSetting(QStringLiteral("1"), QStringLiteral("book"), book);
        framework.SaveSetting(QStringLiteral("1"), book, bookmark);
        fuzzgames::Play(new reading::GameArea, framework, level);
        break;
    }
    }
    return 0;
}
