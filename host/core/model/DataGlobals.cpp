/*
 * Builds the program-wide player, category and game collections, links the game list and the
 * category list to each other, and loads them. LoadData runs each load as a guarded step, so a
 * failure shows a warning with the step number and the later steps still run.
 */
#include "core/model/DataGlobals.h"

#include "core/EventGuard.h"
#include "core/Globals.h"

#include <QMessageBox>


std::shared_ptr<colPlayer> gPlayers;
std::shared_ptr<colCategory> gCategories;
std::shared_ptr<colGame> gGames;
std::shared_ptr<CPlayer> gPlayer;
std::shared_ptr<CGame> gGame;
std::shared_ptr<CWorkout> gWorkout;
std::shared_ptr<CPlayerGame> gPlayerGame;

namespace {

// The category list as the master game list's scan reaches it.
class CatalogueCategories : public CategoryIndex {
public:
    explicit CatalogueCategories(std::weak_ptr<colCategory> categories) : m_categories(std::move(categories)) {}
    qint32 CategoryKeyOf(const QString &name) override
    {
        colCategory &categories = List();
        auto category = categories.CategoryByName(name);
        // A name not yet listed is added, and its key is returned.
        if (!category)
            category = categories.Add(name);
        return category->Key();
    }
    void ReloadCategories() override { List().Load(); }

private:
    colCategory &List()
    {
        auto categories = m_categories.lock();
        // The list is held weakly; once gCategories is released, any lookup or reload throws a
        // not-set error.
        if (!categories)
            throw kel::Error::NotSet(QStringLiteral("colGame"));
        return *categories;
    }
    std::weak_ptr<colCategory> m_categories;
};

// Said in a plain box with an exclamation icon, not the program's own error box.
template <class F>
void loadStep(int step, F &&load)
{
    try {
        load();
    } catch (...) {
        // When language text 100 is empty, the title falls back to a fixed one.
        const QString title = LangText(100).isEmpty() ? QStringLiteral("Kelvara") : LangText(100);
        const QString text = QStringLiteral("Error loading data @%1\n%2").arg(step).arg(kel::DescribeCurrentError());
        kel::ShowPlainBox(title, text, QMessageBox::Warning);
    }
}
} // namespace

void MakeCollections()
{
    gPlayers = std::make_shared<colPlayer>();
    gCategories = std::make_shared<colCategory>();
    gGames = std::make_shared<colGame>();
    // This must precede the loads, because the game load reloads and looks up categories through
    // this adapter.
    gGames->SetCategories(std::make_shared<CatalogueCategories>(gCategories));
    gCategories->SetMasterList(gGames);
}

void LoadData()
{
    MakeCollections();
    loadStep(1, [] { gPlayers->Load(); });
    loadStep(2, [] { gCategories->Load(); });
    loadStep(3, [] { gGames->Load(); });
}
