/*
 * Hosts a chart model as a Qt widget. Draw paints the model off screen into m_graph, then hands
 * the finished image to a child ChartDisplay, with a GraphControls strip raised above it. Each
 * property reads and writes model fields or members, and every setter emits PropertyChanged with
 * its bag key. ReadProperties and WriteProperties persist the properties through the kBag table,
 * where a default comes from a fallback function. A press on the display or a strip button goes to
 * the model; when the model reports a change, the chart redraws and emits Click.
 */
#include "VarnelChart.h"

#include "core/Numbers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

// The visible surface: shows the last finished drawing and takes the presses on the key.
class ChartDisplay : public QWidget {
public:
    // The display is a child of the chart and keeps a pointer back to it without owning it.
    explicit ChartDisplay(VarnelChart *chart) : QWidget(chart), m_chart(chart)
    {
        // Tells Qt that paintEvent covers the widget, so Qt does not clear the background before
        // each paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Holds the last finished drawing and is assigned only by VarnelChart::Draw.
    QImage picture;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, picture); }
    // The display fills contentsRect, so this position is already in the coordinates of the drawn
    // picture.
    void mousePressEvent(QMouseEvent *event) override { m_chart->OnDisplayPress(event->position()); }

private:
    VarnelChart *m_chart;
};

namespace {

// Holds the bag key, the Qt property name (these differ for BackColor and AutoScaleY) and a
// function that gives the default for a given chart.
struct BagEntry {
    const char *key;
    const char *property;
    QVariant (*fallback)(const QWidget *chart);
};

// The default font follows the parent widget, or the application font when there is no parent.
QVariant AmbientFont(const QWidget *chart)
{
    return chart->parentWidget() ? chart->parentWidget()->font() : QApplication::font();
}

// The lambda captures nothing, so it converts to the fallback function pointer.
#define PLESSA_DEFAULT(value) [](const QWidget *) -> QVariant { return QVariant(value); }

// ReadProperties applies these entries in table order, one setter call each.
const BagEntry kBag[] = {
    {"BackColor", "backColor", PLESSA_DEFAULT(0x8000000Fu)},
    {"ForeColor", "foreColor", PLESSA_DEFAULT(0x80000012u)},
    {"Enabled", "Enabled", PLESSA_DEFAULT(false)},
    {"Font", "Font", AmbientFont},
    {"BackStyle", "BackStyle", PLESSA_DEFAULT(1)},
    {"BorderStyle", "BorderStyle", PLESSA_DEFAULT(0)},
    {"Xmin", "Xmin", PLESSA_DEFAULT(0.0)},
    {"Xmax", "Xmax", PLESSA_DEFAULT(0.0)},
    {"Ymin", "Ymin", PLESSA_DEFAULT(0.0)},
    {"Ymax", "Ymax", PLESSA_DEFAULT(0.0)},
    {"AutoscaleX", "AutoscaleX", PLESSA_DEFAULT(false)},
    {"AutoScaleY", "AutoscaleY", PLESSA_DEFAULT(false)},
    {"XAxisFont", "XAxisFont", AmbientFont},
    {"YAxisFont", "YAxisFont", AmbientFont},
    {"XAxisTextColour", "XAxisTextColour", PLESSA_DEFAULT(0u)},
    {"YAxisTextColour", "YAxisTextColour", PLESSA_DEFAULT(0xFFFFFFu)},
    {"AxisColour", "AxisColour", PLESSA_DEFAULT(0xFFFFFFu)},
    {"XAxisTextFormat", "XAxisTextFormat", PLESSA_DEFAULT(QStringLiteral("0"))},
    {"YAxisTextFormat", "YAxisTextFormat", PLESSA_DEFAULT(QStringLiteral("0"))},
    {"PlotBackColour", "PlotBackColour", PLESSA_DEFAULT(0u)},
    {"XGridSpacing", "XGridSpacing", PLESSA_DEFAULT(0.0)},
    {"YGridSpacing", "YGridSpacing", PLESSA_DEFAULT(0.0)},
    {"GridColour", "GridColour", PLESSA_DEFAULT(0xFFFFFFu)},
    {"TopMargin", "TopMargin", PLESSA_DEFAULT(0.0f)},
    {"BottomMargin", "BottomMargin", PLESSA_DEFAULT(0.0f)},
    {"LeftMargin", "LeftMargin", PLESSA_DEFAULT(0.0f)},
    {"RightMargin", "RightMargin", PLESSA_DEFAULT(0.0f)},
    {"XAxisVerticalText", "XAxisVerticalText", PLESSA_DEFAULT(false)},
    {"ShowKey", "ShowKey", PLESSA_DEFAULT(false)},
    {"KeyPosition", "KeyPosition", PLESSA_DEFAULT(0)},
    {"Appearance", "Appearance", PLESSA_DEFAULT(1)},
    {"EvenSpread", "EvenSpread", PLESSA_DEFAULT(false)},
};

#undef PLESSA_DEFAULT

// A client that calls by name gets AddTimeSeries' series as an object it can call by name.
// The variant it receives holds a counted reference, so the series lives while it is kept.
void LetSeriesBeCalledByName()
{
    // The function-local static makes the registration run only once, however many charts are
    // built.
    static const bool registered = QMetaType::registerConverter<std::shared_ptr<CTimeSeries>, QObject *>(
        [](const std::shared_ptr<CTimeSeries> &series) -> QObject * { return series.get(); });
    Q_UNUSED(registered);
}

} // namespace

