/*
 * Shows one stacked button for each entry of the current page, with two arrow buttons to move
 * between pages. ListPlayers copies keys and names from gPlayers into m_players. ShowPage then
 * works out the page with PlayerListPages, trims m_buttons to the page's count, creates any
 * missing buttons through Button, captions and stacks them, and calls Layout to centre them and
 * place the arrows. Element 0 is made in the constructor and is never trimmed away, because
 * ShowPage and Layout read it and later buttons copy it. A press emits Player with the key held in
 * the button's "Tag" property.
 */
#include "pages/ctlPlayerlist.h"

#include "core/EventGuard.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"
#include "pages/PlayerListPages.h"

#include "VarnelButton.h"

#include <QFontMetrics>
#include <QWheelEvent>
#include <cmath>

namespace {

// Element 0 as designed, in pixels (240, 150, 4500 x 750 twips).
constexpr int kLeft = 16;
constexpr int kTop = 10;
constexpr int kWidth = 300;
constexpr int kHeight = 50;
constexpr int kArrowWidth = 60;
constexpr int kArrowHeight = 24;
// Room kept free at each end of a player's button.
constexpr int kNameMargin = 14;

} // namespace

ctlPlayerlist::ctlPlayerlist(QWidget *parent) : QWidget(parent)
{
    resize(376, 271);
    // Button(0) must run before ListPlayers, since ShowPage and Layout index m_buttons[0] without
    // a check.
    Button(0);
    m_pageUp = new VarnelButton(this);
    m_pageDown = new VarnelButton(this);
    for (VarnelButton *b : {m_pageUp, m_pageDown}) {
        b->setFont(HostFont(12, true));
        b->resize(kArrowWidth, kArrowHeight);
        b->hide();
    }
    m_pageUp->setCaption(QStringLiteral("\u25B2"));
    m_pageDown->setCaption(QStringLiteral("\u25BC"));
    connect(m_pageUp, &VarnelButton::Click, this, [this] {
        HostSound(QStringLiteral("highbeep"));
        // ShowPage passes the page number through ClampPage, so a press on the first page asks for
        // page -1 and lets the pages decide.
        ShowPage(m_page - 1);
    });
    connect(m_pageDown, &VarnelButton::Click, this, [this] {
        HostSound(QStringLiteral("highbeep"));
        ShowPage(m_page + 1);
    });
    if (gFramework)
        SkinUp();
    ListPlayers();
}

VarnelButton *ctlPlayerlist::Button(int i)
{
    // Buttons are created up to index i. A new button starts at element 0's designed geometry and,
    // past index 0, takes element 0's current geometry, faces and colour.
    while (m_buttons.size() <= i) {
        const int index = int(m_buttons.size());
        auto *b = new VarnelButton(this);
        b->setFont(HostFont(14.25, true));
        b->setGeometry(kLeft, kTop, kWidth, kHeight);
        if (index > 0) {
            // Loaded elements copy element 0.
            const VarnelButton *first = m_buttons[0];
            b->setGeometry(first->geometry());
            b->setPictureUp(first->PictureUp());
            b->setPictureDown(first->PictureDown());
            b->setForeColor(first->ForeColor());
        }
        // The index is looked up at press time. A button already taken off the list gives -1,
        // which Press ignores.
        connect(b, &VarnelButton::Click, this, [this, b] { Press(int(m_buttons.indexOf(b))); });
        m_buttons.push_back(b);
    }
    return m_buttons[i];
}

void ctlPlayerlist::ListPlayers()
{
    m_players.clear();
    if (gPlayers) {
        m_players.reserve(size_t(gPlayers->Count()));
        for (const auto &player : *gPlayers)
            m_players.push_back({player->Key(), player->Name()});
    }
    ShowPage(0);
}

int ctlPlayerlist::Entries() const
{
    // The entries are counted with one row per page, so the widget's height does not change the
    // count.
    return PlayerListPages(int(m_players.size()), 1).Entries();
}

