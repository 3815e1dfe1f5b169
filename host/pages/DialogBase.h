#pragma once
// What the host's skinned dialogs share: no title bar, the skin's dialog picture as the
// background (set through the framework's SkinPicbox), and a drag by the background or by a
// title label with the left mouse button.
#include <QDialog>
#include <QImage>

class QPainter;

class DialogBase : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ picture WRITE setPicture)
    Q_PROPERTY(QImage PictureFile READ picture WRITE setPicture)
public:
    explicit DialogBase(QWidget *parent = nullptr);
    ~DialogBase() override;

    // Places the dialog over the centre of owner's window (a box over a dialog sits on it).
    void CentreOn(QWidget *owner);

    QImage picture() const { return m_picture; }
    void setPicture(const QImage &image);

    // A press on this child drags the dialog as well.
    void DragBy(QWidget *child);
    // Paints the dialog's background as the dialog shows it, over the dialog's whole area.
    void PaintBackground(QPainter &p) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool StartDrag(QMouseEvent *event);
    QImage m_picture;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
