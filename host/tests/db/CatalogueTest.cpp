// The game catalogue: the folder scan, settings, levels, names and categories.
#include "DbFixture.h"

#include <QSaveFile>

#include <functional>

class CatalogueTest : public DbTest {
protected:
    // A game folder in the program folder with a settings file of these lines.
    void WriteGame(const QString &entry, const QString &lines)
    {
        QDir(Folder()).mkpath(entry);
        QFile f(Folder() + QLatin1Char('/') + entry + QStringLiteral("/GameSettings.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.toUtf8());
    }
    QStringList Rows()
    {
        QStringList rows;
        auto rs = OpenRecordset(QStringLiteral("select * from Game join Category on GameCategory=CategoryKey "
                                               "order by GameKey"));
        for (; !rs->AtEnd(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(rs->Text("GameName"), rs->Text("GameComponent"))
                        .arg(rs->Long("GameTimeLimit"))
                        .arg(rs->Text("CategoryName"));
        return rows;
    }
};

TEST_F(CatalogueTest, ScanAddsNewGamesAndUpdatesKnownOnes)
{
    WriteGame("Alpha", "[config]\nname=Alpha\ncomponent=Vostic\ntimelimit=60\ncategory=numbers\n");
    WriteGame("Beta", "[config]\nname=Beta\ncomponent=Mirrox\ntimelimit=90\n");
    QDir(Folder()).mkpath("NotAGame");
    LoadData();
    EXPECT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
    EXPECT_EQ(Rows(), (QStringList{"Alpha Vostic 60 numbers", "Beta Mirrox 90 zzz"}));
    ASSERT_EQ(gGames->Count(), 2);
    EXPECT_EQ(gGames->ByPosition(1)->Path(), Folder() + "/Alpha/");
    EXPECT_EQ(gGames->ByPosition(1)->IniFile(), Folder() + "/Alpha/GameSettings.ini");
    EXPECT_EQ(gGames->ByPosition(1)->Sounds().Path(), Folder() + "/Alpha/");
    EXPECT_EQ(gCategories->Count(), 2) << "the categories are reloaded after the scan";

    // Known games are matched by name and only updated.
    WriteGame("Alpha", "[config]\nname=Alpha\ncomponent=Vostic\ntimelimit=75.5\ncategory=words\n");
    LoadData();
    EXPECT_EQ(Rows(), (QStringList{"Alpha Vostic 76 words", "Beta Mirrox 90 zzz"}));

    // A new name is a new game; the old row stays, without a folder.
    WriteGame("Beta", "[config]\nname=Gamma\ncomponent=Mirrox\ntimelimit=90\n");
    LoadData();
    EXPECT_EQ(Rows(), (QStringList{"Alpha Vostic 76 words", "Beta Mirrox 90 zzz", "Gamma Mirrox 90 zzz"}));
    ASSERT_EQ(gGames->Count(), 3);
    EXPECT_EQ(gGames->ByPosition(2)->Name(), "Beta");
    EXPECT_EQ(gGames->ByPosition(2)->Path(), QString());
    EXPECT_EQ(gGames->ByPosition(2)->GetSetting("config", "component"), QString());
    EXPECT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
}

TEST_F(CatalogueTest, FoldersAreMatchedByStoredNameNotTranslatedName)
{
    // Alpha's English name is the stored name of another game: Beta keeps its own row.
    WriteGame("A", "[config]\nname=Alpha\ncomponent=Vostic\ntimelimit=60\n[0]\nName=Beta\n");
    WriteGame("B", "[config]\nname=Beta\ncomponent=Mirrox\ntimelimit=90\n");
    for (int start = 0; start < 2; ++start) {
        LoadData();
        EXPECT_EQ(Rows(), (QStringList{"Alpha Vostic 60 zzz", "Beta Mirrox 90 zzz"})) << "start " << start;
        ASSERT_EQ(gGames->Count(), 2);
        EXPECT_EQ(gGames->ByPosition(1)->Path(), Folder() + "/A/");
        EXPECT_EQ(gGames->ByPosition(2)->Path(), Folder() + "/B/");
    }
    EXPECT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
}

TEST_F(CatalogueTest, BadFolderIsReportedAndTheScanGoesOn)
{
    struct Case {
        const char *bad;
        const char *mentioned;
    };
    const Case cases[] = {
        {"timelimit=soon\n", "timelimit"},
        {"timelimit=\n", "timelimit"},
        {"timelimit=30\ncomponent=../../tmp/evil\n", "component"},
        {"timelimit=30\ncategory=../secrets\n", "category"},
        {"timelimit=30\ncategory=a\\b\n", "category"},
        {"timelimit=30\ncategory=..\n", "category"},
        {"timelimit=30\ncomponent=.\n", "component"},
        {"timelimit=30\nlevels=1000000\n", "levels"},
        {"timelimit=30\nlevels=99999999999\n", "levels"},
        {"timelimit=30\nlevels=51\n", "levels"},
        {"timelimit=30\nlevels=1e400\n", "levels"},
    };
    for (const Case &c : cases) {
        Reset();
        WriteGame("a_first", "[config]\nname=First\ntimelimit=30\n");
        WriteGame("b_bad", QStringLiteral("[config]\nname=Bad\n") + c.bad);
        WriteGame("c_later", "[config]\nname=Later\ntimelimit=30\n");
        LoadData();
        ASSERT_EQ(m_errors, QStringList{"Error loading Games."}) << c.bad;
        EXPECT_TRUE(m_details[0].contains("b_bad")) << m_details[0].toStdString();
        EXPECT_TRUE(m_details[0].contains(c.mentioned)) << m_details[0].toStdString();
        // Only the bad folder is left out.
        EXPECT_EQ(Rows(), (QStringList{"First  30 zzz", "Later  30 zzz"})) << c.bad;
        EXPECT_EQ(gGames->Count(), 2) << c.bad;
    }
}

// Dots inside a category or component name are ordinary characters: only a name that leads
// out of its folder is refused (above).
TEST_F(CatalogueTest, DotsInsideANameAreOrdinaryCharacters)
{
    WriteGame("Recall", "[config]\r\nname=Recall\r\ncomponent=Mirrox\r\ntimelimit=60\r\ncategory=memory...\r\n");
    WriteGame("Sums", "[config]\nname=Sums\ncomponent=Vos..tic\ntimelimit=30\ncategory=..numbers\n");
    QDir(Folder()).mkpath("Categories");
    WriteIni("0", "Name", Folder() + "/Categories/memory....ini", "Memory games");
    LoadData();
    EXPECT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
    EXPECT_EQ(Rows(), (QStringList{"Recall Mirrox 60 memory...", "Sums Vos..tic 30 ..numbers"}));
    ASSERT_EQ(gGames->Count(), 2);
    EXPECT_EQ(gCategories->CategoryByName("memory...")->LocalName(), "Memory games");
    EXPECT_EQ(gCategories->CategoryByName("..numbers")->LocalName(), "..numbers");
    EXPECT_TRUE(QFile::exists(Folder() + "/Categories/..numbers.ini"));
}

// A level count below one (0, a word, a negative count, a fraction that rounds to 0) is one
// level: the game is listed without a word. Only more than the cap is refused (above).
TEST_F(CatalogueTest, LevelsBelowOneAreOneLevelSilently)
{
    const char *const values[] = {"0", "abc", "-3", "0.4", "-99999999999", " 0.5", "", "50"};
    for (const char *value : values) {
        SCOPED_TRACE(value);
        Reset();
        // As another editor writes it: CRLF line ends and the key in capitals.
        WriteGame("Odd", QStringLiteral("[Config]\r\nName=Odd\r\nTimeLimit=30\r\nLEVELS=%1\r\n").arg(value));
        LoadData();
        EXPECT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
        EXPECT_EQ(Rows(), QStringList{"Odd  30 zzz"});
        ASSERT_EQ(gGames->Count(), 1);
        EXPECT_EQ(gGames->ByPosition(1)->Levels(), QString(value) == "50" ? 50 : 1);
    }
}

TEST_F(CatalogueTest, SettingsNamesAndLevels)
{
    WriteGame("G", "[config]\nname=Stored\ntimelimit=30\nlevels=2.5\n[0]\nName=Local\nHello=Hi\n"
                   "[default]\nHello=Hello\nBye=Bye\n");
    LoadData();
    auto game = gGames->ByPosition(1);
    EXPECT_EQ(game->Name(), "Local");
    EXPECT_EQ(game->LangString("Hello"), "Hi");
    EXPECT_EQ(game->LangString("Bye"), "Bye");
    EXPECT_EQ(game->LangString("Missing"), QString());
    gLanguage = "7";
    EXPECT_EQ(game->Name(), "Stored");
    game->SaveSetting("scores", "top", "12");
    EXPECT_EQ(game->GetSetting("scores", "top"), "12");

    struct Levels {
        const char *value;
        int levels;
    };
    for (const Levels &l : {Levels{"2.5", 2}, {"3.5", 4}, {"word", 1}, {"", 1}, {"0", 1}, {"6 levels", 6},
                             {"1000000", CGame::MaxLevels}, {"99999999999", CGame::MaxLevels}, {"-2", 1},
                             {"-99999999999", 1}, {"1e400", CGame::MaxLevels}}) {
        CGame g;
        const QString ini = Folder() + "/levels.ini";
        QFile::remove(ini);
        WriteIni("config", "levels", ini, QString::fromLatin1(l.value));
        g.SetIniFile(ini);
        EXPECT_EQ(g.Levels(), l.levels) << l.value;
        WriteIni("config", "levels", ini, "9");
        EXPECT_EQ(g.Levels(), l.levels) << "read once";
    }
}

TEST_F(CatalogueTest, LookupsByNameAreCaseSensitive)
{
    WriteGame("G", "[config]\nname=Alpha\ntimelimit=30\ncategory=numbers\n");
    LoadData();
    EXPECT_NE(gGames->GameByName("Alpha"), nullptr);
    EXPECT_EQ(gGames->GameByName("alpha"), nullptr);
    EXPECT_NE(gCategories->CategoryByName("numbers"), nullptr);
    EXPECT_EQ(gCategories->CategoryByName("NUMBERS"), nullptr);
}

TEST_F(CatalogueTest, CategoriesByPositionKeyAndLocalName)
{
    Sql("insert into Category (CategoryKey, CategoryName) values (7, 'words'), (3, 'memory'), (9, '../x')");
    QDir(Folder()).mkpath("Categories");
    WriteIni("0", "Name", Folder() + "/Categories/memory.ini", "Memory games");
    gCategories->Load();
    EXPECT_EQ(gCategories->Item("K7")->Name(), "words");
    EXPECT_EQ(gCategories->Item(1)->Name(), "../x");
    EXPECT_EQ(gCategories->Item(2)->Key(), 3);
    EXPECT_EQ(gCategories->Item("K3")->LocalName(), "Memory games");
    // A missing name is written into the file with the category's own name.
    EXPECT_EQ(gCategories->Item("K7")->LocalName(), "words");
    EXPECT_EQ(ReadIni("0", "Name", QString(), Folder() + "/Categories/words.ini"), "words");
    // A name that would lead outside the folder touches no file.
    EXPECT_EQ(gCategories->Item("K9")->LocalName(), "../x");
    EXPECT_FALSE(QFile::exists(Folder() + "/x.ini"));

    // A reload that cannot read the table keeps the categories it had.
    Sql("drop table Category");
    gCategories->Load();
    EXPECT_EQ(m_errors, QStringList{"Error loading categories."});
    EXPECT_EQ(gCategories->Count(), 3);
}

TEST_F(CatalogueTest, LoadDataLoadsEachCollectionOnItsOwn)
{
    WriteGame("G", "[config]\nname=Alpha\ntimelimit=30\ncategory=numbers\n");
    Sql("drop table Player");
    LoadData();
    // In the system's own box with an exclamation icon, the step and the reason on their lines.
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
    ASSERT_EQ(m_plainBoxes.size(), 1);
    EXPECT_TRUE(m_plainBoxes[0].text.startsWith("Error loading data @1\n")) << m_plainBoxes[0].text.toStdString();
    EXPECT_TRUE(m_plainBoxes[0].text.contains("Player")) << m_plainBoxes[0].text.toStdString();
    EXPECT_EQ(m_plainBoxes[0].icon, QMessageBox::Warning);
    ASSERT_NE(gPlayers, nullptr);
    EXPECT_EQ(gPlayers->Count(), 0);
    EXPECT_EQ(gCategories->Count(), 1);
    EXPECT_EQ(gGames->Count(), 1);
}

// A load scans the program folder twice, around a reload of the categories: the second
// scan takes the entries and the settings the first one read, so a folder or a setting
// written in between waits for the next load.
TEST_F(CatalogueTest, TheSecondScanOfALoadTakesWhatTheFirstRead)
{
    // The categories as the catalogue reaches them, with a write to the folder as they reload.
    class WritingCategories : public CategoryIndex {
    public:
        explicit WritingCategories(std::function<void()> write) : m_write(std::move(write)) {}
        qint32 CategoryKeyOf(const QString &name) override
        {
            auto category = gCategories->CategoryByName(name);
            if (!category)
                category = gCategories->Add(name);
            return category->Key();
        }
        void ReloadCategories() override
        {
            m_write();
            gCategories->Load();
        }

    private:
        std::function<void()> m_write;
    };
    WriteGame("Alpha", "[config]\nname=Alpha\ncomponent=Vostic\ntimelimit=60\ncategory=numbers\n");
    LoadData();
    ASSERT_EQ(Rows(), QStringList{"Alpha Vostic 60 numbers"});

    auto games = std::make_shared<colGame>();
    games->SetCategories(std::make_shared<WritingCategories>([this] {
        WriteGame("Alpha", "[config]\nname=Alpha\ncomponent=Vostic\ntimelimit=45\ncategory=numbers\n");
        WriteGame("Beta", "[config]\nname=Beta\ncomponent=Mirrox\ntimelimit=90\ncategory=numbers\n");
    }));
    games->Load();
    EXPECT_TRUE(m_errors.isEmpty()) << m_details.join('\n').toStdString();
    EXPECT_EQ(Rows(), QStringList{"Alpha Vostic 60 numbers"});
    ASSERT_EQ(games->Count(), 1);
    EXPECT_EQ(games->ByPosition(1)->TimeLimit(), 60);

    // The next load reads the folder as it is now.
    LoadData();
    EXPECT_EQ(Rows(), (QStringList{"Alpha Vostic 45 numbers", "Beta Mirrox 90 numbers"}));
}

// Held, the settings file is read once for every read of the game's settings; a write of
// the game's own is read back, and released, the file is read as it is.
TEST_F(CatalogueTest, HeldSettingsAreReadOnce)
{
    WriteGame("G", "[config]\nname=Stored\ntimelimit=30\n[0]\nName=Local\n[default]\ntitle=Sums\n");
    LoadData();
    const auto game = gGames->ByPosition(1);
    {
        const CGame::HeldSettings held(*game);
        EXPECT_EQ(game->LangString("title"), "Sums");
        WriteGame("G", "[config]\nname=Stored\ntimelimit=30\n[0]\nName=Other\n[default]\ntitle=Adding\n");
        EXPECT_EQ(game->LangString("title"), "Sums");
        EXPECT_EQ(game->Name(), "Local");
        {
            const CGame::HeldSettings inner(*game);
            EXPECT_EQ(game->GetSetting("config", "timelimit"), "30");
        }
        EXPECT_EQ(game->Name(), "Local") << "held until the outer hold ends";
        game->SaveSetting("scores", "top", "12");
        EXPECT_EQ(game->GetSetting("scores", "top"), "12");
        EXPECT_EQ(game->LangString("title"), "Adding");
    }
    WriteGame("G", "[config]\nname=Stored\ntimelimit=30\n[default]\ntitle=Taking away\n");
    EXPECT_EQ(game->LangString("title"), "Taking away");
    EXPECT_EQ(game->Name(), "Stored");
}
