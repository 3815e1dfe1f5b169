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
    const std::vector<double> &XValues() const { return m_X; }
    const std::vector<double> &YValues() const { return m_Y; }
    int LowerBound() const { return m_LowerBound; }

    // The key cell: left X1, top Y1, right X2, bottom Y2; edges count as inside.
    void SetRect(int x1, int y1, int x2, int y2);
    bool HitTest(int x, int y) const;
    QRect KeyRect() const { return QRect(QPoint(m_Left, m_Top), QPoint(m_Right, m_Bottom)); }

    bool Shown() const { return m_Shown; }
    void SetShown(bool v) { m_Shown = v; }
    int SymbolSize() const { return m_SymbolSize; }
    void SetSymbolSize(int v) { m_SymbolSize = v; }
    int LineThickness() const { return m_LineThickness; }
    void SetLineThickness(int v) { m_LineThickness = v; }
    // 1 diagonal cross, 2 plus, 3 square, 4 circle, 5 triangle up, 6 triangle down.
    int Symbol() const { return m_Symbol; }
    void SetSymbol(int v) { m_Symbol = v; }
    bool ShowSymbol() const { return m_ShowSymbol; }
    void SetShowSymbol(bool v) { m_ShowSymbol = v; }
    plessa::OleColor LineColour() const { return m_LineColour; }
    void SetLineColour(plessa::OleColor v) { m_LineColour = v; }
    QString Title() const { return m_Title; }
    void SetTitle(const QString &v) { m_Title = v; }

private:
    std::vector<double> m_X, m_Y;
    int m_LowerBound = 0;
    QString m_Title;
    plessa::OleColor m_LineColour = 0;
    int m_LineThickness = 1;
    bool m_ShowSymbol = false;
    int m_SymbolSize = 3;
    int m_Symbol = 0;
    bool m_Shown = true;
    int m_Left = 0, m_Top = 0, m_Right = 0, m_Bottom = 0;
};
