#pragma once
// The chart control: line series against a date or number X axis, a dotted Y grid,
// point symbols, a clickable key, a fitted Y range and a strip that pages and zooms.
// Everything is painted off screen (ChartModel::Draw) and shown in one copy.
#include "ChartModel.h"
#include "GraphControls.h"

#include <QVariantMap>
#include <QWidget>

class ChartDisplay;

// Declares one persisted field: getter, setter with a change notice under its bag key.
#define PLESSA_FIELD(Type, Name)                                                  \
    Type Name() const { return m_model.f.Name; }                                  \
    void Set##Name(Type v)                                                        \
    {                                                                             \
        m_model.f.Name = v;                                                       \
        emit PropertyChanged(QStringLiteral(#Name));                              \
    }

class PLESSA_EXPORT VarnelChart : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("DispIds",
                "backColor=0x6803001E;foreColor=0x6803001D;Enabled=0x6803001C;Font=-512;BackStyle=0x6803001B;"
                "BorderStyle=0x6803001A;Refresh=0x6003001F;Xmin=0x68030019;Xmax=0x68030018;Ymin=0x68030017;"
                "Ymax=0x68030016;AutoscaleX=0x68030015;AutoscaleY=0x68030014;XAxisFont=0x68030013;"
                "YAxisFont=0x68030012;XAxisTextColour=0x68030011;YAxisTextColour=0x68030010;"
                "AxisColour=0x6803000F;XAxisTextFormat=0x6803000E;YAxisTextFormat=0x6803000D;"
                "PlotBackColour=0x6803000C;XGridSpacing=0x6803000B;YGridSpacing=0x6803000A;"
                "GridColour=0x68030009;TopMargin=0x68030008;BottomMargin=0x68030007;LeftMargin=0x68030006;"
                "RightMargin=0x68030005;XAxisVerticalText=0x68030004;ShowKey=0x68030003;"
                "KeyPosition=0x68030002;AddTimeSeries=0x60030029;Draw=0x6003002A;Appearance=0x68030001;"
                "EvenSpread=0x68030000")
    Q_CLASSINFO("EventIds", "Click=1;DblClick=2;KeyDown=3;KeyPress=4;KeyUp=5;MouseDown=6;MouseMove=7;MouseUp=8")
    Q_PROPERTY(uint backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(uint foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE SetBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(double Xmin READ Xmin WRITE SetXmin)
    Q_PROPERTY(double Xmax READ Xmax WRITE SetXmax)
    Q_PROPERTY(double Ymin READ Ymin WRITE SetYmin)
    Q_PROPERTY(double Ymax READ Ymax WRITE SetYmax)
    Q_PROPERTY(bool AutoscaleX READ AutoscaleX WRITE SetAutoscaleX)
    Q_PROPERTY(bool AutoscaleY READ AutoscaleY WRITE SetAutoscaleY)
    Q_PROPERTY(QFont XAxisFont READ XAxisFont WRITE SetXAxisFont)
    Q_PROPERTY(QFont YAxisFont READ YAxisFont WRITE SetYAxisFont)
    Q_PROPERTY(uint XAxisTextColour READ XAxisTextColour WRITE SetXAxisTextColour)
    Q_PROPERTY(uint YAxisTextColour READ YAxisTextColour WRITE SetYAxisTextColour)
    Q_PROPERTY(uint AxisColour READ AxisColour WRITE SetAxisColour)
    Q_PROPERTY(QString XAxisTextFormat READ XAxisTextFormat WRITE SetXAxisTextFormat)
    Q_PROPERTY(QString YAxisTextFormat READ YAxisTextFormat WRITE SetYAxisTextFormat)
    Q_PROPERTY(uint PlotBackColour READ PlotBackColour WRITE SetPlotBackColour)
    Q_PROPERTY(double XGridSpacing READ XGridSpacing WRITE SetXGridSpacing)
    Q_PROPERTY(double YGridSpacing READ YGridSpacing WRITE SetYGridSpacing)
    Q_PROPERTY(uint GridColour READ GridColour WRITE SetGridColour)
    Q_PROPERTY(float TopMargin READ TopMargin WRITE SetTopMargin)
    Q_PROPERTY(float BottomMargin READ BottomMargin WRITE SetBottomMargin)
    Q_PROPERTY(float LeftMargin READ LeftMargin WRITE SetLeftMargin)
    Q_PROPERTY(float RightMargin READ RightMargin WRITE SetRightMargin)
    Q_PROPERTY(bool XAxisVerticalText READ XAxisVerticalText WRITE SetXAxisVerticalText)
    Q_PROPERTY(bool ShowKey READ ShowKey WRITE SetShowKey)
    Q_PROPERTY(int KeyPosition READ KeyPosition WRITE SetKeyPosition)
    Q_PROPERTY(int Appearance READ Appearance WRITE SetAppearance)
    Q_PROPERTY(bool EvenSpread READ EvenSpread WRITE SetEvenSpread)

public:
    explicit VarnelChart(QWidget *parent = nullptr);
    ~VarnelChart() override;

    uint backColor() const { return m_model.f.BackColor; }
    void setBackColor(uint v);
    uint foreColor() const { return m_ForeColor; }
    void setForeColor(uint v);
    QFont Font() const { return font(); }
    void SetFont(const QFont &v);
    int BackStyle() const { return m_BackStyle; }
    void SetBackStyle(int v);
    int BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(int v);
    int Appearance() const { return m_appearance; }
    void SetAppearance(int v);

    PLESSA_FIELD(bool, Enabled)
    PLESSA_FIELD(double, Xmin)
    PLESSA_FIELD(double, Xmax)
    PLESSA_FIELD(double, Ymin)
    PLESSA_FIELD(double, Ymax)
    PLESSA_FIELD(bool, AutoscaleX)
    bool AutoscaleY() const { return m_model.f.AutoscaleY; }
    void SetAutoscaleY(bool v)
    {
        m_model.f.AutoscaleY = v;
        emit PropertyChanged(QStringLiteral("AutoScaleY"));
    }
    PLESSA_FIELD(QFont, XAxisFont)
    PLESSA_FIELD(QFont, YAxisFont)
    PLESSA_FIELD(uint, XAxisTextColour)
    PLESSA_FIELD(uint, YAxisTextColour)
    PLESSA_FIELD(uint, AxisColour)
    PLESSA_FIELD(QString, XAxisTextFormat)
    PLESSA_FIELD(QString, YAxisTextFormat)
    PLESSA_FIELD(uint, PlotBackColour)
    PLESSA_FIELD(double, XGridSpacing)
    PLESSA_FIELD(double, YGridSpacing)
    PLESSA_FIELD(uint, GridColour)
    PLESSA_FIELD(float, TopMargin)
    PLESSA_FIELD(float, BottomMargin)
    PLESSA_FIELD(float, LeftMargin)
    PLESSA_FIELD(float, RightMargin)
    PLESSA_FIELD(bool, XAxisVerticalText)
    PLESSA_FIELD(bool, ShowKey)
    PLESSA_FIELD(int, KeyPosition)
    PLESSA_FIELD(bool, EvenSpread)

    // A new series titled `title`; one already stored under the same key (the title when
    // no key is given, letter case ignored) is replaced. Called by name, the answer converts
    // to a QObject * whose members are reached by name and dispatch number.
    Q_INVOKABLE std::shared_ptr<CTimeSeries> AddTimeSeries(const QString &title, const QString &key = QString());
    // Repaints everything from the fields and the series and shows it. Never throws.
    Q_INVOKABLE void Draw();
    // Draws ahead, a piece a call, what the next Draw shows at the chart's present size;
    // true once nothing is left, and that Draw then costs no drawing.
    bool DrawAhead();
    // Repaints the window; does not draw anew.
    Q_INVOKABLE void Refresh();

    // The property bag: a new instance has the defaults; ReadProperties takes every key
    // (a missing one gives its default); WriteProperties leaves out values at their default.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // What the user sees, for tests and pictures.
    QImage DisplayImage() const;
    GraphControls *Strip() const { return m_strip; }
    const plessa::ChartModel &Model() const { return m_model; }

signals:
    // After a navigation button has acted and after a press on a key cell.
    void Click();
    // Part of the control's interface; the chart never raises these.
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    // A setter changed the property stored under `bagKey`.
    void PropertyChanged(const QString &bagKey);

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    friend class ChartDisplay;
    void OnButtonClick(int index);
    void OnDisplayPress(QPointF pos);

    plessa::ChartModel m_model;
    QImage m_graph;
    ChartDisplay *m_display;
    GraphControls *m_strip;
    uint m_ForeColor = 0x80000012;
    int m_BackStyle = 1, m_BorderStyle = 0, m_appearance = 1;
};

#undef PLESSA_FIELD
