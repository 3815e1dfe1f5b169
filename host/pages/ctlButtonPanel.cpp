/*
 * Draws and runs the button panel. Captions and IDs are two parallel lists; UpdateButtons sizes
 * the panel to them and sets the built count, and painting and mouse handling cover only the built
 * buttons. Buttons are numbered from 1 and fill columns of at most Rows() each, sharing the inner
 * width evenly. A press beeps, shows the selected face and emits Click with the button's ID.
 * Unless the selection is sticky, a single-shot timer clears that face 250 ms later. Faces come
 * from the host's skin, with plain colours when it has none.
 */
#include "pages/ctlButtonPanel.h"

#include "core/EventGuard.h"
#include "core/Globals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// index is 1 for the normal face, 2 for hover and 3 for selected. With no framework, host or skin,
// or when the lookup throws, the image is empty and PaintFace shows only the colour.
QImage Face(int index)
{
    static const char *const names[] = {"ButtonBackground", "ButtonHighlight", "ButtonSelected"};
    if (!gFramework || !gFramework->Host())
        return QImage();
    try {
        if (!gFramework->Host()->HasSkin())
            return QImage();
        return gFramework->Host()->SkinPicture(QString::fromLatin1(names[index - 1]));
    } catch (...) {
        return QImage();
    }
}

QColor LabelColour()
{
    QColor c;
    kel::Quietly([&] {
        if (gFramework && gFramework->Host())
            c = gFramework->Host()->MenuLabelColour();
    });
    // An invalid colour, from a missing host or a failed lookup, gives a fixed label colour.
    return c.isValid() ? c : QColor(0x1e, 0x2a, 0x44);
}

// A face anchored at the top and at the right edge of the rectangle, never stretched, on
// the face's own colour where the picture does not reach.
void PaintFace(QPainter &p, const QRect &r, const QImage &face, const QColor &fallback)
{
    p.save();
    p.setClipRect(r);
    p.fillRect(r, fallback);
    if (!face.isNull())
        p.drawImage(QPoint(r.right() + 1 - face.width(), r.top()), face);
    p.restore();
}

// The faces' own colours, shown where the skin has no picture for a face.
const QColor kNormalColour(0xFF, 0xFF, 0xFF);
const QColor kHoverColour(0xFF, 0xFF, 0x80);
const QColor kSelectedColour(0x80, 0xFF, 0x80);

} // namespace

ctlButtonPanel::ctlButtonPanel(QWidget *parent) : QWidget(parent)
{
    setFont(HostFont(9.75, true));
    setMouseTracking(true);
    m_tmrClick = new QTimer(this);
    m_tmrClick->setInterval(250);
    m_tmrClick->setSingleShot(true);
    connect(m_tmrClick, &QTimer::timeout, this, &ctlButtonPanel::HideSelected);
}

void ctlButtonPanel::ClearButtons()
{
    m_Captions.clear();
    m_IDs.clear();
}

void ctlButtonPanel::Add(const QString &caption, const QString &id)
{
    m_Captions << caption;
    m_IDs << id;
}

void ctlButtonPanel::Clear()
{
    // Only the built count and the hover and selected faces are reset; captions and IDs stay so
    // UpdateButtons can rebuild from them.
    m_built = 0;
    m_Hover = 0;
    m_selectedShown = false;
    update();
}

void ctlButtonPanel::UpdateButtons(QWidget *)
{
    Clear();
    const int n = Count();
    if (n == 0)
        return;
    m_building = true;
    // The height is both border bands plus one ButtonHeight per row. For 5 buttons, MaxRows 3 and
    // border style 1, that is 2 + 3 * 21 = 65. m_building keeps resizeEvent from asking for a
    // repaint during this resize.
    resize(width(), 2 * Border() + Rows() * ButtonHeight);
    m_building = false;
    m_built = n;
    update();
}

void ctlButtonPanel::SetSkin(const void *)
{
    UpdateButtons(this);
    update();
}

void ctlButtonPanel::SetBorderStyle(int style)
{
    // The inner height is measured with the old border and then kept, so turning style 1 on grows
    // the panel by 2 pixels and turning it off shrinks it by 2.
    const int inner = height() - 2 * Border();
    m_borderStyle = style;
    resize(width(), inner + 2 * Border());
    update();
}

int ctlButtonPanel::BackColor() const
{
    const QColor c = palette().color(backgroundRole());
    // Red goes lowest: a background of red 0x10, green 0x20 and blue 0x30 gives 0x302010.
    return (c.blue() << 16) | (c.green() << 8) | c.red();
}

