#include "TimeSeries.h"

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

void CTimeSeries::SetRect(int x1, int y1, int x2, int y2)
{
    m_left = x1;
    m_top = y1;
    m_right = x2;
    m_bottom = y2;
}

bool CTimeSeries::HitTest(int x, int y) const
{
    return m_left <= x && x <= m_right && m_top <= y && y <= m_bottom;
}
