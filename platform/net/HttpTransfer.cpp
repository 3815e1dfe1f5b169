/*
 * Creates the network library's transport at the first request and hands each call to it; when
 * that library cannot be loaded, the transfer fails requests itself. Transport() loads, casts and
 * parents the object once and forwards its Finished signal. Without a transport, Get queues a
 * failure on the event loop, which m_failing and m_failTicket can still withdraw.
 */
#include "net/HttpTransfer.h"

#include "com/Com.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <dlfcn.h>

namespace net {

namespace {

using GetClassObjectFn = int (*)(const char *, void **);

// The network library's transfer class, from the folder the platform library was loaded
// from (the installation folder). Null when it cannot be loaded.
QObject *CreateSocket()
{
    // dladdr on a function of the platform library gives the path of the shared object it was
    // loaded from, and the network library is looked for beside it.
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void *>(&com::RegistryFile), &self) || !self.dli_fname)
        return nullptr;
    const QString path = QFileInfo(QFile::decodeName(self.dli_fname)).absolutePath() + QStringLiteral("/libKelnet.so");
    // Loaded once; it stays loaded for the rest of the run, as every component library does.
    static void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto getClassObject = reinterpret_cast<GetClassObjectFn>(dlsym(library, "DllGetClassObject"));
    void *factory = nullptr;
    if (!getClassObject || getClassObject("HttpSocket", &factory) != com::S_OK || !factory)
        return nullptr;
    return static_cast<com::ClassFactory *>(factory)->CreateInstance(nullptr);
}

} // namespace

HttpTransfer::HttpTransfer(QObject *parent) : QObject(parent) {}

HttpTransfer::~HttpTransfer() = default;

HttpTransport *HttpTransfer::Transport()
{
    if (m_tried)
        return m_transport;
    m_tried = true;
    m_object = CreateSocket();
    if (!m_object)
        return nullptr;
    m_object->setParent(this);
    // The cast succeeds only for an object whose class declares the HttpTransport interface; any
    // other object is deleted, and the transfer stays without a transport.
    m_transport = qobject_cast<HttpTransport *>(m_object);
    if (!m_transport) {
        delete m_object;
        m_object = nullptr;
        return nullptr;
    }
    m_transport->SetTimeout(m_timeoutMs);
    // By name: the signal is the library's.
    connect(m_object, SIGNAL(Finished()), this, SIGNAL(Finished()));
    return m_transport;
}

void HttpTransfer::SetTimeout(int milliseconds)
{
    m_timeoutMs = milliseconds;
    if (m_transport)
        m_transport->SetTimeout(milliseconds);
}

void HttpTransfer::Get(const QUrl &url)
{
    if (HttpTransport *t = Transport()) {
        t->Get(url);
        return;
    }
    m_failing = true;
    // Each failed Get takes a new ticket: with tickets 1 and 2 queued before the event loop runs,
    // the first call sees 1 != 2 and returns, so Finished is raised once.
    const int ticket = ++m_failTicket;
    QTimer::singleShot(0, this, [this, ticket] {
        if (!m_failing || ticket != m_failTicket)
            return;
        m_failing = false;
        emit Finished();
    });
}

void HttpTransfer::Cancel()
{
    m_failing = false;
    if (m_transport)
        m_transport->Cancel();
}

bool HttpTransfer::StillExecuting() const
{
    return m_transport ? m_transport->StillExecuting() : m_failing;
}

int HttpTransfer::ErrorCode() const
{
    if (m_transport)
        return m_transport->ErrorCode();
    return m_tried ? UnknownNetworkError : 0;
}

QString HttpTransfer::ResponseHeaders() const
{
    return m_transport ? m_transport->ResponseHeaders() : QString();
}

} // namespace net
