// The score upload against a real HTTP server on the loopback address, scripted per request.
#include "core/ScoreUpload.h"

#include "LoopbackServer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

using namespace net;

namespace {

// The score service under "/scores/"; its answers carry a short body.
struct ScriptedServer : LoopbackServer {
    ScriptedServer() { body = "ok"; }
    QString Base() const { return Url(QStringLiteral("/scores/")); }
};

std::vector<UploadJob> Jobs(int n, std::vector<int> &accepted)
{
    std::vector<UploadJob> jobs;
    for (int i = 0; i < n; ++i)
        jobs.push_back({QStringLiteral("E=a&PK=%1").arg(i + 1), [&accepted, i] { accepted.push_back(i + 1); }});
    return jobs;
}

struct RunResult {
    bool finished;
    QString error;
    std::vector<int> accepted;
    QList<int> progress;
};

RunResult RunUpload(const QString &base, int jobs, int timeoutMs = 5000)
{
    RunResult r;
    UploadRun run(base);
    run.SetTimeout(timeoutMs);
    QSignalSpy finished(&run, &UploadRun::Finished);
    QObject::connect(&run, &UploadRun::Progress, [&](int n, int) { r.progress << n; });
    run.Start(Jobs(jobs, r.accepted));
    r.finished = finished.count() > 0 || finished.wait(10000);
    r.error = r.finished ? finished.at(0).at(0).toString() : QString();
    return r;
}

} // namespace

TEST(ScoreUpload, ServiceAnswersDecideWhatIsMarked)
{
    struct Case {
        std::deque<int> script;
        int jobs;
        std::vector<int> accepted;
        QString error;
        int requests;
    };
    const Case cases[] = {
        {{200, 200}, 2, {1, 2}, "", 2},
        {{500, 500, 200}, 2, {}, "HTTP/1.1 500 Internal Server Error", 2},  // second job never tried
        {{500, 200, 200}, 2, {1, 2}, "", 3},                                 // the retry succeeds
        {{200, 500, 500}, 3, {1}, "HTTP/1.1 500 Internal Server Error", 3},
        {{302, 302}, 1, {}, "HTTP/1.1 302 Internal Server Error", 2},         // no redirect taken
    };
    for (const Case &c : cases) {
        ScriptedServer server;
        server.script = c.script;
        const RunResult r = RunUpload(server.Base(), c.jobs);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(server.requests.size(), c.requests);
        EXPECT_EQ(server.requests.value(0), "/scores/submit.asp?E=a&PK=1");
    }
}

TEST(ScoreUpload, RefusedAndSilentServicesFailTwiceThenStop)
{
    const quint16 closedPort = LoopbackServer::RefusingPort();
    RunResult r = RunUpload(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort), 2);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.accepted.empty());
    EXPECT_EQ(r.error, "Error: 1");   // connection refused
    EXPECT_EQ(r.progress, QList<int>{1});

    ScriptedServer silent;
    silent.script = {LoopbackServer::Hang, LoopbackServer::Hang};
    r = RunUpload(silent.Base(), 2, 200);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.accepted.empty());
    EXPECT_EQ(r.error, QStringLiteral("Error: %1").arg(HttpTransfer::TimedOut));
    EXPECT_EQ(silent.requests.size(), 2);
}

// Only a whole 200 answer marks a play. A body that never ends or is far too long is
// dropped past a small cap (so memory stays bounded) and the play is not marked; an answer
// cut short after its status line, by the service or by the timeout, is a failure too.
TEST(ScoreUpload, OnlyAWholeAnswerCounts)
{
    struct Case {
        int answer;
        int error;
    };
    const Case cases[] = {
        {LoopbackServer::Endless, HttpTransfer::AnswerTooLong},
        {LoopbackServer::Huge, HttpTransfer::AnswerTooLong},
        {LoopbackServer::StatusThenHang, HttpTransfer::TimedOut},
        {LoopbackServer::StatusThenClose, 2 /* remote host closed */},
        // A 200 whose head is far too long is not taken as the service's answer.
        {LoopbackServer::LongHeaderLine, HttpTransfer::HeadersTooLong},
        {LoopbackServer::ManyHeaderLines, HttpTransfer::HeadersTooLong},
        {LoopbackServer::LongStatusLine, HttpTransfer::HeadersTooLong},
    };
    for (const Case &c : cases) {
        ScriptedServer server;
        server.script = {c.answer, c.answer};
        // Long enough for the hostile heads to be cut off at their bound, not by the clock.
        const RunResult r = RunUpload(server.Base(), 1, c.error == HttpTransfer::TimedOut ? 1000 : 5000);
        ASSERT_TRUE(r.finished) << c.answer;
        EXPECT_TRUE(r.accepted.empty()) << c.answer;
        EXPECT_EQ(r.error, QStringLiteral("Error: %1").arg(c.error)) << c.answer;
        EXPECT_EQ(server.requests.size(), 2) << c.answer;
    }
}

