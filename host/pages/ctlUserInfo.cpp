#include "pages/ctlUserInfo.h"

#include "core/db/DbDate.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "pages/PageLinks.h"
#include "VarnelChart.h"

#include "GraphControls.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Line colours by category position modulo 5: red, blue, green, orange, magenta.
constexpr plessa::OleColor kColours[] = {0x0000FF, 0xFF0000, 0x00FF00, 0x0084FF, 0xFF00FF};

// The chart's margins as the page was designed; the labels may need more (see FitMargins).
constexpr float kTopMargin = 40, kBottomMargin = 70, kLeftMargin = 30, kRightMargin = 10;
// The Y range as the page was designed, and the step of its labels.
constexpr double kYmin = 0, kYmax = 200, kYStep = 20;

QFont VennitBold(double points)
{
    QFont f(QStringLiteral("Vennit"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The longest X labels the chart can write: one for each month, every digit the font's
// widest.
QStringList LongestDateLabels(const QFont &font, const QString &pattern)
{
    const QFontMetrics fm(font);
    QChar wide = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(wide))
            wide = QLatin1Char(d);
    QStringList labels;
    for (int month = 1; month <= 12; ++month) {
        QString label = plessa::FormatLabel(DbDate::ToDayNumber(QDateTime(QDate(2000, month, 1), QTime())), pattern);
        for (QChar &c : label)
            if (c.isDigit())
                c = wide;
        labels << label;
    }
    return labels;
}

// The substituted face of this machine may write longer labels than the design margins
// hold: each margin grows to hold its labels whole.
void FitMargins(VarnelChart &c)
{
    const plessa::LabelRoom room = c.Model().RoomForLabels(LongestDateLabels(c.XAxisFont(), c.XAxisTextFormat()));
    c.SetBottomMargin(std::max(kBottomMargin, float(std::ceil(room.bottom))));
    c.SetLeftMargin(std::max(kLeftMargin, float(std::ceil(room.left))));
    c.SetRightMargin(std::max(kRightMargin, float(std::ceil(room.right))));
}

// The chart fits its Y range only to values that spread; without a spread it would keep
// the range of the player shown before, which may not hold the value at all.
std::optional<plessa::Range> RangeWithoutSpread(const ProgressData &d)
{
    double lo = 1e36, hi = -1e36;
    for (const ProgressSeries &s : d.series)
        for (double v : s.points)
            if (v > plessa::MissingLimit) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    if (lo < hi)
        return std::nullopt;
    plessa::Range r{kYmin, kYmax};
    if (lo == hi) {   // one value: the design range, widened as the chart fits one
        if (const auto fit = plessa::AutoscaleY(std::min(lo, 0.0), std::max(hi, 0.0), kYStep)) {
            r.min = std::min(r.min, fit->min);
            r.max = std::max(r.max, fit->max);
        }
    }
    return r;
}

} // namespace

ProgressData WorkoutProgress(CPlayer &player, const QDateTime &now, ProgressPlays *last)
{
    ProgressData d;
    const auto workouts = player.Workouts();
    const int w = workouts ? workouts->Count() : 0;
    const int n = gCategories ? gCategories->Count() : 0;

    std::vector<qint32> keys, categories;
    keys.reserve(std::size_t(w));
    if (w > 0)
        for (const auto &workout : *workouts)
            keys.push_back(workout->Key());
    for (int c = 1; c <= n; ++c)
        categories.push_back(gCategories->Item(c)->Key());

    // Shown again with nothing changed in the database since: the same player's same
    // workouts over the same categories give the values of the last time.
    std::optional<DataStamp> stamp;
    if (last && w > 0) {
        try {
            stamp = CurrentDataStamp();
        } catch (const std::exception &) {
        }
    }
    std::vector<std::vector<double>> values;
    if (stamp && last->valid && *stamp == last->stamp && last->player == player.Key() && last->workouts == keys &&
        last->categories == categories) {
        d.dates = last->dates;
        values = last->values;
    } else {
        bool loaded = true;
        // Position of each workout in the chart, and of each category among the series rows.
        QHash<qint32, int> column;
        if (w > 0) {
            column.reserve(w);
            d.dates.reserve(std::size_t(w));
            for (const auto &workout : *workouts) {
                column.insert(workout->Key(), int(d.dates.size()));
                d.dates.push_back(DbDate::ToDayNumber(workout->Timestamp()));
            }
        } else {
            d.dates.push_back(DbDate::ToDayNumber(now));
        }
        QHash<qint32, int> row;
        for (int c = n; c >= 1; --c)   // the first position of a key wins
            row.insert(categories[std::size_t(c - 1)], c - 1);
        values.assign(std::size_t(n), std::vector<double>(d.dates.size(), plessa::Missing));

        // Each workout's plays in its own order: the first play in a category gives the point.
        // A play whose game is not in the catalogue stops the look-up for the categories not
        // found before it, as a look-up over the workout's play list fails there.
        if (w > 0) {
            try {
                QHash<qint32, std::optional<qint32>> categoryOf;
                std::vector<bool> found;
                std::optional<qint32> current;
                int at = -1;   // the current workout's position; -1 for one not in the list
                bool stopped = false;
                for (const WorkoutPlayPoints &play : LoadWorkoutPlayPoints(player.Key(), keys)) {
                    if (play.workout != current) {   // a workout's plays come together
                        current = play.workout;
                        at = column.value(play.workout, -1);
                        found.assign(std::size_t(n), false);
                        stopped = false;
                    }
                    if (at < 0)
                        continue;   // another player's, or added since the player's list was loaded
                    if (stopped)
                        continue;
                    auto cat = categoryOf.constFind(play.game);
                    if (cat == categoryOf.constEnd()) {
                        std::optional<qint32> key;
                        try {
                            key = gGames->Item(play.game)->Category();
                        } catch (const std::exception &) {
                        }
                        cat = categoryOf.insert(play.game, key);
                    }
                    if (!cat.value()) {
                        stopped = true;
                        continue;
                    }
                    const auto r = row.constFind(*cat.value());
                    if (r == row.constEnd() || found[std::size_t(r.value())])
                        continue;
                    found[std::size_t(r.value())] = true;
                    values[std::size_t(r.value())][std::size_t(at)] = play.points;
                }
            } catch (const std::exception &) {
                // Without the plays every value stays missing.
                loaded = false;
                for (auto &v : values)
                    std::fill(v.begin(), v.end(), plessa::Missing);
            }
        }
        if (last) {
            last->valid = stamp && loaded;
            if (last->valid) {
                last->stamp = *stamp;
                last->player = player.Key();
                last->workouts = keys;
                last->categories = categories;
                last->dates = d.dates;
                last->values = values;
            }
        }
    }

    for (int c = 1; c <= n; ++c) {
        const auto category = gCategories->Item(c);
        if (category->Name() == QLatin1String("zzz"))
            continue;   // still counts for the colours and symbols of the others
        ProgressSeries s;
        s.title = category->LocalName();
        s.key = QStringLiteral("K%1").arg(category->Key());
        s.colour = kColours[c % 5];
        s.symbol = (c + 2) % 6 + 1;
        s.points = std::move(values[std::size_t(c - 1)]);
        d.series.push_back(std::move(s));
    }
    d.workouts = w;
    d.xmax = d.dates.front() >= d.dates.back() ? 2 : double(w);
    // A label at every workout up to 20 of them, at every second up to 40, and so on.
    d.gridSpacing = double(qint64(std::nearbyint(d.xmax - 1)) / 20 + 1);
    return d;
}

ctlUserInfo::ctlUserInfo(QWidget *parent)
    : QWidget(parent), VarnelChart1(new VarnelChart(this)), m_lblEmpty(new QLabel(this))
{
    // An empty chart says why it is empty.
    m_lblEmpty->setWordWrap(true);
    m_lblEmpty->setAlignment(Qt::AlignCenter);
    m_lblEmpty->setTextFormat(Qt::PlainText);
    m_lblEmpty->setFont(VennitBold(11.25));
    m_lblEmpty->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(255, 255, 255, 235); color: #1e2a44; border: 1px solid #6a7d99; "
        "border-radius: 8px; padding: 10px; }"));
    m_lblEmpty->hide();
    resize(505, 305);
    VarnelChart *c = VarnelChart1;
    c->setBackColor(0x80000005);
    c->setForeColor(0x80000008);
    c->SetFont(VennitBold(14.25));
    c->SetBorderStyle(1);
    c->SetAppearance(0);
    c->SetXmax(30);
    c->SetYmax(kYmax);
    c->SetAutoscaleY(true);
    c->SetXAxisFont(VennitBold(8.25));
    c->SetYAxisFont(VennitBold(8.25));
    c->SetAxisColour(0);
    c->SetYAxisTextColour(0);
    c->SetGridColour(0);
    c->SetXAxisTextFormat(QStringLiteral("dd-mmm-yy"));
    c->SetPlotBackColour(0xFFFFFF);
    c->SetXGridSpacing(5);
    c->SetYGridSpacing(kYStep);
    c->SetTopMargin(kTopMargin);
    c->SetBottomMargin(kBottomMargin);
    c->SetLeftMargin(kLeftMargin);
    c->SetRightMargin(kRightMargin);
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
    const ProgressData d = WorkoutProgress(*gPlayer, QDateTime::currentDateTime(), &m_lastPlays);
    VarnelChart *c = VarnelChart1;
    for (const ProgressSeries &s : d.series) {
        const auto series = c->AddTimeSeries(s.title, s.key);
        series->SetData(d.dates, s.points, 1);
        series->SetLineColour(s.colour);
        series->SetLineThickness(2);
        series->SetSymbol(s.symbol);
        series->SetShowSymbol(true);
    }
    c->SetXmin(d.xmin);
    c->SetXmax(d.xmax);
    c->SetXGridSpacing(d.gridSpacing);
    c->SetEvenSpread(true);
    if (const auto y = RangeWithoutSpread(d)) {
        c->SetYmin(y->min);
        c->SetYmax(y->max);
    }
    // The margins depend on the fonts, the label patterns and the Y range alone.
    const MarginFit fit{c->XAxisFont(), c->YAxisFont(), c->XAxisTextFormat(), c->YAxisTextFormat(),
                        c->YGridSpacing(), c->XAxisVerticalText(), c->Model().ShownYRange()};
    if (m_fitFor != fit) {
        FitMargins(*c);
        m_fitFor = fit;
        m_fitBottom = c->BottomMargin();
        m_fitLeft = c->LeftMargin();
        m_fitRight = c->RightMargin();
    } else {
        c->SetBottomMargin(m_fitBottom);
        c->SetLeftMargin(m_fitLeft);
        c->SetRightMargin(m_fitRight);
    }
    c->Draw();
    c->show();
    m_lblEmpty->setText(LangText(3501));
    m_lblEmpty->setVisible(d.workouts == 0);
    PlaceEmptyNote();
}

void ctlUserInfo::PlaceEmptyNote()
{
    const int w = std::min(width() - 40, 360);
    const int h = m_lblEmpty->heightForWidth(w - 24) + 20;
    m_lblEmpty->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    m_lblEmpty->raise();
}

void ctlUserInfo::SkinUp()
{
    // The skin's game-area background under the page shows around the chart.
    m_background = PageLinks::GameBackgroundUnder(this);
    update();
}

void ctlUserInfo::resizeEvent(QResizeEvent *)
{
    VarnelChart1->setGeometry(0, 0, width(), std::max(0, height() - 3));
    PlaceEmptyNote();
}

void ctlUserInfo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_background.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawImage(0, 0, m_background);
}

ProgressPage *CreateProgressPage(QWidget *parent)
{
    return new ctlUserInfo(parent);
}
