// The four pages as the main window holds them: each holder owns its page widget, passes
// the window's calls on and turns the page's events into the window's callbacks.
#include "pages/ctlGameList.h"
#include "pages/ctlPlayerlist.h"
#include "pages/ctlWorkOut.h"
#include "pages/Pages.h"
#include "pages/PlayerName.h"

#include <QPointer>

namespace {

// Owns one page widget for a holder. The widget is created with the parent passed in and deleted
// when the holder is destroyed.
template <class Page>
class Holder {
protected:
    explicit Holder(Page *page) : m_page(page) {}
    // QPointer becomes null if the parent widget deletes the page first. The delete then gets null
    // and does nothing, so the page is never deleted twice.
    ~Holder() { delete m_page.data(); }
    QPointer<Page> m_page;
};

// Each holder inherits the page interface publicly and Holder privately, so callers see only the
// interface.
class PlayerListHolder : public PlayerListPage, Holder<ctlPlayerlist> {
public:
    explicit PlayerListHolder(QWidget *parent) : Holder(new ctlPlayerlist(parent))
    {
        // The page is the connection's context, so the connection is dropped when the page is
        // destroyed. The lambda passes the key on only if the window has set a Player callback.
        QObject::connect(m_page, &ctlPlayerlist::Player, m_page, [this](int key) {
            if (Player)
                Player(key);
        });
    }
    QWidget *Widget() override { return m_page; }
    void SkinUp() override { m_page->SkinUp(); }
    void ListPlayers() override { m_page->ListPlayers(); }
};

class PlayerNameHolder : public PlayerNamePage, Holder<PlayerName> {
public:
    explicit PlayerNameHolder(QWidget *parent) : Holder(new PlayerName(parent))
    {
        // Both page signals are forwarded the same way, each only if its callback is set.
        QObject::connect(m_page, &PlayerName::DeletePlayer, m_page, [this] {
            if (DeletePlayer)
                DeletePlayer();
        });
        QObject::connect(m_page, &PlayerName::NameChanged, m_page, [this] {
            if (NameChanged)
                NameChanged();
        });
    }
    QWidget *Widget() override { return m_page; }
    void SkinUp() override { m_page->SkinUp(); }
    void ShowDetails() override { m_page->ShowDetails(); }
};

class PracticeHolder : public PracticePage, Holder<ctlGameList> {
public:
    // These pages' signals are not connected here, so their holders only pass on the window's
    // calls.
    explicit PracticeHolder(QWidget *parent) : Holder(new ctlGameList(parent)) {}
    QWidget *Widget() override { return m_page; }
    void SkinUp() override { m_page->SkinUp(); }
    void LoadCatList() override { m_page->LoadCatList(); }
    void ShowBestTimes() override { m_page->ShowBestTimes(); }
};

class WorkoutHolder : public WorkoutPage, Holder<ctlWorkOut> {
public:
    explicit WorkoutHolder(QWidget *parent) : Holder(new ctlWorkOut(parent)) {}
    QWidget *Widget() override { return m_page; }
    void SkinUp() override { m_page->SkinUp(); }
    void ListCats(bool fanfare) override { m_page->ListCats(fanfare); }
};

} // namespace

// These factories build the full pages. The Least files define the same four factory names for the
// plain pages.
PlayerListPage *CreatePlayerListPage(QWidget *parent)
{
    return new PlayerListHolder(parent);
}

PlayerNamePage *CreatePlayerNamePage(QWidget *parent)
{
    return new PlayerNameHolder(parent);
}

PracticePage *CreatePracticePage(QWidget *parent)
{
    return new PracticeHolder(parent);
}

WorkoutPage *CreateWorkoutPage(QWidget *parent)
{
    return new WorkoutHolder(parent);
}
