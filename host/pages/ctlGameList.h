#pragma once
// The practice page: category, game and level panels side by side, Play and Instructions,
// and the five best practice results of the chosen game and level. Online, it also offers
// the score upload and a link to the web site.
#include "gdi/PictureSurface.h"

#include <QRect>
#include <QVector>

#include <array>
#include <memory>

class CCategory;
class CGame;
class QLabel;
class TransLabel;
class VarnelButton;
class cTransPictureBox;
class ctlButtonPanel;

class ctlGameList : public gdi::PictureSurface {
    Q_OBJECT
public:
    explicit ctlGameList(QWidget *parent = nullptr);

    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode) { m_scaleMode = mode; }
    // Fills the category panel the first time the page is shown.
    void LoadCatList();
    // Fills the game panel for the selected category.
    void LoadGameList();
    void SkinUp();
    // Fills the five result rows for the selected game and level.
    void ShowBestTimes();
    void SetStrings();

    // The page's parts, for tests.
    ctlButtonPanel *cCatList() const { return m_cCatList; }
    ctlButtonPanel *cGameList() const { return m_cGameList; }
    ctlButtonPanel *cLevels() const { return m_cLevels; }
    VarnelButton *cmdPlay() const { return m_cmdPlay; }
    VarnelButton *cmdInstructions() const { return m_cmdInstructions; }
    VarnelButton *butUpload() const { return m_butUpload; }
    QLabel *lblURL() const { return m_lblURL; }
    QLabel *lblNewGames() const { return m_lblNewGames; }
    cTransPictureBox *lblGame() const { return m_lblGame; }
    cTransPictureBox *lblLevel() const { return m_lblLevel; }
    struct ResultRow {
        cTransPictureBox *pos, *name, *score, *time, *date;
    };
    const std::array<ResultRow, 5> &Rows() const { return m_rows; }
    std::shared_ptr<CCategory> Category() const { return m_Category; }
    std::shared_ptr<CGame> Game() const { return m_Game; }
    int Levels() const { return m_Levels; }
    int Level() const { return m_Level; }
    // The page of levels shown (0 first) when a game has more than the panel holds.

    // What the panels and buttons do when pressed (ID: the pressed button's ID).
    void CategoryClick(const QString &id);
    void GameClick(const QString &id);
    void LevelClick(const QString &id);
    void ClickPlay();
    void ClickInstructions();
    // Opens the score upload, modal over the page.
    void ClickUpload();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadLevels();
    // How the level panel holds the game's levels on this page: rows and columns, whether
    // captions are the numbers alone, and levels per page when they take pages.
    struct LevelGrid {
        int rows = 1, columns = 1, width = 0, perPage = 0;
        bool numbersOnly = false;
    };
    LevelGrid PlanLevels() const;
    // Fills the level panel with the levels of the current page, marking the chosen one.
    void FillLevels();
    void ShowLevelPage(int step);
    void Relayout();
    void MarkSelections();

    std::shared_ptr<CCategory> m_Category;
    std::shared_ptr<CGame> m_Game;
    int m_Levels = 1;
    int m_Level = 1;
    int m_levelPage = 0;
    int m_scaleMode = 3;

    TransLabel *m_lblTitle;
    cTransPictureBox *m_lblCat;
    cTransPictureBox *m_lblGame;
    cTransPictureBox *m_lblLevel;
    ctlButtonPanel *m_cCatList;
    ctlButtonPanel *m_cGameList;
    ctlButtonPanel *m_cLevels;
    VarnelButton *m_cmdPlay;
    VarnelButton *m_cmdInstructions;
    VarnelButton *m_butUpload;
    TransLabel *m_lblBestTime;
    cTransPictureBox *m_lblNameTitle;
    cTransPictureBox *m_lblScoreTitle;
    cTransPictureBox *m_lblTimeTitle;
    cTransPictureBox *m_lblDateTitle;
    std::array<ResultRow, 5> m_rows{};
    QLabel *m_lblURL;
    QLabel *m_lblNewGames;
    // The best-results table's parts at their designed places, and its frame where it is now.
    QVector<std::pair<QWidget *, QRect>> m_table;
    QRect m_frame;
};
