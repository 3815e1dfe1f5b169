// Feeds arbitrary bytes as the GameSettings.ini of one of the eleven games the settings
// target leaves out (the first byte picks the game, the second the level), beside that
// game's own data files: the game is started, scored, timed out and unloaded as the host
// does it. No crash or hang; settings that cannot make a game are an error of "start".
#include "games/caddon/GameArea.h"
#include "games/feltrip/GameArea.h"
#include "games/gandry/GameArea.h"
#include "games/hoskel/GameArea.h"
#include "games/karnow/GameArea.h"
#include "games/lurren/GameArea.h"
#include "games/mirrox/GameArea.h"
#include "games/ompher/GameArea.h"
#include "games/reading/GameArea.h"
#include "games/vostic/GameArea.h"
#include "games/yarrik/GameArea.h"
#include "FuzzGames.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzgames::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray settings(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    const int level = 1 + data[1] % 12;
    const auto play = [&](auto *area, const char *folder) {
        kgame::testing::FakeFramework framework;
        framework.UseGameFolder(fuzzgames::DataFolder(folder));
        framework.SetSettingsText(settings);
        fuzzgames::Play(area, framework, level);
    };
    switch (data[0] % 11) {
    case 0: play(new vostic::GameArea, "vostic"); break;
    case 1: play(new lurren::GameArea, "lurren"); break;
    case 2: play(new gandry::GameArea, "gandry"); break;
    case 3: play(new mirrox::GameArea, "mirrox"); break;
    case 4: play(new feltrip::GameArea, "feltrip"); break;
    case 5: play(new caddon::GameArea, "caddon"); break;
    case 6: play(new reading::GameArea, "reading"); break;
    case 7: play(new karnow::GameArea, "karnow"); break;
    case 8: play(new hoskel::GameArea, "hoskel"); break;
    case 9: play(new yarrik::GameArea, "yarrik"); break;
    default: play(new ompher::GameArea, "ompher"); break;
    }
    return 0;
}
