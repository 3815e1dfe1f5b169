#pragma once
// The follow-the-lights game: a grid of coloured lamps flashes a sequence, and the player
// clicks it back. The rules live in the model (Game); each lamp is a Light control that
// flashes itself and raises Click, and this area keeps the lamps in step with the model.
#include "GameAreaBase.h"
#include "Light.h"
#include "Lights.h"
#include "PictureList.h"

#include <QList>
#include <QTimer>

class cTransPictureBox;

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
    // Lamp i of the set (0 is the form's template, kept for the first lamp).
    sorvel::Light *Lamp(int i) const { return m_lights.value(i); }
    int LampControls() const { return int(m_lights.size()); }
    // Where lamp i stands, and the lamp under a point (-1 for none).
    QRect LampRect(int i) const;
    int LampAt(QPoint point) const;
    // The caption over the lamps: the title with the current length and the target.
    QString TargetCaption() const;
    cTransPictureBox *TargetLabel() const { return lblTarget; }
    QRect TargetRect() const;
    cTransPictureBox *RightMark() const { return picRight; }
    cTransPictureBox *WrongMark() const { return picWrong; }
    // Tests fire the timers themselves rather than wait: the game's steps, and the lit
    // lamp's flash (null when none is lit).
    QTimer &StepTimer() { return m_stepTimer; }
    QTimer *FlashTimer() const;

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void TimeUp() override;
    void ApplySkin() override;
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

    void LoadPictures();
    void LoadLights();
    void LayoutLights();
    void RedrawLights();
    void UpdateLengthLabel();
    void LampClick(int lamp);
    void LampOff(int lamp);
    void OnStep();
    // The lamps take clicks exactly while the model waits for the player.
    void SyncInput();
    void Stop();

    kgame::PictureList ImageList1;
    Game m_game;
    Settings m_settings;
    QString m_titleTemplate;
    QTimer m_stepTimer;
    bool m_hourglass = false; // the program's pointer is ours while a sequence plays
    QList<sorvel::Light *> m_lights; // the indexed set of lamps
    cTransPictureBox *lblTarget;
    cTransPictureBox *picRight;
    cTransPictureBox *picWrong;
};

} // namespace sorvel
