#pragma once
// The workout page: one row per category with today's points, a tick when done and the
// player's awards; one row per game of the selected category with its level, unspent
// awards and either Play and Instructions (the game due today) or today's points; above
// them the workout's date, the next-due date and Start Workout.
#include "gdi/PictureSurface.h"

#include <QImage>
#include <QVector>
#include <memory>

class CCategory;
class CGame;
class TransLabel;
class VarnelButton;
class cTransPictureBox;

class ctlWorkOut : public gdi::PictureSurface {
    Q_OBJECT
public:
    explicit ctlWorkOut(QWidget *parent = nullptr);

    int ScaleMode() const { return gdi::ScalePixels; }
    // Re-skins the page: texts, the background under it, the buttons' faces.
    void SkinUp();
    // Rebuilds the page for the current player and workout.
    void ListCats(bool fanfare);
    // Rebuilds the game rows of the selected category.
    void ListGames();
    void SetStrings();

    // The page's parts, for the main window's layout and for tests.
    struct CatRow {
        gdi::PictureSurface *pic;
        cTransPictureBox *lblCat;
        cTransPictureBox *lblCatScore;
    };
    struct GameRow {
        gdi::PictureSurface *pic;
        cTransPictureBox *lblGame;
        cTransPictureBox *lblLevel;
        cTransPictureBox *lblPoints;
        VarnelButton *butPlay;
        VarnelButton *butInstructions;
    };
    const QVector<CatRow> &CatRows() const { return m_cats; }
    const QVector<GameRow> &GameRows() const { return m_games; }
    TransLabel *lblWorkout() const { return m_lblWorkout; }
    TransLabel *lblNextDue() const { return m_lblNextDue; }
    VarnelButton *butNextWorkout() const { return m_butNextWorkout; }
    cTransPictureBox *lblMessage() const { return m_lblMessage; }
    std::shared_ptr<CCategory> SelectedCategory() const { return m_Category; }
    std::shared_ptr<CGame> DueGame() const { return m_Game; }

    // What the buttons and rows do when pressed.
    void ClickNextWorkout();
    void ClickPlay();
    void ClickInstructions();
    void ClickCategory(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CatRow &CatRowAt(int row);
    GameRow &GameRowAt(int row);
    void Relayout();
    // Captions and places worked out from the texts' extents and the page's size.
    void FitHeadings();
    // Fits the name and level of a game row; returns where its awards start.
    int FitGameRow(GameRow &r);
    void PlaceMessage();
    void DrawAwards(QImage &dest, int x, int y, int awards);
    // The state shown when there is nothing to play at all.
    void ShowNothingToPlay();

    std::shared_ptr<CCategory> m_Category;
    std::shared_ptr<CGame> m_Game;
    bool m_Busy = false;
    QVector<std::shared_ptr<CCategory>> m_listed; // the category of each row

    QVector<CatRow> m_cats;
    QVector<GameRow> m_games;
    TransLabel *m_lblWorkout;
    TransLabel *m_lblNextDue;
    VarnelButton *m_butNextWorkout;
    cTransPictureBox *m_lblMessage;
    QImage m_picTick;
    QImage m_picSymbols[4];
};
