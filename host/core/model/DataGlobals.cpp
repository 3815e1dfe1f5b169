#include "core/model/DataGlobals.h"

#include "core/ErrorSink.h"

#include <exception>

std::shared_ptr<colPlayer> gPlayers;
std::shared_ptr<colCategory> gCategories;
std::shared_ptr<colGame> gGames;
std::shared_ptr<CPlayer> gPlayer;
std::shared_ptr<CGame> gGame;
std::shared_ptr<CWorkout> gWorkout;
std::shared_ptr<CPlayerGame> gPlayerGame;

namespace {
template <class F>
void loadStep(int step, F &&load)
{
    try {
        load();
    } catch (const kel::Error &e) {
        ReportError(QStringLiteral("Error loading data @%1").arg(step), e.description());
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Error loading data @%1").arg(step), QString::fromLocal8Bit(e.what()));
    }
}
} // namespace

void MakeCollections()
{
    gPlayers = std::make_shared<colPlayer>();
    gCategories = std::make_shared<colCategory>();
    gGames = std::make_shared<colGame>();
    gGames->SetCategories(gCategories);
    gCategories->SetMasterList(gGames);
}

void LoadData()
{
    MakeCollections();
    loadStep(1, [] { gPlayers->Load(); });
    loadStep(2, [] { gCategories->Load(); });
    loadStep(3, [] { gGames->Load(); });
}
