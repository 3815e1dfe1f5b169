#pragma once
// One line series of the chart: its points, its look and its key cell. Made only by the
// chart (VarnelChart::AddTimeSeries); callers fill it and keep it as long as they like.
#include "ChartMath.h"

#include <QString>
#include <vector>

class PLESSA_EXPORT CTimeSeries {
public:
    // Replaces both arrays with copies. The arrays share one lower bound: the index of
    // their first element (the X of that point under even spread).
    void SetData(const std::vector<double> &x, const std::vector<double> &y, int lowerBound = 0);
    void GetData(std::vector<double> &x, std::vector<double> &y) const;
    const std::vector<double> &XValues() const { return m_x; }
    const std::vector<double> &YValues() const { return m_y; }
    int LowerBound() const { return m_lowerBound; }

    // The key cell: left X1, top Y1, right X2, bottom Y2; edges count as inside.
    void SetRect(int x1, int y1, int x2, int y2);
    bool HitTest(int x, int y) const;
    QRect KeyRect() const { return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom)); }

    bool Shown() const { return m_shown; }
    void SetShown(bool v) { m_shown = v; }
    int SymbolSize() const { return m_symbolSize; }
    void SetSymbolSize(int v) { m_symbolSize = v; }
    int LineThickness() const { return m_lineThickness; }
    void SetLineThickness(int v) { m_lineThickness = v; }
    // 1 diagonal cross, 2 plus, 3 square, 4 circle, 5 triangle up, 6 triangle down.
    int Symbol() const { return m_symbol; }
    void SetSymbol(int v) { m_symbol = v; }
    bool ShowSymbol() const { return m_showSymbol; }
    void SetShowSymbol(bool v) { m_showSymbol = v; }
    plessa::OleColor LineColour() const { return m_lineColour; }
    void SetLineColour(plessa::OleColor v) { m_lineColour = v; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &v) { m_title = v; }

private:
    std::vector<double> m_x, m_y;
    int m_lowerBound = 0;
    QString m_title;
    plessa::OleColor m_lineColour = 0;
    int m_lineThickness = 1;
    bool m_showSymbol = false;
    int m_symbolSize = 3;
    int m_symbol = 0;
    bool m_shown = true;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};
