// The plain progress page: how many games the player has played.
#include "core/Pages.h"
#include "core/model/DataGlobals.h"
#include "pages/FaceButton.h"

#include <QLabel>

namespace {

// Stands in as the progress page: one centred line giving the player's name and how many games
// they have played.
class LeastProgressPage : public QLabel, public ProgressPage {
public:
    explicit LeastProgressPage(QWidget *parent) : QLabel(parent)
    {
        setFont(HostFont(14));
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("color: #163a5f;"));
    }
    QWidget *Widget() override { return this; }
    void SkinUp() override {}
    // The int argument is ignored. With no player, the previous text stays on screen.
    void ShowDetails(int) override
    {
        if (!gPlayer)
            return;
        // If reading the games played throws, the label shows only the player's name.
        try {
            setText(QStringLiteral("%1 has played %2 games.").arg(gPlayer->Name()).arg(gPlayer->GamesPlayed()->Count()));
        } catch (...) {
            setText(gPlayer->Name());
        }
    }
};

} // namespace

ProgressPage *CreateProgressPage(QWidget *parent)
{
    return new LeastProgressPage(parent);
}
