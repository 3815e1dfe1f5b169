#pragma once
// The edge-matching tiles game: a tiling whose touching edges all agree is dealt, a few
// tiles stay as clues, and the player drags the rest back from the tray until every two
// touching edges match again.
#include "EdgeTiles.h"
#include "TileBoardArea.h"

#include <memory>
#include <vector>

namespace brenwy {

class GameArea : public kgame::TileBoardArea {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    const Settings &CurrentSettings() const { return m_settings; }

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void DrawTile(int piece, gdi::Hdc dest) override;
    bool DropReport(QString &sound) override;

private:
    // How many colours, from 1 up, have all four edge pictures in the game's folder.
    int InstalledColours();
    QString LoadEdgePictures();
    void ComposeFaces();

    std::vector<std::unique_ptr<kgame::PictureDc>> picEdges; // 4·(colour − 1) + side − 1
    kgame::PictureDc picTile;
    kgame::PictureDc picClue;
    // Each tile's four sides and overlay laid together once per deal, so a frame draws one
    // picture per tile; white stays see-through as in the separate pictures.
    std::vector<std::unique_ptr<kgame::PictureDc>> m_faces; // index 0 unused
    std::vector<EdgeTile> m_edges;
    Settings m_settings;
};

} // namespace brenwy
