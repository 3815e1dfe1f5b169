// The plain name strip: the current player's name.
#include "core/Pages.h"
#include "core/model/DataGlobals.h"
#include "pages/FaceButton.h"

#include <QLabel>

namespace {

// A bold label that stands in for the player name strip; it has nothing to reskin.
class LeastPlayerName : public QLabel, public PlayerNamePage {
public:
    explicit LeastPlayerName(QWidget *parent) : QLabel(parent)
    {
        setFont(HostFont(12, true));
        setStyleSheet(QStringLiteral("color: #163a5f; padding-left: 12px;"));
        resize(400, 30);
    }
    QWidget *Widget() override { return this; }
    void SkinUp() override {}
    // When no player is chosen, the label shows an empty name. The text changes only when
    // ShowDetails is called.
    void ShowDetails() override { setText(gPlayer ? gPlayer->Name() : QString()); }
};

} // namespace

PlayerNamePage *CreatePlayerNamePage(QWidget *parent)
{
    return new LeastPlayerName(parent);
}
