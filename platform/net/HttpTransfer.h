#pragma once
// One HTTP GET at a time over a socket of its own, driven by its signals: start a request,
// learn when it has finished, then read its error code and its response headers. The whole
// answer is bounded: the status line and headers by MaxHeaderBytes and MaxHeaderLines, the
// body by MaxBodyBytes, so a service that streams or sends endless headers cannot grow the
// program's memory or time.
//
// The sockets are in the component library Kelnet (net::HttpSocket, with Qt's network
// module), loaded from the platform library's folder at the first request: a program that
// never goes on the network never loads them.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace net {

struct HttpLimits {
    static constexpr int ClosedEarly = 2;        // QNetworkReply::RemoteHostClosedError
    static constexpr int TimedOut = 4;           // QNetworkReply::TimeoutError
    static constexpr int ProtocolFailure = 399;  // QNetworkReply::ProtocolFailure
    static constexpr int UnknownNetworkError = 99; // QNetworkReply::UnknownNetworkError
    static constexpr int AnswerTooLong = 1000;
    static constexpr int HeadersTooLong = 1001;
    // Only the status line matters: the body is read and dropped, and a longer one ends the
    // transfer.
    static constexpr qint64 MaxBodyBytes = 64 * 1024;
    // The status line and every header together, line ends included.
    static constexpr qint64 MaxHeaderBytes = 64 * 1024;
    static constexpr int MaxHeaderLines = 256;
};

// What the network library's transfer object does; HttpTransfer's members say how.
// It raises its own Finished() signal.
class HttpTransport : public HttpLimits {
public:
    virtual ~HttpTransport() = default;
    virtual void SetTimeout(int milliseconds) = 0;
    virtual void Get(const QUrl &url) = 0;
    virtual void Cancel() = 0;
    virtual bool StillExecuting() const = 0;
    virtual int ErrorCode() const = 0;
    virtual QString ResponseHeaders() const = 0;
};

class HttpTransfer : public QObject, public HttpLimits {
    Q_OBJECT
public:
    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    // The longest a request may take before it fails with TimedOut. Default 30 s.
    void SetTimeout(int milliseconds);

    // Starts a GET of the address; one still running is dropped first (without Finished).
    // When the network library cannot be loaded, the request fails with
    // UnknownNetworkError (raised from the event loop, as every outcome is).
    void Get(const QUrl &url);
    // Drops the running request; Finished is not raised for it.
    void Cancel();
    bool StillExecuting() const;

    // Of the last finished request: 0 when the whole answer came, else a network error
    // number as Qt's network access numbers them (1 refused, 2 closed, 3 host not found,
    // TimedOut, ...), AnswerTooLong when the body passed MaxBodyBytes, HeadersTooLong when
    // the status line and headers passed their bounds. An answer cut short is an error,
    // whatever its status.
    int ErrorCode() const;
    // The status line and the headers as the service sent them, each line ended by "\r\n":
    // "HTTP/1.1 200 OK\r\nName: value\r\n..."; empty when no whole answer came.
    QString ResponseHeaders() const;

signals:
    void Finished();

private:
    // The network library's object, made at the first request; null when it cannot be.
    HttpTransport *Transport();

    QObject *m_object = nullptr;  // owned (a child)
    HttpTransport *m_transport = nullptr;
    bool m_tried = false;
    int m_timeoutMs = 30000;
    // A request made without the library: it fails from the event loop.
    bool m_failing = false;
    int m_failTicket = 0;
};

} // namespace net

Q_DECLARE_INTERFACE(net::HttpTransport, "Kelvara.Net.HttpTransport/1")
