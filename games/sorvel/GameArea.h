#pragma once
// The follow-the-lights game: a grid of coloured lamps flashes a sequence, and the player
// clicks it back. The widget draws the model's lamps and runs its two timers.
#include "GameAreaBase.h"
#include "Lights.h"
#include "PictureList.h"

#include <QTimer>

namespace sorvel {

class GameArea : public kgame::GameAreaBase, private View {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    // "unload" stops the sequence at once; the other words as every game answers them.
    QVariant Message(const QString &command, QVariant &info1, QVariant &info2) override;

    const Game &Model() const { return m_game; }
    const Settings &LevelSettings() const { return m_settings; }
    const kgame::PictureList &Images() const { return ImageList1; }
    // Where lamp i stands, and the lamp under a point (-1 for none).
    QRect LampRect(int i) const;
    int LampAt(QPoint point) const;
    // The caption over the lamps: the title with the current length and the target.
    QString TargetCaption() const;
    QRect TargetRect() const;
    // Tests fire the timers themselves rather than wait.
    QTimer &StepTimer() { return m_stepTimer; }
    QTimer &FlashTimer() { return m_flashTimer; }

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void TimeUp() override;
    void ApplySkin() override;
    void mousePressEvent(QMouseEvent *event) override;
    // A double click is one click: its second press is not another lamp in the sequence.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // View
    void StartTimer(Timer timer, int ms) override;
    void StopTimer(Timer timer) override;
    void LampChanged(int lamp) override;
    void Sound(std::string_view name) override;
    void ShowMark(Mark mark, int lamp) override;
    void Progress(double percent) override;
    void LengthChanged() override;
    void Busy(bool busy) override;

    bool LoadPictures();
    void OnStep();
    void Redraw();
    int LampSide() const;

    kgame::PictureList ImageList1;
    Game m_game;
    Settings m_settings;
    QString m_titleTemplate;
    QTimer m_stepTimer;
    QTimer m_flashTimer;
    Mark m_mark = Mark::None;
    int m_markLamp = -1;
};

} // namespace sorvel
