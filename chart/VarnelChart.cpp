#include "VarnelChart.h"

#include "core/Numbers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

// The visible surface: shows the last finished drawing and takes the presses on the key.
class ChartDisplay : public QWidget {
public:
    explicit ChartDisplay(VarnelChart *chart) : QWidget(chart), m_Chart(chart)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QImage m_Picture;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, m_Picture); }
    void mousePressEvent(QMouseEvent *event) override { m_Chart->OnDisplayPress(event->position()); }

private:
    VarnelChart *m_Chart;
};

namespace {

struct BagEntry {
    const char *key;
    const char *property;
    QVariant (*fallback)(const QWidget *chart);
};

QVariant AmbientFont(const QWidget *chart)
{
    return chart->parentWidget() ? chart->parentWidget()->font() : QApplication::font();
}

#define PLESSA_DEFAULT(value) [](const QWidget *) -> QVariant { return QVariant(value); }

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

} // namespace

VarnelChart::VarnelChart(QWidget *parent)
    : QWidget(parent), m_Display(new ChartDisplay(this)), m_Strip(new GraphControls(this))
{
    const QFont ambient = AmbientFont(this).value<QFont>();
    m_Model.f.XAxisFont = ambient;
    m_Model.f.YAxisFont = ambient;
    m_Strip->raise();
    connect(m_Strip, &GraphControls::ButtonClick, this, &VarnelChart::OnButtonClick);
}

VarnelChart::~VarnelChart() = default;

void VarnelChart::setBackColor(uint v)
{
    m_Model.f.BackColor = v;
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
    m_Display->setGeometry(contentsRect());
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void VarnelChart::SetAppearance(int v)
{
    m_Appearance = v;
    update();
    emit PropertyChanged(QStringLiteral("Appearance"));
}

std::shared_ptr<CTimeSeries> VarnelChart::AddTimeSeries(const QString &title, const QString &key)
{
    return m_Model.AddTimeSeries(title, key);
}

void VarnelChart::Draw()
{
    const QSize client = contentsRect().size();
    if (m_Graph.size() != client.expandedTo(QSize(1, 1)))
        m_Graph = plessa::MakeSurface(client);
    m_Model.Draw(m_Graph);
    m_Strip->move(contentsRect().topLeft() + m_Model.StripPosition(m_Strip->size(), client.width()));
    // One copy to the visible surface, so nobody sees a half-drawn chart.
    m_Display->m_Picture = m_Graph;
    m_Display->update();
}

void VarnelChart::Refresh()
{
    update();
    m_Display->update();
}

void VarnelChart::ReadProperties(const QVariantMap &bag)
{
    for (const BagEntry &e : kBag)
        setProperty(e.property, bag.value(QString::fromLatin1(e.key), e.fallback(this)));
}

QVariantMap VarnelChart::WriteProperties() const
{
    QVariantMap bag;
    for (const BagEntry &e : kBag) {
        const QVariant v = property(e.property);
        if (v != e.fallback(this))
            bag.insert(QString::fromLatin1(e.key), v);
    }
    return bag;
}

QImage VarnelChart::DisplayImage() const
{
    QImage shown = m_Display->m_Picture.copy();
    if (!shown.isNull() && m_Strip->isVisible()) {
        QPainter p(&shown);
        p.translate(m_Strip->pos() - contentsRect().topLeft());
        m_Strip->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return shown;
}

void VarnelChart::resizeEvent(QResizeEvent *)
{
    m_Display->setGeometry(contentsRect());
    Draw();
}

void VarnelChart::paintEvent(QPaintEvent *)
{
    if (m_BorderStyle != 1)
        return;
    QPainter p(this);
    p.setPen(m_Appearance == 0 ? QColor(0, 0, 0) : QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void VarnelChart::OnButtonClick(int index)
{
    if (!m_Model.Navigate(index))
        return;
    Draw();
    emit Click();
}

void VarnelChart::OnDisplayPress(QPointF pos)
{
    if (!m_Model.KeyClick(int(kel::RoundHalfEven(pos.x())), int(kel::RoundHalfEven(pos.y()))))
        return;
    Draw();
    emit Click();
}