TEST(ScoreUpload, CancelStopsBeforeTheNextPlayWithoutASignal)
{
    ScriptedServer server;
    server.script = {LoopbackServer::Hang};
    std::vector<int> accepted;
    UploadRun run(server.Base());
    QSignalSpy finished(&run, &UploadRun::Finished);
    QSignalSpy progress(&run, &UploadRun::Progress);
    run.Start(Jobs(2, accepted));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 5000));
    run.Cancel();
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(progress.count(), 1);
    EXPECT_TRUE(accepted.empty());
    EXPECT_FALSE(run.Running());
}

TEST(ScoreUpload, QueryCarriesEveryValueEncoded)
{
    PlayValues v;
    v.email = "jo+mail@example.org";
    v.playerKey = 7;
    v.playerName = "Ann & Bo = Ça";
    v.gameName = "Number Run";
    v.score = 80;
    v.points = 612;
    v.timestamp = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
    v.seconds = 95;
    v.award = true;
    v.level = 3;
    v.mode = 1;
    v.workout = 12;
    v.workoutDate = QDate(2026, 3, 4);
    EXPECT_EQ(PlayQuery(v, "/"),
              "E=jo%2Bmail%40example.org&PK=7&PN=Ann%20%26%20Bo%20%3D%20%C3%87a&GN=Number%20Run&SC=80&PT=612"
              "&TS=05-03-2026&TM=95&AW=1&LV=3&MO=1&WO=12&WT=04%2F03%2F2026");
    v.workout = 0;   // practice: no workout date
    v.mode = 3;
    v.award = false;
    EXPECT_TRUE(PlayQuery(v, "/").endsWith("&AW=0&LV=3&MO=3&WO=0&WT="));
    v.workout = 5;   // a workout the player's list does not hold
    v.workoutDate = QDate();
    EXPECT_TRUE(PlayQuery(v, ".").endsWith("&WO=5&WT="));
}

TEST(ScoreUpload, NameWithSpaceAmpersandAndEqualsReachesTheServiceWhole)
{
    ScriptedServer server;
    PlayValues v;
    v.playerName = "Ann & Bo=1";
    std::vector<int> accepted;
    UploadRun run(server.Base());
    QSignalSpy finished(&run, &UploadRun::Finished);
    run.Start({{PlayQuery(v, "/"), [&] { accepted.push_back(1); }}});
    ASSERT_TRUE(finished.wait(5000));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].contains("&PN=Ann%20%26%20Bo%3D1&GN=&")) << server.requests[0].toStdString();
    EXPECT_EQ(accepted.size(), 1u);
}

TEST(ScoreUpload, SubmitAddressNeedsAWebBase)
{
    struct Case { const char *base, *want; };
    const Case cases[] = {
        {"http://scores.example/", "http://scores.example/submit.asp?E=1"},
        {"https://scores.example/k", "https://scores.example/k/submit.asp?E=1"},
        {"", ""}, {"scores.example", ""}, {"ftp://scores.example/", ""}, {"http:///x", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SubmitUrl(c.base, "E=1").toString(QUrl::FullyEncoded), QString(c.want)) << c.base;

    // A base that is no web address fails as a bad address does: the transfer's error, after
    // two tries, and nothing taken.
    for (const char *base : {"not an address", ""}) {
        SCOPED_TRACE(base);
        const RunResult r = RunUpload(base, 2);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.error, "Error: 301");
        EXPECT_TRUE(r.accepted.empty());
        EXPECT_EQ(r.progress, QList<int>{1});
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
