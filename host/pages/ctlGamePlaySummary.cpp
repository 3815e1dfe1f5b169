/*
 * Draws a status strip with two bars on either side of its centre and a name at each end. Each
 * setter stores a caption and a green width in pixels, then asks for a repaint. paintEvent reads
 * only this stored state, so SetComplete, SetGameName and SetPlayerName may be called in any
 * order. SetTimeLimit must come before SetTimeLeft, because the limit decides whether the time bar
 * counts down or shows the time taken. Names are sized by Fit at paint time, from the room left
 * beside the bars.
 */
#include "pages/ctlGamePlaySummary.h"

#include "core/Globals.h"
#include "pages/FaceButton.h"
#include "presentation/Settings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

ctlGamePlaySummary::ctlGamePlaySummary(QWidget *parent) : QWidget(parent)
{
    setFont(HostFont(9.75, true));
    resize(620, StripHeight);
}

QRect ctlGamePlaySummary::CompleteBar() const
{
    // The bars sit 3 pixels on either side of the centre. At width 620 the complete bar spans x
    // 175 to 306 and the time bar starts at 313, both 3 pixels from the strip's top.
    return QRect(width() / 2 - BarWidth - 3, (height() - BarHeight) / 2, BarWidth, BarHeight);
}

QRect ctlGamePlaySummary::TimeBar() const
{
    return QRect(width() / 2 + 3, (height() - BarHeight) / 2, BarWidth, BarHeight);
}

void ctlGamePlaySummary::SetComplete(int percent)
{
    m_percentCaption = LangText(4500) + QLatin1Char(' ') + QString::number(percent) + QLatin1Char('%');
    // The product is taken in 64 bits so it cannot overflow. For example, 50 percent gives 132 *
    // 50 / 100 = 66 green pixels. Values outside 0 to 100 are clamped to the bar's width.
    m_completeGreen = std::clamp(int(qint64(BarWidth) * percent / 100), 0, BarWidth);
    update();
}

void ctlGamePlaySummary::SetTimeLeft(int t)
{
    // The two prefixes are looked up on the first call only and kept from then on.
    if (m_leftPrefix.isEmpty()) {
        m_leftPrefix = LangText(4501) + QLatin1Char(' ');
        m_takenPrefix = LangText(4502) + QLatin1Char(' ');
    }
    if (m_timeLimit != 0) {
        m_timeCaption = m_leftPrefix + QString::number(t);
        // A limit of 60 with 15 left gives 132 * 15 / 60 = 33 green pixels.
        m_timeGreen = std::clamp(int(qint64(BarWidth) * t / m_timeLimit), 0, BarWidth);
    } else {
        // With no limit, t is negated before it is formatted, and the bar stays fully green.
        m_timeCaption = m_takenPrefix + FormatTime(-t, false);
        m_timeGreen = BarWidth;
    }
    update();
}

void ctlGamePlaySummary::SetGameName(const QString &name)
{
    m_game = name;
    update();
}

void ctlGamePlaySummary::SetPlayerName(const QString &name)
{
    m_player = name;
    update();
}

void ctlGamePlaySummary::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    const QColor ink(0x1e, 0x2a, 0x44);
    // The bar is filled red, then green from the left for the given width, both clipped to the
    // rounded outline. restore drops the clip before the outline is stroked and the caption is
    // written, so the stroke is not cut.
    const auto bar = [&](const QRect &r, int green, const QString &caption) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(r), 4, 4);
        p.save();
        p.setClipPath(clip);
        p.fillRect(r, QColor(255, 0, 0));
        p.fillRect(QRect(r.left(), r.top(), green, r.height()), QColor(0, 255, 0));
        p.restore();
        p.setPen(QColor(0x30, 0x30, 0x30));
        p.drawPath(clip);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, caption);
    };
    const QRect complete = CompleteBar();
    const QRect time = TimeBar();
    bar(complete, m_completeGreen, m_percentCaption);
    bar(time, m_timeGreen, m_timeCaption);
    p.setPen(ink);
    const auto write = [&p](const QRect &r, Qt::Alignment align, const Fitted &name) {
        p.setFont(name.font);
        p.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, name.text);
    };
    write(GameNameRect(), Qt::AlignLeft, ShownGameName());
    write(PlayerNameRect(), Qt::AlignRight, ShownPlayerName());
}

// The names run from 3 pixels inside the strip's ends to 3 pixels before the bars.
QRect ctlGamePlaySummary::GameNameRect() const
{
    const int right = CompleteBar().left() - 3;
    // max(0, ...) keeps the width from going negative when the strip is narrower than the bars
    // need.
    return QRect(NameEdge, 0, std::max(0, right - NameEdge), height());
}

QRect ctlGamePlaySummary::PlayerNameRect() const
{
    // right() + 1 is the first pixel past the bar, since QRect::right() is left + width - 1.
    const int left = TimeBar().right() + 1 + 3;
    return QRect(left, 0, std::max(0, width() - NameEdge - left), height());
}

ctlGamePlaySummary::Fitted ctlGamePlaySummary::Fit(const QString &text, int width) const
{
    // Whole in the strip's font, else whole in a smaller one, else cut at the smallest.
    QFont f = font();
    // The size steps down 0.75 points per try, and the 0.01 slack stops floating-point error from
    // skipping the last size. From 9.75 the sizes tried are 9.75, 9.0 and 8.25.
    for (double points = f.pointSizeF(); points >= SmallestPoints - 0.01; points -= 0.75) {
        f.setPointSizeF(points);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            return {text, f};
    }
    f.setPointSizeF(SmallestPoints);
    return {QFontMetrics(f).elidedText(text, Qt::ElideRight, width), f};
}
