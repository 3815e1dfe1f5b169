#pragma once
// The pairs game: Rows × Cols cards face down, each picture twice. Two cards a try; a pair
// is taken away, a mismatch turns back after half a second. An optional preview shows every
// card face up at the start while the host's clock waits.
#include "GameAreaBase.h"
#include "Pairs.h"
#include "PictureList.h"

#include <QHash>
#include <QImage>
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
    // Where card i lies on the control.
    QRect CardRect(int i) const;
    // The card under a point of the control, or -1.
    int CardAt(QPoint point) const;
    QTimer &BriefPauseTimer() { return tmrBriefPause; }
    QTimer &ShowCardsTimer() { return tmrShowCards; }

    // The longest preview the settings may ask for, in seconds.
    static constexpr int MaxShowFor = 30;

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void mousePressEvent(QMouseEvent *event) override;
    // A double click is one click: its second press is not another try.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool LoadPictures();
    void EndTry();
    void EndPreview();
    void Redraw();
    QImage CardPicture(const QSize &size, bool faceUp, int symbol);

    kgame::PictureList ImageList1;
    QHash<QString, QImage> m_cardCache;
    Pairs m_pairs;
    int m_rows = 0;
    int m_cols = 0;
    QTimer tmrBriefPause;
    QTimer tmrShowCards;
    kgame::ClockPause m_preview;
};

} // namespace dabrix
