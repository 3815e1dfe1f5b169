#pragma once
// The cube net game: the unfolded net of a cube above a row of cubes, one of which the net
// folds into. The widget draws the model's round and turns clicks into answers.
#include "CubeNet.h"
#include "GameAreaBase.h"

#include <QImage>
#include <QTimer>

class QPainter;

namespace hoskel {

class GameArea : public kgame::GameAreaBase {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    const Round &CurrentRound() const { return m_round; }
    const Quiz &Counters() const { return m_quiz; }
    int CubeCount() const { return m_cubes; }
    // The title's box, centred across the top.
    QRect TitleRect() const;
    // Where the net and cube i (from 0) stand on the control: the net's picture (picOpen)
    // and each cube's (picCube), copied onto the control with white left out.
    QRect NetRect() const;
    QRect CubeRect(int i) const;
    // The face colours as the settings give them (0x00BBGGRR).
    const std::array<std::uint32_t, 6> &Colours() const { return m_colours; }
    QTimer &NextRoundTimer() { return tmrNextRound; }

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void ApplySkin() override;
    void ChangeSkin() override;
    void mousePressEvent(QMouseEvent *event) override;
    // A double click is one click.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool ReadColours();
    void NewRound();
    void MarkAnswer(int place);
    void NextRound();
    void Redraw();
    // The colour of face 1 to 6 as the settings give it.
    QColor FaceColour(int face) const;
    // The net's picture, and the cube's at place 1 to N: each face filled flat in its
    // colour on white.
    QImage DrawNet() const;
    QImage DrawCube(int place) const;
    // Copies a picture onto the control at `at`, leaving its white pixels out.
    void CopyKeyed(QImage picture, QPoint at);

    Quiz m_quiz;
    Round m_round;
    int m_cubes = 0;
    bool m_playing = false;
    bool m_skinned = false;
    std::array<std::uint32_t, 6> m_colours{};
    QImage picRight;
    QImage picWrong;
    int m_rightMarkAt = -1; // place of the tick (from 1), or -1
    int m_wrongMarkAt = -1; // place of the cross, or -1
    QString m_title;
    QTimer tmrNextRound;
};

} // namespace hoskel
