// The HTTP transfer against a real HTTP server on the loopback address, scripted per request.
#include "net/HttpTransfer.h"

#include "LoopbackServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using net::HttpTransfer;

namespace {

struct Outcome {
    bool finished;
    int error;
    QString statusLine;
};

Outcome Fetch(HttpTransfer &transfer, const QString &url)
{
    QSignalSpy finished(&transfer, &HttpTransfer::Finished);
    transfer.Get(QUrl(url));
    Outcome o;
    o.finished = finished.wait(10000);
    o.error = transfer.ErrorCode();
    const QString h = transfer.ResponseHeaders();
    o.statusLine = h.left(h.indexOf("\r\n"));
    return o;
}

bool Mapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/" + library);
}

} // namespace

// The network library comes with the first request, not with the transfer's construction,
// and the installed program does not load it, nor Qt's network module, when it starts.
// First in this file: no earlier request has loaded the library.
TEST(HttpTransfer, NetworkLibraryComesWithTheFirstRequest)
{
    HttpTransfer transfer;
    transfer.SetTimeout(5000);
    EXPECT_FALSE(Mapped("libKelnet.so"));
    LoopbackServer server;
    server.script = {200};
    const Outcome o = Fetch(transfer, server.Url("/first"));
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.error, 0);
    EXPECT_EQ(o.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(Mapped("libKelnet.so"));

    QProcess readelf;
    readelf.start("readelf", {"-d", "-W", qEnvironmentVariable("KELVARA_APP_DIR") + "/Kelvara"});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    int needed = 0;
    for (const QByteArray &line : readelf.readAllStandardOutput().split('\n')) {
        if (!line.contains("(NEEDED)"))
            continue;
        ++needed;
        EXPECT_FALSE(line.contains("Network") || line.contains("Kelnet")) << line.toStdString();
    }
    EXPECT_GT(needed, 0);
}

// Any whole answer is a finished transfer with its status line, a redirect included (it is
// not followed); an answer cut short, too long or late is an error with no headers.
TEST(HttpTransfer, AnswersAndFailures)
{
    struct Case {
        int answer;
        int error;
        const char *statusLine;
    };
    const Case cases[] = {
        {200, 0, "HTTP/1.1 200 OK"},
        {500, 0, "HTTP/1.1 500 Internal Server Error"},
        {302, 0, "HTTP/1.1 302 Internal Server Error"},
        {LoopbackServer::Endless, HttpTransfer::AnswerTooLong, ""},
        {LoopbackServer::Huge, HttpTransfer::AnswerTooLong, ""},
        {LoopbackServer::Hang, HttpTransfer::TimedOut, ""},
        {LoopbackServer::StatusThenHang, HttpTransfer::TimedOut, ""},
        {LoopbackServer::StatusThenClose, 2 /* remote host closed */, ""},
    };
    for (const Case &c : cases) {
        LoopbackServer server;
        server.body = "ok";
        server.script = {c.answer};
        HttpTransfer transfer;
        transfer.SetTimeout(1000);
        const Outcome o = Fetch(transfer, server.Url("/a/b?x=1%202"));
        ASSERT_TRUE(o.finished) << c.answer;
        EXPECT_EQ(o.error, c.error) << c.answer;
        EXPECT_EQ(o.statusLine, QString(c.statusLine)) << c.answer;
        EXPECT_EQ(server.requests, QStringList{"/a/b?x=1%202"}) << c.answer;
        EXPECT_FALSE(transfer.StillExecuting());
    }

    HttpTransfer transfer;
    const Outcome refused = Fetch(transfer, QStringLiteral("http://127.0.0.1:%1/").arg(LoopbackServer::RefusingPort()));
    ASSERT_TRUE(refused.finished);
    EXPECT_EQ(refused.error, 1);   // connection refused
    EXPECT_EQ(transfer.ResponseHeaders(), "");
}