int ctlButtonPanel::Rows() const
{
    const int n = Count();
    // For example, 7 buttons with MaxRows 3 give 3 rows, and Columns rounds 7 / 3 up to 3.
    return m_maxRows > 0 ? std::min(n, m_maxRows) : n;
}

int ctlButtonPanel::Columns() const
{
    const int rows = Rows();
    return rows > 0 ? (Count() + rows - 1) / rows : 1;
}

QRect ctlButtonPanel::ButtonRect(int index) const
{
    // Taking at least 1 row keeps the division safe when there are no buttons.
    const int rows = std::max(Rows(), 1);
    const int columns = Columns();
    const int inner = width() - 2 * Border();
    // Buttons fill column by column, so with 3 rows index 4 is column 1, row 0. Column edges come
    // from integer division, so an inner width of 100 in 3 columns splits at 0, 33, 66 and 100,
    // and no pixel is lost.
    const int column = (index - 1) / rows;
    const int left = Border() + inner * column / columns;
    const int right = Border() + inner * (column + 1) / columns;
    return QRect(left, Border() + (index - 1) % rows * ButtonHeight, right - left, ButtonHeight);
}

int ctlButtonPanel::IndexAt(const QPoint &pos) const
{
    // Only built buttons can be hit. A button with an empty ID reads as 0, so a gap takes neither
    // the hover face nor a press.
    for (int i = 1; i <= m_built; ++i)
        if (ButtonRect(i).contains(pos))
            return m_IDs.value(i - 1).isEmpty() ? 0 : i;
    return 0;
}

void ctlButtonPanel::SetHover(int index)
{
    // Leaving the hover unchanged asks for no repaint.
    if (index == m_Hover)
        return;
    m_Hover = index;
    update();
}

void ctlButtonPanel::SetSelection(int index)
{
    if (!m_Enabled)
        return;
    HideSelected();
    m_Selected = index;
    m_selectedShown = true;
    // repaint paints at once rather than at a later event-loop pass, so the selected face is drawn
    // before Click is emitted.
    repaint();
    // A sticky selection keeps its face until the next press or a call to HideSelected.
    if (!m_StickySelection)
        m_tmrClick->start();
    emit Click(ID(index));
}

void ctlButtonPanel::MarkSelected(int index)
{
    m_Selected = index;
    // An index outside 1 to Count is stored but shows no face.
    m_selectedShown = index >= 1 && index <= Count();
    update();
}

void ctlButtonPanel::HideSelected()
{
    m_selectedShown = false;
    m_Selected = 0;
    update();
}

void ctlButtonPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect inner = rect().adjusted(Border(), Border(), -Border(), -Border());
    // The background once over the whole panel: each button shows the piece under it.
    PaintFace(p, inner, Face(1), kNormalColour);
    for (int i = 1; i <= m_built; ++i) {
        const QRect row = ButtonRect(i);
        // The selected face wins over hover. Any other button shows only the background under it,
        // and the caption is drawn over either.
        if (m_selectedShown && i == m_Selected)
            PaintFace(p, row, Face(3), kSelectedColour);
        else if (i == m_Hover)
            PaintFace(p, row, Face(2), kHoverColour);
        p.setPen(LabelColour());
        p.setFont(font());
        p.drawText(row.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   m_Captions.value(i - 1));
    }
    // Border style 1 draws a one-pixel outline in the border band.
    if (Border()) {
        p.setPen(QColor(0x6a, 0x7d, 0x99));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ctlButtonPanel::mouseMoveEvent(QMouseEvent *event)
{
    SetHover(IndexAt(event->position().toPoint()));
}

void ctlButtonPanel::mousePressEvent(QMouseEvent *event)
{
    const int index = IndexAt(event->position().toPoint());
    // Hover follows the pointer even while disabled; only an enabled press on a real button beeps
    // and selects.
    SetHover(index);
    if (index == 0 || !m_Enabled)
        return;
    HostSound(QStringLiteral("highbeep"));
    SetSelection(index);
}

void ctlButtonPanel::leaveEvent(QEvent *)
{
    SetHover(0);
}

void ctlButtonPanel::resizeEvent(QResizeEvent *)
{
    // Once the buttons are built, a resize repaints. A resize during UpdateButtons's own resize,
    // or before anything is built, asks for nothing.
    if (!m_building && m_built)
        update();
}
