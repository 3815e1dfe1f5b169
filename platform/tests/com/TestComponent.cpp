// A small component library for the component layer's tests.
#include "com/ComServer.h"
#include "core/Error.h"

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

// Its errors must reach the creator as the same error type, across the library boundary.
class Failing : public QObject {
    Q_OBJECT
public:
    explicit Failing(QWidget *) { throw kel::Error(380, "Failing", "Invalid property value"); }
};

KELVARA_COM_SERVER("KelTest",
    KELVARA_COM_CLASS(Probe),
    KELVARA_COM_CLASS(Plain),
    KELVARA_COM_CLASS(Failing))

#include "TestComponent.moc"
