// The plain player chooser: every player in a list and a button for a new one.
#include "core/Globals.h"
#include "core/Pages.h"
#include "core/QuorraFramework.h"
#include "core/model/DataGlobals.h"
#include "pages/FaceButton.h"
#include "pages/LeastPageStyle.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Stands in as the player list page. Clicking a name or New player reports a key through the
// page's Player callback.
class LeastPlayerList : public QWidget, public PlayerListPage {
public:
    explicit LeastPlayerList(QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(40, 24, 40, 24);
        layout->addWidget(leastpage::Title(this, QStringLiteral("Who is playing?")));
        m_list = leastpage::List(this);
        // Stretch factor 1 gives the list all the spare height, which keeps the button at the
        // bottom.
        layout->addWidget(m_list, 1);
        m_new = new FaceButton(this);
        m_new->setFixedSize(160, 23);
        layout->addWidget(m_new, 0, Qt::AlignRight);
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            HostSound(QStringLiteral("highbeep"));
            // The callback may be unset, so it is checked before each call; the key stored on the
            // item picks the player.
            if (Player)
                Player(item->data(Qt::UserRole).toInt());
        });
        connect(m_new, &QAbstractButton::clicked, this, [this] {
            HostSound(QStringLiteral("highbeep"));
            // The New player button reports key 0.
            if (Player)
                Player(0);
        });
    }
    QWidget *Widget() override { return this; }
    void SkinUp() override
    {
        // The caption is set here along with the faces, so a change of language shows after the
        // next SkinUp.
        m_new->setText(LangText(1001).isEmpty() ? QStringLiteral("New player") : LangText(1001));
        if (gFramework)
            gFramework->SkinButton(m_new);
    }
    void ListPlayers() override
    {
        // Refilling the list skins the button first, so the page looks right even if SkinUp was
        // never called.
        SkinUp();
        m_list->clear();
        if (!gPlayers)
            return;
        for (const auto &player : *gPlayers) {
            auto *item = new QListWidgetItem(player->Name(), m_list);
            // The player's key is stored on the item under Qt::UserRole, and the click handler
            // reads it back from there.
            item->setData(Qt::UserRole, player->Key());
        }
    }

private:
    QListWidget *m_list;
    FaceButton *m_new;
};

} // namespace

PlayerListPage *CreatePlayerListPage(QWidget *parent)
{
    return new LeastPlayerList(parent);
}
