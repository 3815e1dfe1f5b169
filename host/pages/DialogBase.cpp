#include "pages/DialogBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <qdrawutil.h>

namespace {

// The corners and edges of the dialog picture kept at their own size; the middle stretches.
constexpr int kSlice = 16;

// A dark veil over the window a dialog is shown on, so the dialog stands out from the page
// and the game below it.
class Veil : public QWidget {
public:
    explicit Veil(QWidget *window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 80)); }
};

} // namespace

DialogBase::DialogBase(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
}

DialogBase::~DialogBase()
{
    delete m_veil.data();
}

void DialogBase::CentreOn(QWidget *owner)
{
    if (!owner)
        return;
    const QRect r = owner->window()->frameGeometry();
    move(r.center() - rect().center());
}

void DialogBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr; owner && !m_veil)
        m_veil = new Veil(owner);
}

void DialogBase::hideEvent(QHideEvent *event)
{
    delete m_veil.data();
    QDialog::hideEvent(event);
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

QColor DialogBase::FrameColour() const
{
    // The skin's own accent: the band along the top of its dialog picture.
    if (!m_picture.isNull() && m_picture.height() > 2)
        return QColor(m_picture.pixel(m_picture.width() / 2, 1)).darker(150);
    return QColor(0x4a, 0x5d, 0x79);
}

void DialogBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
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
    // A frame in the skin's colour, darker along the bottom and right like a cast shadow,
    // so the dialog stands out on a light page.
    const QColor frame = FrameColour();
    const QRect r = rect();
    p.fillRect(QRect(r.left(), r.top(), r.width(), Frame), frame);
    p.fillRect(QRect(r.left(), r.top(), Frame, r.height()), frame);
    const QColor shade = frame.darker(160);
    p.fillRect(QRect(r.left(), r.bottom() - Shadow + 1, r.width(), Shadow), shade);
    p.fillRect(QRect(r.right() - Shadow + 1, r.top(), Shadow, r.height()), shade);
    p.setPen(QColor(255, 255, 255, 150));
    p.drawRect(r.adjusted(Frame, Frame, -Shadow, -Shadow));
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
