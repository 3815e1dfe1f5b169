/*
 * Runs one game of pairs on the host's game area. StartGame checks the grid and preview settings,
 * loads the card pictures, deals the Pairs model and builds one Card control per dealt card,
 * reusing card 0. It then lays the cards out over the area. Each card's Click goes through
 * CardClick to the model, and the model's answer picks the sound and the face shown. A match or
 * mismatch starts the brief-pause timer, whose EndTry hides a taken pair or turns a mismatch back.
 * With a preview, every card starts face up while the clock is paused, until the show-cards timer
 * calls EndPreview.
 */
#include "GameArea.h"

#include <core/Error.h>

namespace dabrix {

namespace {

// The source named in each error thrown here.
const QString kSource = QStringLiteral("Dabrix.GameArea");

} // namespace

GameArea::GameArea(QWidget *parent) : kgame::GameAreaBase(parent, OnFrameworkSet::StoreThenApplySkin)
{
    // No background of its own: the host's game area shows round the cards, in their
    // corners and where pairs were taken away.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Single shot of 500 ms: a second pick stays visible for half a second before EndTry acts on
    // it.
    tmrBriefPause.setSingleShot(true);
    tmrBriefPause.setInterval(500);
    // Single shot too; its interval comes from ShowFor each time StartGame starts it.
    tmrShowCards.setSingleShot(true);
    connect(&tmrBriefPause, &QTimer::timeout, this, &GameArea::EndTry);
    connect(&tmrShowCards, &QTimer::timeout, this, &GameArea::EndPreview);
    // Card 0 belongs to the form: hidden until a deal needs it.
    auto *first = new Card(this);
    first->hide();
    connect(first, &Card::Click, this, [this] { CardClick(0); });
    m_cards.append(first);
    resize(505, 400);
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    // A level below 1 reads the settings of level 1.
    level = std::max(level, 1);
    // A restart during a try or a preview must not leave an EndTry or EndPreview pending, or the
    // clock paused.
    tmrBriefPause.stop();
    tmrShowCards.stop();
    m_preview.Release();
    const int showFor = ReadGameSetting(QStringLiteral("ShowFor"));
    m_rows = ReadGameSetting(QStringLiteral("Rows"), level);
    m_cols = ReadGameSetting(QStringLiteral("Cols"), level);
    // Settings that cannot make a game end here, in the host's error box, and no game runs.
    if (const std::string bad = CheckGrid(m_rows, m_cols); !bad.empty())
        throw kel::Error(kel::Error::InvalidPropertyValue, kSource,
                         QString::fromStdString(bad) +
                             QStringLiteral(" Check Rows%1 and Cols%1 in the game's GameSettings.ini.").arg(level));
    if (const std::string bad = CheckShowFor(showFor); !bad.empty())
        throw kel::Error(kel::Error::InvalidPropertyValue, kSource,
                         QString::fromStdString(bad) + QStringLiteral(" Check ShowFor in the game's GameSettings.ini."));
    // Pictures come first, because LoadCards takes each card's back and face from ImageList1.
    LoadPictures();
    m_pairs.Deal(Random(), m_rows, m_cols, showFor > 0);
    LoadCards();
    if (showFor > 0) {
        SetAllShown(true);
        // The pause holds until EndPreview or the next StartGame releases it.
        m_preview = PauseClock();
        tmrShowCards.start(showFor * 1000);
    }
    LayoutCards();
}

void GameArea::LoadPictures()
{
    ImageList1.Clear();
    // k0 is the back and k1 to kFaceCount the faces; a missing one stops the start before anything
    // is dealt.
    for (int k = 0; k <= FaceCount; ++k) {
        const QString name = QStringLiteral("Cards/k%1.png").arg(k);
        if (!ImageList1.Load(QStringLiteral("k%1").arg(k), FindGameFile(name)))
            throw kel::Error(kel::Error::FileNotFound, kSource,
                             QStringLiteral("The card picture %1 is missing from the game's folder.").arg(name));
    }
}

void GameArea::LoadCards()
{
    // Card 0 is only hidden and reused; update repaints the area where deleted cards lay.
    m_cards[0]->hide();
    update();
    while (m_cards.size() > 1)
        delete m_cards.takeLast();
    const auto &cards = m_pairs.Cards();
    for (int k = 0; k < int(cards.size()); ++k) {
        if (k > 0) {
            auto *card = new Card(this);
            // k is captured by value, so each card reports its own index.
            connect(card, &Card::Click, this, [this, k] { CardClick(k); });
            m_cards.append(card);
        }
        Card *card = m_cards[k];
        const int symbol = cards[std::size_t(k)].symbol;
        card->setSymbol(symbol);
        card->setShown(false);
        card->setBackPic(ImageList1.Picture(QStringLiteral("k0")));
        card->setPic(ImageList1.Picture(QStringLiteral("k%1").arg(symbol)));
    }
}

void GameArea::SetAllShown(bool shown)
{
    for (int k = 0; k < m_pairs.CardCount(); ++k)
        m_cards[k]->setShown(shown);
}

void GameArea::RedrawCards()
{
    for (int k = 0; k < m_pairs.CardCount(); ++k)
        m_cards[k]->Draw();
}

void GameArea::LayoutCards()
{
    if (m_rows < 1 || m_cols < 1)
        return;
    for (int k = 0; k < m_pairs.CardCount(); ++k) {
        const dabrix::CardRect r = CardPlace(k, m_rows, m_cols, width(), height());
        Card *card = m_cards[k];
        // A card whose size changes draws itself in its resizeEvent when shown, so Draw is called
        // here only for an unchanged size, to avoid drawing twice.
        const bool resized = card->size() != QSize(r.width, r.height);
        card->setGeometry(r.left, r.top, r.width, r.height);
        // A pair taken away stays away, whatever the size.
        if (m_pairs.Cards()[std::size_t(k)].removed)
            continue;
        card->show();
        if (!resized)
            card->Draw();
    }
}

QVariant GameArea::Score()
{
    return m_pairs.Score();
}

QRect GameArea::CardRect(int i) const
{
    if (i < 0 || i >= m_pairs.CardCount())
        return {};
    return m_cards[i]->geometry();
}

int GameArea::CardAt(QPoint point) const
{
    for (int i = 0; i < m_pairs.CardCount(); ++i)
        if (m_cards[i]->isVisible() && m_cards[i]->geometry().contains(point))
            return i;
    return -1;
}

void GameArea::CardClick(int i)
{
    // An ignored pick returns before the card is turned.
    switch (m_pairs.Click(i)) {
    case Pairs::Pick::Ignored:
        return;
    case Pairs::Pick::First:
        PlaySound(QStringLiteral("*click"));
        break;
    case Pairs::Pick::Match:
        PlaySound(QStringLiteral("*ding"));
        ReportProgress(m_pairs.Score());
        tmrBriefPause.start();
        break;
    case Pairs::Pick::Mismatch:
        PlaySound(QStringLiteral("*lowbeep"));
        tmrBriefPause.start();
        break;
    }
    // Every counted pick turns its card face up.
    m_cards[i]->setShown(true);
    m_cards[i]->Draw();
}

void GameArea::EndTry()
{
    tmrBriefPause.stop();
    // The picks and whether they matched are read before the model ends the try, so both cards can
    // be dealt with afterwards.
    const int first = m_pairs.FirstPick(), second = m_pairs.SecondPick();
    const bool matched = m_pairs.Matched();
    const bool over = m_pairs.EndTry();
    // Nothing to do for the cards unless both picks were made.
    if (first >= 0 && second >= 0) {
        for (int k : {first, second}) {
            if (matched) {
                m_cards[k]->hide();
            } else {
                m_cards[k]->setShown(false);
                m_cards[k]->Draw();
            }
        }
    }
    if (over)
        GameOver();
}

void GameArea::EndPreview()
{
    tmrShowCards.stop();
    // The model leaves the preview first, so clicks count once the cards are face down.
    m_pairs.EndPreview();
    SetAllShown(false);
    RedrawCards();
    m_preview.Release();
}

void GameArea::paintEvent(QPaintEvent *)
{
    // The cards paint themselves; the control keeps no picture of its own.
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    // The base class first, then the cards are placed again for the new size.
    kgame::GameAreaBase::resizeEvent(event);
    LayoutCards();
}

} // namespace dabrix
