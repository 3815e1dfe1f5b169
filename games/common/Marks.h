#pragma once
// The tick and cross a game shows on an answer (on Pindle's picture box), for the games
// and templates that show them.
#include <cTransPictureBox.h>

#include <QImage>

namespace kgame {

// A hidden, borderless 70 × 70 mark on the area.
inline cTransPictureBox *MakeMark(QWidget *parent)
{
    auto *mark = new cTransPictureBox(parent);
    mark->setBorderStyle(0);
    mark->setStyle(0);
    mark->resize(70, 70);
    mark->hide();
    return mark;
}

// The mark takes its picture's size: a box larger than its picture would show the
// unpainted margin in the box's own colour.
inline void SetMarkPicture(cTransPictureBox *mark, const QImage &picture)
{
    if (!picture.isNull())
        mark->resize(picture.size());
    mark->setPictureFile(picture);
}

} // namespace kgame
