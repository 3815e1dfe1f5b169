#pragma once
// The progress page (pane 0): the current player's points per category over all of the
// player's workouts, one chart series per category.
#include "pages/Pages.h"

#include "ChartMath.h"
#include "core/model/GamePlayed.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

class CPlayer;
class QLabel;
class VarnelChart;

// What the chart shows for one player: the workouts' dates and, per category, the points
// of the workout's play in it (missing where there is none).
struct ProgressSeries {
    QString title;   // the category's name in the current language
    QString key;     // the category's collection key, so two equal names keep two series
    std::vector<double> points;
    plessa::OleColor colour = 0;
    int symbol = 0;
};
struct ProgressData {
    std::vector<double> dates;   // day numbers, oldest workout first; index 1 is the first
    std::vector<ProgressSeries> series;
    double xmin = 1;
    double xmax = 2;
    double gridSpacing = 1;
    int workouts = 0;
};

// What the chart's data was last made from, and the values made: while the database has
// not changed, the same player's same workouts need not be read again.
struct ProgressPlays {
    bool valid = false;
    DataStamp stamp;
    qint32 player = 0;
    std::vector<qint32> workouts, categories;
    std::vector<double> dates;
    std::vector<std::vector<double>> values;
};

// The chart's data for a player; `now` stands in for the dates when there are no workouts.
// With `last`, the values of the last call are used again while still true, and kept.
ProgressData WorkoutProgress(CPlayer &player, const QDateTime &now, ProgressPlays *last = nullptr);

class ctlUserInfo : public QWidget, public ProgressPage {
    Q_OBJECT
public:
    explicit ctlUserInfo(QWidget *parent = nullptr);

    QWidget *Widget() override { return this; }
    void SkinUp() override;
    void ShowDetails(int what) override;
    // The workout-history chart of the current player.
    void ShowWorkoutStats();
    VarnelChart *Chart() const { return VarnelChart1; }
    // Over the chart while the player has no workout to show.
    QLabel *EmptyNote() const { return m_lblEmpty; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void PlaceEmptyNote();
    VarnelChart *VarnelChart1;
    QLabel *m_lblEmpty;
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
};
