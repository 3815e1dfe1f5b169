/*
 * Tests FindInFolder, which looks up a game's file name in a game folder: each path part is
 * matched without regard to case, backslashes and doubled separators are accepted, and names
 * leaving the folder through "..", ".", absolute paths, drive letters or outward links find
 * nothing. GameFolder builds such a tree in a temporary folder, and the second test checks that
 * GameAreaBase's GamePath and FindGameFile use the folder the framework names.
 */
#include "GameAreaBase.h"
#include "GameFiles.h"
#include "testing/FakeFramework.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kgame::EntryKind;
using kgame::FindInFolder;

namespace {

// A game folder as players' copies have it: names in odd case, a sub-folder, a file beside
// the folder that must stay out of reach, links that lead out of it and one that stays in.
struct GameFolder {
    QTemporaryDir dir;
    QString game;

    GameFolder()
    {
        game = dir.filePath("Game");
        QDir(dir.path()).mkpath("Game/Books");
        // A folder named like a picture, so a File search for "shape1.gif" must find nothing.
        QDir(dir.path()).mkpath("Game/Shape1.gif");
        // "Same.txt" and "same.txt" both exist, and the cases show the exact-case name is the one
        // returned.
        for (const char *name : {"Game/Words1.TXT", "Game/Books/Tale.txt", "Game/Same.txt", "Game/same.txt",
                                 "secret.txt"}) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Link.txt and Out lead outside the game folder; Inner.txt points at a file inside it and
        // is found.
        QFile::link(dir.filePath("secret.txt"), dir.filePath("Game/Link.txt"));
        QFile::link(dir.path(), dir.filePath("Game/Out"));
        QFile::link(dir.filePath("Game/Books/Tale.txt"), dir.filePath("Game/Inner.txt"));
    }
    // An empty name maps to a null QString, which is what FindInFolder returns when nothing is
    // found.
    QString In(const QString &relative) const { return relative.isEmpty() ? QString() : game + "/" + relative; }
};

} // namespace

TEST(FindInFolder, MatchesEachPartWithoutCaseAndNeverLeavesTheFolder)
{
    const GameFolder f;
    ASSERT_TRUE(f.dir.isValid());
    const struct {
        const char *name;
        EntryKind kind;
        const char *found; // relative to the game folder; empty: nothing
    } cases[] = {
        {"words1.txt", EntryKind::File, "Words1.TXT"},
        {"BOOKS\\tale.TXT", EntryKind::File, "Books/Tale.txt"},
        {"books//Tale.txt", EntryKind::File, "Books/Tale.txt"},
        {"same.txt", EntryKind::File, "same.txt"},
        {"Same.txt", EntryKind::File, "Same.txt"},
        {"books", EntryKind::Folder, "Books"},
        {"books", EntryKind::File, ""},
        {"shape1.gif", EntryKind::File, ""},
        {"missing.txt", EntryKind::File, ""},
        {"", EntryKind::File, ""},
        {"../secret.txt", EntryKind::File, ""},
        {"..\\secret.txt", EntryKind::File, ""},
        {"Books/../../secret.txt", EntryKind::File, ""},
        {"./Words1.TXT", EntryKind::File, ""},
        {"/etc/passwd", EntryKind::File, ""},
        {"\\Words1.TXT", EntryKind::File, ""},
        {"C:\\Words1.TXT", EntryKind::File, ""},
        {"link.txt", EntryKind::File, ""},
        {"out/secret.txt", EntryKind::File, ""},
        {"inner.txt", EntryKind::File, "Inner.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindInFolder(f.game, c.name, c.kind), f.In(c.found)) << c.name;
    // A game folder that does not exist gives a null result.
    EXPECT_EQ(FindInFolder(f.dir.filePath("NoSuchGame"), "words1.txt"), QString());
}

TEST(FindInFolder, TheGameLooksInTheFolderTheHostNames)
{
    struct Game : kgame::GameAreaBase {
        using GameAreaBase::FindGameFile;
        using GameAreaBase::GamePath;
        void StartGame(int) override {}
        QVariant Score() override { return 0.0; }
    } game;
    const GameFolder f;
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(f.game);
    game.setQuorraFrameWork(&framework);
    // GamePath ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(game.GamePath(), f.game + "/");
    EXPECT_EQ(game.FindGameFile("books/TALE.txt"), f.game + "/Books/Tale.txt");
}
