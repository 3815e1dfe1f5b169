// The plain workout page: the next game of each category, played at the player's level.
#include "core/Globals.h"
#include "core/Pages.h"
#include "core/QuorraFramework.h"
#include "core/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "pages/FaceButton.h"
#include "pages/LeastPageStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Stands in as the workout page. It shows one row per category, naming the next game to play, and
// a Play button that starts the selected game at the player's stored level for it.
class LeastWorkoutPage : public QWidget, public WorkoutPage {
public:
    explicit LeastWorkoutPage(QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(40, 12, 40, 24);
        layout->addWidget(leastpage::Title(this, QStringLiteral("Today's workout")));
        m_games = leastpage::List(this);
        layout->addWidget(m_games, 1);
        m_play = new FaceButton(this);
        m_play->setFixedSize(120, 23);
        layout->addWidget(m_play, 0, Qt::AlignRight);
        connect(m_play, &QAbstractButton::clicked, this, [this] {
            const QListWidgetItem *item = m_games->currentItem();
            HostSound(item ? QStringLiteral("highbeep") : QStringLiteral("lowbeep"));
            // Without a selection, a main window or a player, the click only beeps.
            if (!item || !gMainWindow || !gPlayer)
                return;
            // An exception from any of the lookups drops the click without starting a game.
            try {
                const auto game = gGames->Item(item->data(Qt::UserRole).toInt());
                // The level comes from the player's stored data for this game's key, not from
                // anything on the page.
                gMainWindow->PlayGame(game, gPlayer->GameData()->Item(game->Key())->Level());
            } catch (...) {
            }
        });
    }
    QWidget *Widget() override { return this; }
    void SkinUp() override
    {
        m_play->setText(LangText(2005).isEmpty() ? QStringLiteral("Play") : LangText(2005));
        if (gFramework)
            gFramework->SkinButton(m_play);
    }
    // The fanfare flag is ignored.
    void ListCats(bool) override
    {
        SkinUp();
        m_games->clear();
        if (!gPlayer || !gCategories)
            return;
        // If anything in the listing throws, listing stops and the rows already added stay.
        try {
            // The current workout is fetched only when none is set yet, so an existing workout is
            // kept.
            if (!gWorkout)
                gWorkout = gPlayer->Workouts()->Current();
            for (const auto &category : *gCategories) {
                // A category named zzz is left out of the list.
                if (category->Name() == QLatin1String("zzz"))
                    continue;
                // A category with no next game to play gets no row.
                const auto game = gPlayer->NextGameToPlay(category->Key());
                if (!game)
                    continue;
                auto *item = new QListWidgetItem(category->LocalName() + QStringLiteral(": ") + game->Name(), m_games);
                item->setData(Qt::UserRole, game->Key());
            }
        } catch (...) {
        }
        // The first row is selected so that Play has a game without a click first.
        if (m_games->count())
            m_games->setCurrentRow(0);
    }

private:
    QListWidget *m_games;
    FaceButton *m_play;
};

} // namespace

WorkoutPage *CreateWorkoutPage(QWidget *parent)
{
    return new LeastWorkoutPage(parent);
}
