#pragma once
// The games' display lettering: bold "Vennit" in dark text (the skins' game areas are
// light), and the borderless centred text boxes the games show their numbers and words in.
#include <cTransPictureBox.h>
#include <gdi/Gdi.h>

#include <QFont>

namespace kgame {

constexpr gdi::ColorRef DisplayTextColour = gdi::Rgb(28, 46, 74);

inline QFont DisplayFont(double points)
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

inline cTransPictureBox *MakeTextBox(QWidget *parent, int w, int h, double points)
{
    auto *box = new cTransPictureBox(parent);
    box->setBorderStyle(0);
    box->setAlign(1);
    box->setFont(DisplayFont(points));
    box->setForeColor(DisplayTextColour);
    box->resize(w, h);
    return box;
}

} // namespace kgame
