#pragma once
// One line series of the chart: its points, its look and its key cell. Made only by the
// chart (VarnelChart::AddTimeSeries); callers fill it and keep it as long as they like.
// Every member is also reached by name and dispatch number, so a client that has only
// names can give a series its data and look.
#include "ChartMath.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

class PLESSA_EXPORT CTimeSeries : public QObject {
    Q_OBJECT
    Q_CLASSINFO("DispIds",
                "SetRect=0x60030007;HitTest=0x60030008;Shown=0x68030006;SetData=0x60030009;"
                "SymbolSize=0x68030005;LineThickness=0x68030004;Symbol=0x68030003;ShowSymbol=0x68030002;"
                "LineColour=0x68030001;Title=0x68030000;GetData=0x6003000A")
    Q_PROPERTY(bool Shown READ Shown WRITE SetShown)
    Q_PROPERTY(int SymbolSize READ SymbolSize WRITE SetSymbolSize)
    Q_PROPERTY(int LineThickness READ LineThickness WRITE SetLineThickness)
    Q_PROPERTY(int Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(bool ShowSymbol READ ShowSymbol WRITE SetShowSymbol)
    Q_PROPERTY(uint LineColour READ LineColour WRITE SetLineColour)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)

public:
    // Replaces both arrays with copies. The arrays share one lower bound: the index of
    // their first element (the X of that point under even spread).
    void SetData(const std::vector<double> &x, const std::vector<double> &y, int lowerBound);
    void GetData(std::vector<double> &x, std::vector<double> &y) const;
    // The same by name: lists of numbers, indexed from 0. A value that is not a list of
    // numbers changes nothing.
    Q_INVOKABLE void SetData(const QVariant &X, const QVariant &Y);
    Q_INVOKABLE void GetData(QVariant &X, QVariant &Y) const;
    const std::vector<double> &XValues() const { return m_x; }
    const std::vector<double> &YValues() const { return m_y; }
    int LowerBound() const { return m_lowerBound; }

    // The key cell: left X1, top Y1, right X2, bottom Y2; edges count as inside.
    Q_INVOKABLE void SetRect(int X1, int Y1, int X2, int Y2);
    Q_INVOKABLE bool HitTest(int X, int Y) const;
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
