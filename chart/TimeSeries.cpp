#include "TimeSeries.h"

void CTimeSeries::SetData(const std::vector<double> &x, const std::vector<double> &y, int lowerBound)
{
    m_X = x;
    m_Y = y;
    m_LowerBound = lowerBound;
}

void CTimeSeries::GetData(std::vector<double> &x, std::vector<double> &y) const
{
    x = m_X;
    y = m_Y;
}

void CTimeSeries::SetRect(int x1, int y1, int x2, int y2)
{
    m_Left = x1;
    m_Top = y1;
    m_Right = x2;
    m_Bottom = y2;
}

bool CTimeSeries::HitTest(int x, int y) const
{
    return m_Left <= x && x <= m_Right && m_Top <= y && y <= m_Bottom;
}
