#pragma once
// The chart without its window: fields, series, extents, autoscale, paging, zoom, key
// clicks and the drawing of the whole chart into a picture. VarnelChart puts it on screen.
#include "ChartMath.h"
#include "TimeSeries.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <memory>

namespace plessa {

struct ChartFields {
    double Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
    bool AutoscaleX = false, AutoscaleY = false;
    QFont XAxisFont, YAxisFont;
    OleColor XAxisTextColour = 0, YAxisTextColour = 0xFFFFFF, AxisColour = 0xFFFFFF;
    QString XAxisTextFormat = "0", YAxisTextFormat = "0";
    OleColor PlotBackColour = 0;
    double XGridSpacing = 0, YGridSpacing = 0;
    OleColor GridColour = 0xFFFFFF;
    float TopMargin = 0, BottomMargin = 0, LeftMargin = 0, RightMargin = 0;
    bool XAxisVerticalText = false, ShowKey = false;
    int KeyPosition = 0;
    bool EvenSpread = false, Enabled = false;
    OleColor BackColor = 0x8000000F;

    bool operator==(const ChartFields &) const = default;
};

// A text the last Draw wrote, and the rectangle its line and its ink take.
struct DrawnText {
    enum Kind { XLabel, YLabel, KeyTitle } kind;
    QString text;
    QRect box;
};

// The space beyond the plot that the axis labels need, in pixels: each label whole, and
// as far from the control's edge as it stands from its axis.
struct LabelRoom {
    double left = 0, right = 0, bottom = 0;
};

class PLESSA_EXPORT ChartModel {
public:
    ChartFields f;

    // A new series under `key` (the title when empty). A key used before, in any letter
    // case, replaces that series, and the new one goes last.
    std::shared_ptr<CTimeSeries> AddTimeSeries(const QString &title, const QString &key = QString());
    int SeriesCount() const { return int(m_Series.size()); }
    std::shared_ptr<CTimeSeries> Series(int index) const { return m_Series.at(index).series; }

    Extents DataExtents() const;
    // Fits Ymin and Ymax to the data when AutoscaleY is set.
    void AutoscaleAxes();
    // Pages or zooms the X view; false (nothing changed) for an unknown button.
    bool Navigate(int index);
    // The first series whose key cell holds the point gets its Shown flipped; false if none.
    bool KeyClick(int x, int y);

    // Paints the whole chart onto `image` (which keeps its size) and computes the plot's
    // right and bottom edges. A step that cannot be drawn is left out. When the fields,
    // the series and the surface are those of the last Draw, its picture is given again; a
    // picture DrawAhead began for them is finished from where it stopped.
    void Draw(QImage &image);
    // The same picture a piece at a time, for a later Draw on a surface like `surface` (its
    // size, format and resolution): each call draws one piece and returns true once the
    // picture is finished, so a first showing can be drawn in idle time. A change to the
    // fields or the series in between starts it again. What the last Draw showed stays.
    bool DrawAhead(const QImage &surface);
    // Whether a Draw on `surface` would now give a finished picture without drawing.
    bool HasPictureFor(const QImage &surface) const;
    double PlotRight() const { return m_PlotRight; }
    double PlotBottom() const { return m_PlotBottom; }
    // Where the navigation strip (stripSize) goes after the last Draw.
    QPoint StripPosition(QSize stripSize, int clientWidth) const;
    // The texts of the last Draw, in the order drawn (empty ones are not drawn).
    const std::vector<DrawnText> &Texts() const { return m_texts; }
    // The room the labels of the next Draw take: the Y labels of the range it will show,
    // and X labels as long as the longest of `xTexts` (the widest the client may show).
    LabelRoom RoomForLabels(const QStringList &xTexts) const;
    // The Y range the next Draw shows, autoscale included.
    Range ShownYRange() const;

private:
    struct Entry {
        QString key;
        std::shared_ptr<CTimeSeries> series;
    };
    using Texts_ = std::vector<DrawnText>;
    // The background (unless filled already), the plot area, the axes and the Y labels.
    void DrawFrame(QImage &image, Texts_ &texts, bool fill);
    // The X labels and their ticks.
    void DrawXAxis(QImage &image, Texts_ &texts);
    // The shown series among those from `first` up to `last` (not included).
    // Returns false when a series could not be drawn to its end (a pen too wide, a Y array
    // shorter than its X array): the series after it and the key are then left out too.
    bool DrawSeries(QImage &image, std::size_t first, std::size_t last);
    // The key; `placeCells` gives each series the cell a click finds it by.
    void DrawKey(QImage &image, Texts_ &texts, bool placeCells);

    // Draws `text` with its line's top left at `at` (turned a quarter downwards when
    // `down`) and adds where it went to `texts`.
    static void DrawText(QPainter &p, Texts_ &texts, DrawnText::Kind kind, const QString &text, QPoint at,
                         bool down = false);

    // Everything a Draw's picture depends on, to tell whether the last one still holds.
    struct SeriesLook {
        QString key, title;
        std::vector<double> x, y;
        int lowerBound, symbolSize, lineThickness, symbol;
        bool showSymbol, shown;
        OleColor lineColour;
        bool operator==(const SeriesLook &) const = default;
    };
    struct DrawInputs {
        ChartFields fields;
        std::vector<SeriesLook> series;
        QSize size;
        QImage::Format format = QImage::Format_Invalid;
        int dpmX = 0, dpmY = 0;
        qreal ratio = 1;
        bool operator==(const DrawInputs &) const = default;
    };
    DrawInputs Inputs(const QImage &image) const;
    // DrawAhead; with `allSeries` the series still to draw are one piece.
    bool DrawAhead(const QImage &surface, bool allSeries);
    // Whether the fields, the series and `image` are those `in` was taken from.
    bool SameInputs(const DrawInputs &in, const QImage &image) const;
    void PlaceKeyCells();

    // A picture being drawn ahead: what it is drawn from, how far it has come and its texts.
    struct Ahead {
        DrawInputs inputs;
        QImage picture;
        Texts_ texts;
        std::size_t next = 0;   // 0: the frame; 1: the X axis; then each series; then the key
        int filledRows = 0;     // of the background, filled a band at a time
        quint32 fill = 0;       // its pixel
        bool keyDropped = false; // a series could not be drawn: no key either
    };

    std::vector<Entry> m_Series;
    std::vector<DrawnText> m_texts;
    // The last finished picture, what it was drawn from and the texts in it.
    DrawInputs m_lastInputs;
    QImage m_lastPicture;
    Texts_ m_lastTexts;
    bool m_lastKeyDropped = false;
    std::unique_ptr<Ahead> m_ahead;
    double m_PlotRight = 0, m_PlotBottom = 0;
};

// A drawing surface for Draw: 32-bit pixels at screen resolution.
PLESSA_EXPORT QImage MakeSurface(QSize size);

} // namespace plessa