void ctlPlayerlist::ShowPage(int page)
{
    // Rows start at element 0's y. RowsThatFit gets the height from there and a button's height.
    const int base = m_buttons[0]->y();
    const PlayerListPages pages(int(m_players.size()),
                                PlayerListPages::RowsThatFit(height(), base, m_buttons[0]->height()));
    m_page = pages.ClampPage(page);
    const int first = pages.First(m_page);
    const int count = pages.Count(m_page);
    // Surplus buttons are taken from the end, but at least element 0 is kept.
    while (m_buttons.size() > std::max(1, count)) {
        // A button may be the one whose press led here: it goes once its signal is done.
        VarnelButton *b = m_buttons.takeLast();
        b->hide();
        b->deleteLater();
    }
    // A button height of 50 gives a pitch of 60, so the rows sit at base, base + 60, base + 120.
    // lround keeps fractional pitches from drifting.
    const double pitch = m_buttons[0]->height() * 1.2;
    for (int i = 0; i < count; ++i) {
        VarnelButton *b = Button(i);
        const int entry = first + i;
        if (entry < int(m_players.size())) {
            const Entry &player = m_players[size_t(entry)];
            // A long name reads from its start, cut with an ellipsis where the button ends.
            const QFontMetrics fm(b->Font());
            // The caption is elided to the button's width less kNameMargin at each end, while the
            // tooltip keeps the whole name.
            b->setCaption(fm.elidedText(player.name, Qt::ElideRight, b->width() - 2 * kNameMargin));
            b->setToolTip(player.name);
            // The key is stored as text, and Press turns it back into a number with toInt.
            b->setProperty("Tag", QString::number(player.key));
        } else {
            kel::Quietly([&] {
                b->setCaption(LangText(1001));
                b->setToolTip(QString());
                b->setProperty("Tag", QStringLiteral("0"));
            });
        }
        // x comes from element 0 for now; Layout recentres every button afterwards.
        b->move(m_buttons[0]->x(), base + int(std::lround(pitch * i)));
        b->show();
    }
    // With no entries at all, element 0 is still shown.
    if (count == 0)
        m_buttons[0]->show();
    const bool paged = pages.PageCount() > 1;
    // Only an arrow that leads somewhere is shown.
    m_pageUp->setVisible(paged && m_page > 0);
    m_pageDown->setVisible(paged && m_page < pages.PageCount() - 1);
    Layout();
}

void ctlPlayerlist::Press(int i)
{
    // An index out of range, including -1 from a button already removed, does nothing.
    if (i < 0 || i >= m_buttons.size())
        return;
    HostSound(QStringLiteral("highbeep"));
    emit Player(m_buttons[i]->property("Tag").toString().toInt());
}

void ctlPlayerlist::SkinUp()
{
    if (!gFramework)
        return;
    for (VarnelButton *b : m_buttons)
        gFramework->SkinButton(b, QStringLiteral("Button300"));
    gFramework->SkinButton(m_pageUp);
    gFramework->SkinButton(m_pageDown);
}

void ctlPlayerlist::Layout()
{
    const int w = width();
    for (VarnelButton *b : m_buttons)
        b->move((w - b->width()) / 2, b->y());
    // The arrows stand beside the first and the last button of the page.
    int top = height(), bottom = 0;
    // isHidden, not isVisible, is checked so that buttons count even before the list itself is
    // shown.
    for (VarnelButton *b : m_buttons)
        if (!b->isHidden()) {
            top = std::min(top, b->y());
            bottom = std::max(bottom, b->y() + b->height());
        }
    // The arrows go 10 pixels to the right of where a centred element 0 ends.
    const int x = (w + m_buttons[0]->width()) / 2 + 10;
    m_pageUp->move(x, top);
    // The down arrow stays at least an arrow's height plus 4 below the up arrow. With a single
    // 50-pixel button, bottom - 24 gives top + 26, so top + 28 is used instead.
    m_pageDown->move(x, std::max(top + kArrowHeight + 4, bottom - kArrowHeight));
}

void ctlPlayerlist::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Paging is redone on each resize, because the number of rows that fit depends on the height.
    ShowPage(m_page);
}

void ctlPlayerlist::wheelEvent(QWheelEvent *event)
{
    // Without arrows shown, the wheel goes to the base class. Otherwise a negative delta
    // (scrolling down) moves to the next page.
    if (!m_pageUp->isVisible() && !m_pageDown->isVisible())
        return QWidget::wheelEvent(event);
    ShowPage(m_page + (event->angleDelta().y() < 0 ? 1 : -1));
    event->accept();
}
