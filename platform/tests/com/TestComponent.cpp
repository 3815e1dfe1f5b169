// A small component library for the component layer's tests.
#include "com/ComServer.h"

#include <QWidget>

class Probe : public QWidget {
    Q_OBJECT
public:
    explicit Probe(QWidget *parent) : QWidget(parent) { setObjectName("probe"); }
};

class Plain : public QObject {
    Q_OBJECT
public:
    explicit Plain(QWidget *) {}
};

KELVARA_COM_SERVER("KelTest",
    KELVARA_COM_CLASS(Probe),
    KELVARA_COM_CLASS(Plain))

#include "TestComponent.moc"