// A head too long to be a service's own ends the transfer as soon as it passes its bound,
// long before the service would have sent it all, with no headers kept. Heads near the
// bound, and answers cut into pieces or with LF line ends, still count.
TEST(HttpTransfer, HostileHeadsEndAtTheirBound)
{
    const int cases[] = {LoopbackServer::LongHeaderLine, LoopbackServer::ManyHeaderLines,
                         LoopbackServer::LongStatusLine};
    for (const int answer : cases) {
        LoopbackServer server;
        server.script = {answer};
        HttpTransfer transfer;
        transfer.SetTimeout(20000);
        const Outcome o = Fetch(transfer, server.Url("/h"));
        ASSERT_TRUE(o.finished) << answer;
        EXPECT_EQ(o.error, HttpTransfer::HeadersTooLong) << answer;
        EXPECT_EQ(transfer.ResponseHeaders(), "") << answer;
    }
}

TEST(HttpTransfer, HeadsWithinTheBoundAndUnusualShapes)
{
    const QByteArray bigHeader = "X-Big: " + QByteArray(HttpTransfer::MaxHeaderBytes - 200, 'b') + "\r\n";
    QByteArray manyLines;
    for (int i = 0; i < HttpTransfer::MaxHeaderLines - 2; ++i)
        manyLines += "X-" + QByteArray::number(i) + ": v\r\n";
    struct Case {
        const char *name;
        QByteArray answer;
        int error;
        const char *statusLine;
    };
    const Case cases[] = {
        {"near the byte bound", "HTTP/1.1 200 OK\r\n" + bigHeader + "Content-Length: 2\r\n\r\nok", 0, "HTTP/1.1 200 OK"},
        {"near the line bound", "HTTP/1.1 200 OK\r\n" + manyLines + "Content-Length: 2\r\n\r\nok", 0, "HTTP/1.1 200 OK"},
        {"LF line ends", "HTTP/1.0 200 OK\nContent-Length: 2\n\nok", 0, "HTTP/1.0 200 OK"},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 0,
         "HTTP/1.1 200 OK"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n3;x=1\r\nabc\r\n0\r\n\r\n", 0,
         "HTTP/1.1 200 OK"},
        {"chunked, cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n20\r\nok", 2, ""},
        {"body to the close", "HTTP/1.1 404 Not Found\r\n\r\nnothing here", 0, "HTTP/1.1 404 Not Found"},
        {"no HTTP answer", "SSH-2.0-OpenSSH\r\n\r\n", HttpTransfer::ProtocolFailure, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok", HttpTransfer::ProtocolFailure, ""},
    };
    for (const Case &c : cases) {
        LoopbackServer server;
        server.raw = {c.answer};
        HttpTransfer transfer;
        transfer.SetTimeout(5000);
        const Outcome o = Fetch(transfer, server.Url("/r"));
        ASSERT_TRUE(o.finished) << c.name;
        EXPECT_EQ(o.error, c.error) << c.name;
        EXPECT_EQ(o.statusLine, QString(c.statusLine)) << c.name;
    }
}

// A cancelled request, or one replaced by a new Get, never raises Finished.
TEST(HttpTransfer, CancelAndReplaceDropTheRunningRequest)
{
    LoopbackServer server;
    server.script = {LoopbackServer::Hang, LoopbackServer::Hang, 200};
    HttpTransfer transfer;
    QSignalSpy finished(&transfer, &HttpTransfer::Finished);

    transfer.Get(QUrl(server.Url("/first")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 5000));
    transfer.Cancel();
    EXPECT_FALSE(transfer.StillExecuting());
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 0);

    transfer.Get(QUrl(server.Url("/second")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 2; }, 5000));
    transfer.Get(QUrl(server.Url("/third")));
    ASSERT_TRUE(finished.wait(5000));
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(transfer.ErrorCode(), 0);
    EXPECT_TRUE(transfer.ResponseHeaders().startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(server.requests, (QStringList{"/first", "/second", "/third"}));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
