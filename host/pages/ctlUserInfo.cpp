#include "pages/ctlUserInfo.h"

#include "VarnelChart.h"
#include "core/Globals.h"
#include "core/frmQuorra.h"
#include "core/model/DataGlobals.h"

#include <QHash>
#include <QPainter>
#include <cmath>

namespace {

// Line colours by category position modulo 5: red, blue, green, orange, magenta.
constexpr plessa::OleColor kColours[] = {0x0000FF, 0xFF0000, 0x00FF00, 0x0084FF, 0xFF00FF};

QFont VennitBold(double points)
{
    QFont f(QStringLiteral("Vennit"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

} // namespace

double DayNumber(const QDateTime &when)
{
    static const QDate base(1899, 12, 30);
    return double(base.daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

ProgressData WorkoutProgress(CPlayer &player, const QDateTime &now)
{
    ProgressData d;
    const auto workouts = player.Workouts();
    const int w = workouts ? workouts->Count() : 0;

    // The player's plays in one load, by workout and category: the first play of a
    // workout in a category is the one its chart point shows.
    QHash<QPair<qint32, qint32>, qint32> points;
    if (w > 0) {
        try {
            colGamePlayed plays;
            plays.SetPlayer(player.Key());
            plays.Load();
            for (const auto &play : plays) {
                if (play->Workout() == 0)
                    continue;
                try {
                    const qint32 category = gGames->Item(play->Game())->Category();
                    const auto slot = qMakePair(play->Workout(), category);
                    if (!points.contains(slot))
                        points.insert(slot, play->Points());
                } catch (const std::exception &) {
                    // A play of a game no longer in the catalogue has no category.
                }
            }
        } catch (const std::exception &) {
            // Without the plays every value stays missing.
        }
        for (const auto &workout : *workouts)
            d.dates.push_back(DayNumber(workout->Timestamp()));
    } else {
        d.dates.push_back(DayNumber(now));
    }

    const int n = gCategories ? gCategories->Count() : 0;
    for (int c = 1; c <= n; ++c) {
        const auto category = gCategories->Item(c);
        if (category->Name() == QLatin1String("zzz"))
            continue;   // still counts for the colours and symbols of the others
        ProgressSeries s;
        s.title = category->LocalName();
        s.key = QStringLiteral("K%1").arg(category->Key());
        s.colour = kColours[c % 5];
        s.symbol = (c + 2) % 6 + 1;
        s.points.assign(d.dates.size(), plessa::Missing);
        if (w > 0) {
            int j = 0;
            for (const auto &workout : *workouts) {
                const auto it = points.constFind(qMakePair(workout->Key(), category->Key()));
                if (it != points.constEnd())
                    s.points[std::size_t(j)] = it.value();
                ++j;
            }
        }
        d.series.push_back(std::move(s));
    }
    d.xmax = d.dates.front() >= d.dates.back() ? 2 : double(w);
    // A label at every workout up to 20 of them, at every second up to 40, and so on.
    d.gridSpacing = double(qint64(std::nearbyint(d.xmax - 1)) / 20 + 1);
    return d;
}

ctlUserInfo::ctlUserInfo(QWidget *parent) : QWidget(parent), VarnelChart1(new VarnelChart(this))
{
    resize(505, 305);
    VarnelChart *c = VarnelChart1;
    c->setBackColor(0x80000005);
    c->setForeColor(0x80000008);
    c->SetFont(VennitBold(14.25));
    c->SetBorderStyle(1);
    c->SetAppearance(0);
    c->SetXmax(30);
    c->SetYmax(200);
    c->SetAutoscaleY(true);
    c->SetXAxisFont(VennitBold(8.25));
    c->SetYAxisFont(VennitBold(8.25));
    c->SetAxisColour(0);
    c->SetYAxisTextColour(0);
    c->SetGridColour(0);
    c->SetXAxisTextFormat(QStringLiteral("dd-mmm-yy"));
    c->SetPlotBackColour(0xFFFFFF);
    c->SetXGridSpacing(5);
    c->SetYGridSpacing(20);
    c->SetTopMargin(40);
    c->SetBottomMargin(70);
    c->SetLeftMargin(30);
    c->SetRightMargin(10);
    c->SetXAxisVerticalText(true);
    c->SetShowKey(true);
    c->hide();
    connect(c, &VarnelChart::Click, this, [] { HostSound(QStringLiteral("shortbeep")); });
    if (gFramework)
        SkinUp();
}

void ctlUserInfo::ShowDetails(int what)
{
    if (what == 2)
        ShowWorkoutStats();
}

void ctlUserInfo::ShowWorkoutStats()
{
    if (!gPlayer)
        return;
    const ProgressData d = WorkoutProgress(*gPlayer, QDateTime::currentDateTime());
    VarnelChart *c = VarnelChart1;
    for (const ProgressSeries &s : d.series) {
        const auto series = c->AddTimeSeries(s.title, s.key);
        series->SetData(d.dates, s.points, 1);
        series->SetLineColour(s.colour);
        series->SetLineThickness(2);
        series->SetSymbol(s.symbol);
        series->SetShowSymbol(true);
    }
    c->SetXmin(1);
    c->SetXmax(d.xmax);
    c->SetXGridSpacing(d.gridSpacing);
    c->SetEvenSpread(true);
    c->Draw();
    c->show();
}

void ctlUserInfo::SkinUp()
{
    // The skin's game-area background under the page shows around the chart.
    if (gMainWindow)
        m_Background = gMainWindow->GameBackground().copy(geometry());
    update();
}

void ctlUserInfo::resizeEvent(QResizeEvent *)
{
    VarnelChart1->setGeometry(0, 0, width(), std::max(0, height() - 3));
}

void ctlUserInfo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_Background.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawImage(0, 0, m_Background);
}

ProgressPage *CreateProgressPage(QWidget *parent)
{
    return new ctlUserInfo(parent);
}