VarnelChart::VarnelChart(QWidget *parent)
    : QWidget(parent), m_display(new ChartDisplay(this)), m_strip(new GraphControls(this))
{
    LetSeriesBeCalledByName();
    // Starting the axis fonts at the ambient font matches their bag default, so WriteProperties
    // leaves them out of a new chart's bag.
    const QFont ambient = AmbientFont(this).value<QFont>();
    m_model.f.XAxisFont = ambient;
    m_model.f.YAxisFont = ambient;
    m_strip->raise();
    connect(m_strip, &GraphControls::ButtonClick, this, &VarnelChart::OnButtonClick);
}

VarnelChart::~VarnelChart() = default;

void VarnelChart::setBackColor(uint v)
{
    m_model.f.BackColor = v;
    update();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void VarnelChart::setForeColor(uint v)
{
    m_ForeColor = v;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void VarnelChart::SetFont(const QFont &v)
{
    setFont(v);
    emit PropertyChanged(QStringLiteral("Font"));
}

void VarnelChart::SetBackStyle(int v)
{
    m_BackStyle = v;
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void VarnelChart::SetBorderStyle(int v)
{
    m_BorderStyle = v;
    // A single-line border takes one pixel on each side of the client area.
    const int m = v == 1 ? 1 : 0;
    setContentsMargins(m, m, m, m);
    // The display must track the new contents rect, and the next Draw sizes m_graph to match it.
    m_display->setGeometry(contentsRect());
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void VarnelChart::SetAppearance(int v)
{
    m_appearance = v;
    update();
    emit PropertyChanged(QStringLiteral("Appearance"));
}

std::shared_ptr<CTimeSeries> VarnelChart::AddTimeSeries(const QString &title, const QString &key)
{
    return m_model.AddTimeSeries(title, key);
}

void VarnelChart::Draw()
{
    const QSize client = contentsRect().size();
    // A new surface is made only when the size differs, with each side of the client size floored
    // at 1.
    if (m_graph.size() != client.expandedTo(QSize(1, 1)))
        m_graph = plessa::MakeSurface(client);
    m_model.Draw(m_graph);
    // StripPosition is relative to the client area, so the contents origin is added to get chart
    // coordinates.
    m_strip->move(contentsRect().topLeft() + m_model.StripPosition(m_strip->size(), client.width()));
    // One copy to the visible surface, so nobody sees a half-drawn chart.
    m_display->picture = m_graph;
    m_display->update();
}

// Uses the same surface test as Draw, so the surface drawn ahead is the one the next Draw is
// given.
bool VarnelChart::DrawAhead()
{
    // The surface Draw would use, to be drawn on in the end.
    const QSize client = contentsRect().size();
    if (m_graph.size() != client.expandedTo(QSize(1, 1)))
        m_graph = plessa::MakeSurface(client);
    return m_model.DrawAhead(m_graph);
}

// Repaints the border and the display from the picture they already hold.
void VarnelChart::Refresh()
{
    update();
    m_display->update();
}

void VarnelChart::ReadProperties(const QVariantMap &bag)
{
    // A key missing from the bag takes its fallback, so reading an empty bag resets every
    // property.
    for (const BagEntry &e : kBag)
        setProperty(e.property, bag.value(QString::fromLatin1(e.key), e.fallback(this)));
}

QVariantMap VarnelChart::WriteProperties() const
{
    QVariantMap bag;
    for (const BagEntry &e : kBag) {
        const QVariant v = property(e.property);
        // Fallbacks are evaluated now, so a font equal to the current ambient font is left out.
        if (v != e.fallback(this))
            bag.insert(QString::fromLatin1(e.key), v);
    }
    return bag;
}

QImage VarnelChart::DisplayImage() const
{
    // The strip is a separate widget and is not in the picture, so it is rendered onto a copy.
    QImage shown = m_display->picture.copy();
    if (!shown.isNull() && m_strip->isVisible()) {
        QPainter p(&shown);
        // For example, with a one-pixel border and the strip at (11,1), it lands at (10,0) in the
        // picture.
        p.translate(m_strip->pos() - contentsRect().topLeft());
        m_strip->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return shown;
}

void VarnelChart::resizeEvent(QResizeEvent *)
{
    // The geometry is set first so that Draw reads the new contents rect.
    m_display->setGeometry(contentsRect());
    Draw();
}

void VarnelChart::paintEvent(QPaintEvent *)
{
    // Only BorderStyle 1 has a frame: black when Appearance is 0, gray otherwise.
    if (m_BorderStyle != 1)
        return;
    QPainter p(this);
    p.setPen(m_appearance == 0 ? QColor(0, 0, 0) : QColor(128, 128, 128));
    // The rectangle is shrunk by one pixel so the one-pixel pen stays inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void VarnelChart::OnButtonClick(int index)
{
    // When Navigate returns false, there is no redraw and no Click.
    if (!m_model.Navigate(index))
        return;
    Draw();
    emit Click();
}

void VarnelChart::OnDisplayPress(QPointF pos)
{
    // Coordinates round half to even, so 10.5 gives 10 and 11.5 gives 12.
    if (!m_model.KeyClick(int(kel::RoundHalfEven(pos.x())), int(kel::RoundHalfEven(pos.y()))))
        return;
    Draw();
    emit Click();
}
