#include "pages/ctlUserInfo.h"

#include "core/db/DbDate.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "pages/PageLinks.h"
#include "VarnelChart.h"

#include "GraphControls.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The plays of this many workouts are read in one slice of the work ahead.
constexpr std::size_t kWorkoutsPerSlice = 1000;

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

ctlUserInfo::ctlUserInfo(QWidget *parent)
    : QWidget(parent), VarnelChart1(new VarnelChart(this))
{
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
    // Slices of the work ahead run whenever the event loop has nothing else to do.
    m_ahead.timer.setInterval(0);
    connect(&m_ahead.timer, &QTimer::timeout, this, [this] {
        if (!AheadStep())
            m_ahead.timer.stop();
    });
    // Skinned by the window once placed: a background taken here would be of the wrong place.
}

void ctlUserInfo::ShowDetails(int what)
{
    if (what == 2)
        ShowWorkoutStats();
}

void ctlUserInfo::ShowWorkoutStats()
{
    m_ahead.timer.stop();
    // What was read ahead for this player goes on from where it stopped; once its chart is
    // set up, the values it kept are read again as the last ones, and the picture drawn
    // ahead so far is finished by Draw.
    std::unique_ptr<ProgressReader> begun = std::move(m_ahead.reader);
    bool goOn = begun && gPlayer && m_ahead.player == gPlayer && !m_ahead.chartSetUp;
    m_ahead.player.reset();
    if (!gPlayer)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    ProgressData d;
    if (goOn) {
        try {
            d = begun->Take();
        } catch (const std::exception &) {
            goOn = false;   // read whole below, which says what fails
        }
    }
    if (!goOn)
        d = WorkoutProgress(*gPlayer, now, &m_lastPlays);
    else if (d.workouts == 0)
        d.dates = {DbDate::ToDayNumber(now)};   // the present, as at the press
    begun.reset();
    SetUpChart(d);
    VarnelChart1->Draw();
    VarnelChart1->show();
}

void ctlUserInfo::SetUpChart(const ProgressData &d)
{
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
}

void ctlUserInfo::BuildAhead()
{
    // Shown, the page is drawn as it is shown.
    if (!gPlayer || isVisible()) {
        m_ahead.timer.stop();
        return;
    }
    m_ahead.player = gPlayer;
    m_ahead.reader = std::make_unique<ProgressReader>(gPlayer, QDateTime::currentDateTime(), &m_lastPlays,
                                                       kWorkoutsPerSlice);
    m_ahead.chartSetUp = false;
    m_ahead.timer.start();
}

bool ctlUserInfo::AheadStep()
{
    // Another player chosen, or the page shown: what was begun no longer serves.
    if (gPlayer != m_ahead.player || isVisible() || !m_ahead.reader) {
        m_ahead.reader.reset();
        return false;
    }
    if (!m_ahead.chartSetUp) {
        try {
            if (!m_ahead.reader->Step())
                return true;
        } catch (const std::exception &) {
            // Left to the page's showing, which says what fails.
            m_ahead.reader.reset();
            return false;
        }
        SetUpChart(m_ahead.reader->Take());
        m_ahead.chartSetUp = true;
        return true;
    }
    if (!VarnelChart1->DrawAhead())
        return true;
    m_ahead.reader.reset();
    m_ahead.player.reset();
    return false;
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
