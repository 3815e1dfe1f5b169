#pragma once
// The host dialogs' two-face text button: the skin's up picture at rest, its down picture
// while pressed, the caption centred on top. The framework's SkinButton sets both faces.
#include <QAbstractButton>
#include <QImage>

class FaceButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QImage PictureUp READ pictureUp WRITE setPictureUp)
    Q_PROPERTY(QImage PictureDown READ pictureDown WRITE setPictureDown)
public:
    explicit FaceButton(QWidget *parent = nullptr);

    QImage pictureUp() const { return m_up; }
    void setPictureUp(const QImage &image);
    QImage pictureDown() const { return m_down; }
    void setPictureDown(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_up;
    QImage m_down;
    QImage m_upFace;   // the pictures with their see-through colour cut out
    QImage m_downFace;
};

// The font of the host's pages, at a size in points.
QFont HostFont(double points, bool bold = false);
