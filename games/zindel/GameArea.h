#pragma once
// The memory grid game: a grid of different shapes is shown for a few seconds with the
// host's clock stopped, the shapes then move into the tray, and the player drags each one
// back onto the cell where it was shown.
#include "MemoryGrid.h"
#include "TileBoardArea.h"

#include <QTimer>
#include <memory>
#include <vector>

namespace zindel {

class GameArea : public kgame::TileBoardArea {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    QVariant Message(const QString &command, QVariant &info1, QVariant &info2) override;

    const Settings &CurrentSettings() const { return m_settings; }
    QTimer *ShowAnswerTimer() const { return tmrShowAnswer; }

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void DrawTile(int piece, gdi::Hdc dest) override;
    bool DropReport(QString &sound) override;
    void TimeUp() override;

private:
    QString LoadShapes();
    void ShowAnswerEnded();

    std::vector<std::unique_ptr<kgame::PictureDc>> picShape;
    QTimer *tmrShowAnswer;
    Settings m_settings;
    kgame::ClockPause m_pause; // held from the start until the answer display ends
};

} // namespace zindel
