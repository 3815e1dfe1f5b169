/*
 * Holds a series' X and Y arrays and its key cell. The variant SetData and GetData convert between
 * lists and the same vectors, so a client with only names reaches the same storage.
 */
#include "TimeSeries.h"

#include <optional>

namespace {

// Gives nullopt when the value is no list or any item fails to convert, so a partly numeric list
// is refused whole; an empty list gives an empty vector.
std::optional<std::vector<double>> Numbers(const QVariant &v)
{
    if (!v.canConvert<QVariantList>())
        return std::nullopt;
    std::vector<double> out;
    for (const QVariant &item : v.value<QVariantList>()) {
        bool ok = false;
        const double d = item.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        out.push_back(d);
    }
    return out;
}

QVariantList List(const std::vector<double> &values)
{
    QVariantList out;
    out.reserve(qsizetype(values.size()));
    for (double d : values)
        out.append(d);
    return out;
}

} // namespace

void CTimeSeries::SetData(const std::vector<double> &x, const std::vector<double> &y, int lowerBound)
{
    m_x = x;
    m_y = y;
    m_lowerBound = lowerBound;
}

void CTimeSeries::GetData(std::vector<double> &x, std::vector<double> &y) const
{
    x = m_x;
    y = m_y;
}

void CTimeSeries::SetData(const QVariant &X, const QVariant &Y)
{
    auto x = Numbers(X), y = Numbers(Y);
    // Both lists must convert, or neither array changes; the lower bound is set to 0.
    if (x && y)
        SetData(*x, *y, 0);
}

void CTimeSeries::GetData(QVariant &X, QVariant &Y) const
{
    X = List(m_x);
    Y = List(m_y);
}

void CTimeSeries::SetRect(int X1, int Y1, int X2, int Y2)
{
    m_left = X1;
    m_top = Y1;
    m_right = X2;
    m_bottom = Y2;
}

bool CTimeSeries::HitTest(int X, int Y) const
{
    // Edges count as inside; with the default all-zero cell only the point (0, 0) hits.
    return m_left <= X && X <= m_right && m_top <= Y && Y <= m_bottom;
}
