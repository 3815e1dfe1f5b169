#pragma once
// The map colouring game: a random map of regions on a square grid; clicks cycle a
// region's colour (left forward, right back) until no two neighbours share a colour.
#include "GameAreaBase.h"
#include "Map.h"

class QTimer;
class cTransPictureBox;

namespace ompher {

class MapView;

class GameArea : public kgame::GameAreaBase {
    Q_OBJECT

public:
    // How long the completion picture shows before the next map.
    static constexpr int DoneMs = 1000;
    static constexpr const char *DonePicture = "Done.gif";

    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    MapView *Grid() const { return picGrid; }
    cTransPictureBox *DoneMark() const { return picDone; }
    QTimer *NewGameTimer() const { return tmrNewGame; }
    const Map &CurrentMap() const { return m_map; }
    Map &CurrentMap() { return m_map; }
    int GridSize() const { return m_gridSize; }
    int MapsSolved() const { return m_mapsSolved; }
    bool InputOn() const { return m_input; }
    int Level() const { return m_level; }
    int CellSize() const { return m_cellSize; }

    // A press on the map at a position of picGrid.
    void MapPressed(QPointF at, Qt::MouseButton button);
    // What the timer does 1 s after a solve; public so tests need not wait for it.
    void NewGameTimerFired();
    // Draws the whole map: the game area's full repaint.
    void DrawMap();

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void NewMap();
    void LoadDonePicture();

    MapView *picGrid;
    cTransPictureBox *picDone;
    QTimer *tmrNewGame;

    int m_level = 1;
    int m_gridSize = MinGridSize;
    int m_numRounds = 0;
    int m_cellSize = 0;
    int m_mapsSolved = 0;
    bool m_input = false;
    bool m_donePictureTried = false;
    Map m_map;
};

} // namespace ompher
