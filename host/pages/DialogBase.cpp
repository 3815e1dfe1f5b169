#include "pages/DialogBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// The corners and edges of the dialog picture kept at their own size; the middle stretches.
constexpr int kSlice = 16;

} // namespace

DialogBase::DialogBase(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
}

DialogBase::~DialogBase() = default;

void DialogBase::CentreOn(QWidget *owner)
{
    if (!owner)
        return;
    const QRect r = owner->window()->frameGeometry();
    move(r.center() - rect().center());
}

void DialogBase::setPicture(const QImage &image)
{
    m_picture = image;
    update();
}

void DialogBase::DragBy(QWidget *child)
{
    child->installEventFilter(this);
}

void DialogBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintBackground(p);
}

void DialogBase::PaintBackground(QPainter &p) const
{
    if (!m_picture.isNull()) {
        // The whole picture at the dialog's size: corners and edges as drawn, the middle
        // stretched, so every size keeps its border on all four sides.
        const int sx = std::min(kSlice, m_picture.width() / 3), sy = std::min(kSlice, m_picture.height() / 3);
        qDrawBorderPixmap(&p, rect(), QMargins(sx, sy, sx, sy), QPixmap::fromImage(m_picture));
    } else {
        // Before a skin is chosen: a quiet panel.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
        g.setColorAt(1, QColor(0xdc, 0xe4, 0xf0));
        p.fillRect(rect(), g);
    }
}

bool DialogBase::StartDrag(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    return true;
}

void DialogBase::mousePressEvent(QMouseEvent *event)
{
    if (!StartDrag(event))
        QDialog::mousePressEvent(event);
}

void DialogBase::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void DialogBase::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

bool DialogBase::eventFilter(QObject *watched, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (StartDrag(mouse))
            return true;
        break;
    case QEvent::MouseMove:
        if (m_dragging) {
            mouseMoveEvent(mouse);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
