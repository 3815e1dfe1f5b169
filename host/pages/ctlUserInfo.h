#pragma once
// The progress page (pane 0): the current player's points per category over all of the
// player's workouts, one chart series per category.
#include "pages/Pages.h"

#include "pages/ProgressData.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class VarnelChart;

class ctlUserInfo : public QWidget, public ProgressPage {
    Q_OBJECT
public:
    explicit ctlUserInfo(QWidget *parent = nullptr);

    QWidget *Widget() override { return this; }
    void SkinUp() override;
    void ShowDetails(int what) override;
    void BuildAhead() override;
    bool BuildingAhead() const override { return m_ahead.timer.isActive(); }
    // The workout-history chart of the current player.
    void ShowWorkoutStats();
    VarnelChart *Chart() const { return VarnelChart1; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    // Gives the chart the data, the range and the margins it is drawn with.
    void SetUpChart(const ProgressData &d);
    // One slice of the work ahead; false once nothing is left.
    bool AheadStep();
    VarnelChart *VarnelChart1;
    QImage m_background;
    ProgressPlays m_lastPlays;
    // What the label margins were last fitted to, and the margins: fitting measures text.
    struct MarginFit {
        QFont xFont, yFont;
        QString xFormat, yFormat;
        double ySpacing = 0;
        bool vertical = false;
        plessa::Range y;
        bool operator==(const MarginFit &) const = default;
    };
    std::optional<MarginFit> m_fitFor;
    float m_fitBottom = 0, m_fitLeft = 0, m_fitRight = 0;
    // The page built ahead for a player: the data read a piece at a time, then the chart
    // set up and drawn a piece at a time.
    struct Ahead {
        QTimer timer;
        std::shared_ptr<CPlayer> player;
        std::unique_ptr<ProgressReader> reader;
        bool chartSetUp = false;
    } m_ahead;
};
