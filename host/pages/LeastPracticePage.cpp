// The plain practice page: every game, a level, and Play or Instructions.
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
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Stands in as the practice page: a list of games, a level spin box, and Play and Instructions
// buttons that act on the selected game through the main window.
class LeastPracticePage : public QWidget, public PracticePage {
public:
    explicit LeastPracticePage(QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(40, 12, 40, 24);
        layout->addWidget(leastpage::Title(this, QStringLiteral("Practice")));
        m_games = leastpage::List(this);
        layout->addWidget(m_games, 1);
        auto *row = new QHBoxLayout;
        m_level = new QSpinBox(this);
        m_level->setFont(HostFont(11));
        m_level->setPrefix(QStringLiteral("Level "));
        // The range stays 1 to 1 until a game is chosen; the row-change handler then widens it.
        m_level->setRange(1, 1);
        row->addWidget(m_level);
        row->addStretch(1);
        m_instructions = new FaceButton(this);
        m_instructions->setFixedSize(120, 23);
        m_play = new FaceButton(this);
        m_play->setFixedSize(120, 23);
        row->addWidget(m_instructions);
        row->addWidget(m_play);
        layout->addLayout(row);
        connect(m_games, &QListWidget::currentRowChanged, this, [this](int) {
            const auto game = Chosen();
            // A game that reports zero or fewer levels still allows level 1. setRange clamps the
            // current value, so going from level 4 of a 5-level game to a 2-level game leaves
            // level 2.
            m_level->setRange(1, game ? std::max(1, game->Levels()) : 1);
        });
        connect(m_play, &QAbstractButton::clicked, this, [this] {
            const auto game = Chosen();
            // The low beep means the button was pressed with no game chosen.
            HostSound(game ? QStringLiteral("highbeep") : QStringLiteral("lowbeep"));
            // StartGame reports success through ok, and this page ignores the result.
            bool ok = false;
            if (game && gMainWindow)
                gMainWindow->StartGame(game, m_level->value(), ok);
        });
        connect(m_instructions, &QAbstractButton::clicked, this, [this] {
            const auto game = Chosen();
            HostSound(game ? QStringLiteral("highbeep") : QStringLiteral("lowbeep"));
            if (game && gMainWindow)
                gMainWindow->Instructions(game, m_level->value());
        });
    }
    QWidget *Widget() override { return this; }
    void SkinUp() override
    {
        m_play->setText(LangText(2005).isEmpty() ? QStringLiteral("Play") : LangText(2005));
        m_instructions->setText(LangText(2006).isEmpty() ? QStringLiteral("Instructions") : LangText(2006));
        if (gFramework) {
            gFramework->SkinButton(m_play);
            gFramework->SkinButton(m_instructions);
        }
    }
    void LoadCatList() override
    {
        // The buttons are skinned before the list is refilled, so their captions are right even if
        // SkinUp was never called.
        SkinUp();
        m_games->clear();
        if (!gGames)
            return;
        for (const auto &game : *gGames) {
            auto *item = new QListWidgetItem(game->Name(), m_games);
            item->setData(Qt::UserRole, game->Key());
        }
        // Selecting row 0 fires currentRowChanged, which sets the level range for the first game.
        if (m_games->count())
            m_games->setCurrentRow(0);
    }
    // This page shows no best times.
    void ShowBestTimes() override {}

private:
    // Looks up the selected item's key in the game list. A missing item, a missing game list or a
    // failed lookup each give null.
    std::shared_ptr<CGame> Chosen() const
    {
        const QListWidgetItem *item = m_games->currentItem();
        if (!item || !gGames)
            return nullptr;
        // Any exception from the lookup is treated the same as having no game chosen.
        try {
            return gGames->Item(item->data(Qt::UserRole).toInt());
        } catch (...) {
            return nullptr;
        }
    }

    QListWidget *m_games;
    QSpinBox *m_level;
    FaceButton *m_play;
    FaceButton *m_instructions;
};

} // namespace

PracticePage *CreatePracticePage(QWidget *parent)
{
    return new LeastPracticePage(parent);
}
