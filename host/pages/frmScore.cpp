/*
 * Builds the score sheet: a title, four caption and value rows of which only the points row starts
 * visible, a hidden star and a hidden OK button. Prepare fills every text, keeps the award flag
 * and starts a one-second timer. Each tick runs RevealNext, which shows the next hidden row; the
 * total row also brings the OK button and, with an award, the star. Until the OK button shows,
 * reject refuses to close, so Esc cannot cut the reveal short. ShowScore runs these in order:
 * create, prepare, centre, run modally, then delete the sheet if it still exists.
 */
#include "pages/frmScore.h"

#include "core/Globals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"

#include "VarnelButton.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QtMath>

// Ten vertices alternate between the outer radius and the inner one (0.45 of it), starting
// straight up at -π/2 and stepping 36°. For 49 x 47 the centre is (24.5, 24.5), the outer radius
// is 47/2 - 2 = 21.5 and the inner one is 9.675. The background is filled transparent.
QImage AwardStarPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width / 2.0, height / 2.0 + 1);
    const double outer = std::min(width, height) / 2.0 - 2, inner = outer * 0.45;
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // The first vertex starts the path and the other nine draw lines from it.
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    // The gradient's centre sits up and to the left of the star's centre, so the light part falls
    // on the upper left.
    QRadialGradient g(c - QPointF(outer / 4, outer / 4), outer * 1.2);
    g.setColorAt(0, QColor(0xff, 0xf6, 0xa8));
    g.setColorAt(0.6, QColor(0xff, 0xc8, 0x1e));
    g.setColorAt(1, QColor(0xe0, 0x8a, 0x00));
    p.fillPath(star, g);
    p.setPen(QPen(QColor(0xa8, 0x5c, 0x00), 1.4));
    p.drawPath(star);
    return image;
}

frmScore::frmScore(QWidget *parent) : DialogBase(parent)
{
    setFixedSize(306, 212);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblGameOver"));
    m_title->setGeometry(7, 2, 293, 30);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(HostFont(15.75, true));
    DragBy(m_title);
    // The total row sits 38 pixels below the level bonus row, while the other rows are 29 pixels
    // apart.
    const int tops[4] = {36, 65, 94, 132};
    const char *rows[4] = {"Points", "TimeBonus", "LevelBonus", "Total"};
    for (int i = 0; i < 4; ++i) {
        m_caps[i] = new QLabel(this);
        m_caps[i]->setObjectName(QStringLiteral("cap") + QLatin1String(rows[i]));
        m_caps[i]->setGeometry(3, tops[i], 164, 29);
        m_values[i] = new QLabel(this);
        m_values[i]->setObjectName(QStringLiteral("lbl") + QLatin1String(rows[i]));
        m_values[i]->setGeometry(i == 3 ? 175 : 174, tops[i] + 1, 47, 29);
        for (QLabel *l : {m_caps[i], m_values[i]}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setFont(HostFont(14.25));
            l->setTextFormat(Qt::PlainText);
            // Only row 0 starts visible. RevealNext shows the others by finding the first one that
            // is still hidden.
            l->setVisible(i == 0);
        }
    }
    m_star = new QLabel(this);
    m_star->setObjectName(QStringLiteral("picStar"));
    m_star->setGeometry(242, 121, 49, 47);
    m_star->setPixmap(QPixmap::fromImage(AwardStarPicture(49, 47)));
    m_star->hide();
    m_ok = new VarnelButton(this);
    m_ok->setObjectName(QStringLiteral("butOK"));
    m_ok->setGeometry(93, 179, 120, 23);
    m_ok->setFont(HostFont(9.75, true));
    m_ok->hide();
    // The button only appears together with the total, so the reject override lets this close go
    // through.
    connect(m_ok, &VarnelButton::Click, this, &QDialog::close);
    m_tmrShow = new QTimer(this);
    m_tmrShow->setInterval(1000);
    // The timer is not single-shot, so it keeps firing after the total is shown. Those later ticks
    // find no hidden row and do nothing.
    connect(m_tmrShow, &QTimer::timeout, this, &frmScore::RevealNext);
}

void frmScore::reject()
{
    // The sheet closes only once its OK button is there.
    if (m_ok->isVisibleTo(this))
        DialogBase::reject();
}

void frmScore::Prepare(int points, int timeBonus, int level, int levelBonus, int total, bool award)
{
    // Without a framework the sheet keeps its default look.
    if (gFramework) {
        gFramework->SkinButton(m_ok);
        gFramework->SkinPicbox(this);
    }
    // "<x>" in the level caption becomes the level number, so level 3 puts "3" in its place.
    m_caps[2]->setText(LangText(4602).replace(QStringLiteral("<x>"), QString::number(level)));
    m_values[0]->setText(QString::number(points));
    m_values[1]->setText(QString::number(timeBonus));
    m_values[2]->setText(QString::number(levelBonus));
    m_values[3]->setText(QString::number(total));
    m_caps[0]->setText(LangText(4600));
    m_title->setText(LangText(304));
    m_caps[1]->setText(LangText(4601));
    m_caps[3]->setText(LangText(4603));
    m_ok->setCaption(LangText(1));
    m_Award = award;
    // The first tick comes one second later and shows the time bonus.
    m_tmrShow->start();
    HostSound(QStringLiteral("shortbeep"));
}

void frmScore::RevealNext()
{
    // Tick 1 shows row 1 (time bonus), tick 2 shows row 2 (level bonus), and tick 3 shows row 3
    // (total) together with the OK button and the award star.
    for (int row = 1; row < 4; ++row) {
        if (!m_values[row]->isVisibleTo(this)) {
            m_values[row]->show();
            m_caps[row]->show();
            if (row == 3) {
                m_star->setVisible(m_Award);
                m_ok->show();
                HostSound(m_Award ? QStringLiteral("ding") : QStringLiteral("shortbeep"));
            } else {
                HostSound(QStringLiteral("shortbeep"));
            }
            return;
        }
    }
}

void frmScore::ShowScore(QWidget *parent, int points, int, int timeBonus, int level,
                         int levelBonus, int total, bool award)
{
    // The sheet has parent as its owner, so it may be destroyed while exec runs. The QPointer
    // becomes null in that case, and the delete is skipped.
    QPointer<frmScore> sheet = new frmScore(parent);
    sheet->Prepare(points, timeBonus, level, levelBonus, total, award);
    sheet->CentreOn(parent);
    sheet->exec();
    if (sheet)
        delete sheet.data();
}
