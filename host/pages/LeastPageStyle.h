#pragma once
// Shared look of the plain pages that stand in while the full pages are not there.
#include <QString>

class QLabel;
class QListWidget;
class QWidget;

namespace leastpage {
QLabel *Title(QWidget *parent, const QString &text);
QListWidget *List(QWidget *parent);
} // namespace leastpage
