/*
 * Factory helpers that give the plain pages a shared bold title label and a rounded,
 * half-transparent list. Each widget is parented to the given widget, which owns it and deletes
 * it.
 */
#include "pages/LeastPageStyle.h"

#include "pages/FaceButton.h"

#include <QLabel>
#include <QListWidget>

namespace leastpage {

QLabel *Title(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFont(HostFont(16, true));
    label->setStyleSheet(QStringLiteral("color: #163a5f;"));
    return label;
}

QListWidget *List(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setFont(HostFont(11));
    // An alpha of 200 lets the page behind show faintly through the list background.
    list->setStyleSheet(QStringLiteral(
        "QListWidget { background: rgba(255,255,255,200); border: 1px solid #9fb3cc; border-radius: 6px; }"
        "QListWidget::item { padding: 4px; }"
        "QListWidget::item:selected { background: #1f7a8c; color: white; }"));
    return list;
}

} // namespace leastpage
