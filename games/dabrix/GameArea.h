#pragma once
// The pairs game: Rows × Cols cards face down, each picture twice. Two cards a try; a pair
// is taken away, a mismatch turns back after half a second. An optional preview shows every
// card face up at the start while the host's clock waits.
//
// The rules live in the model (Pairs); each card is a Card control that draws itself and
// raises Click, and this area keeps the cards in step with the model.
#include "Card.h"
#include "GameAreaBase.h"
#include "Pairs.h"
#include "PictureList.h"

#include <QList>
#include <QTimer>

namespace dabrix {

class GameArea : public kgame::GameAreaBase {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    // The card pictures: "k0" the back, "k1" to "k18" the faces.
    const kgame::PictureList &Images() const { return ImageList1; }
    const Pairs &Model() const { return m_pairs; }
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    // Card i of the set (0 is the form's template, kept for the first card).
    Card *CardControl(int i) const { return m_cards.value(i); }
    int CardControls() const { return int(m_cards.size()); }
    // Where card i lies on the control.
    QRect CardRect(int i) const;
    // The card on show under a point of the control, or -1.
    int CardAt(QPoint point) const;
    QTimer &BriefPauseTimer() { return tmrBriefPause; }
    QTimer &ShowCardsTimer() { return tmrShowCards; }

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void LoadPictures();
    void LoadCards();
    void SetAllShown(bool shown);
    void RedrawCards();
    void LayoutCards();
    void CardClick(int i);
    void EndTry();
    void EndPreview();

    kgame::PictureList ImageList1;
    QList<Card *> m_cards; // the indexed set of cards
    Pairs m_pairs;
    int m_rows = 0;
    int m_cols = 0;
    QTimer tmrBriefPause;
    QTimer tmrShowCards;
    kgame::ClockPause m_preview;
};

} // namespace dabrix
