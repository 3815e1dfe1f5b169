// A small component library for the component layer's tests.
#include "com/ComServer.h"
#include "core/Error.h"
#include "core/EventGuard.h"
#include "gdi/Gdi.h"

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

// Reads and uses the platform layer's state from inside the library: it must be the
// creator's, not a copy of the library's own.
class State : public QObject {
    Q_OBJECT
public:
    explicit State(QWidget *) {}
    Q_INVOKABLE QString registryFolder() const { return com::RegistryFolder(); }
    Q_INVOKABLE int liveObjects() const { return gdi::LiveObjectCount(); }
    Q_INVOKABLE qlonglong createContext() const { return gdi::CreateCompatibleDC(); }
    Q_INVOKABLE int bitmapWidth(qlonglong bitmap) const { return gdi::BitmapImage(gdi::HBitmap(bitmap))->width(); }
    Q_INVOKABLE bool fail() const
    {
        return kel::Guarded("State failed.", [] { throw kel::Error(5, "State", "Invalid procedure call"); });
    }
    Q_INVOKABLE bool failQuietly() const
    {
        return kel::Quietly([] { throw kel::Error(5, "State", "Invalid procedure call"); });
    }
};

KELVARA_COM_SERVER("KelTest",
    KELVARA_COM_CLASS(Probe),
    KELVARA_COM_CLASS(Plain),
    KELVARA_COM_CLASS(Failing),
    KELVARA_COM_CLASS(State))

#include "TestComponent.moc"
