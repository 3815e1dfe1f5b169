// The upload dialog against a real HTTP server on the loopback address.
#include "PagesFixture.h"

#include "pages/PageLinks.h"
#include "pages/frmUpload.h"

#include "LoopbackServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <deque>

namespace {

// The score service the settings name.
struct Service : LoopbackServer {
    QString Address() const { return Url(QStringLiteral("/kelvara")); }
};

class UploadTest : public PagesTest {
protected:
    Service m_service;
    QStringList m_messages;
    QStringList m_progress;
    QStringList m_logged;

    void SetUp() override
    {
        PagesTest::SetUp();
        WriteIni("Settings", "ScoreService", gSettingsFile, m_service.Address());
        auto numbers = Category("numbers", "Numbers");
        Game(1, "Number Run", numbers->Key());
    }
    std::unique_ptr<frmUpload> Dialog(const QString &email)
    {
        auto dialog = std::make_unique<frmUpload>();
        dialog->SetMessageSink([this](const QString &text, int) { m_messages << text; });
        // Long enough that a loaded machine never times out an answer the service gives;
        // the cases of a service that never answers shorten it.
        dialog->SetTimeout(5000);
        dialog->EmailBox()->setText(email);
        return dialog;
    }
    // Presses Upload and waits, bounded, for the run's end, noting each progress text.
    void Run(frmUpload &dialog)
    {
        QSignalSpy ended(&dialog, &frmUpload::RunEnded);
        QObject::connect(&dialog, &frmUpload::ProgressShown, [&] {
            if (dialog.Uploading())
                m_progress << dialog.ProgressLabel()->text();
        });
        dialog.PressUpload();
        if (!m_messages.isEmpty() && ended.isEmpty() && !dialog.Uploading())
            return;   // stopped before sending
        ASSERT_TRUE(ended.count() > 0 || ended.wait(10000));
    }
    std::vector<bool> Uploaded()
    {
        std::vector<bool> flags;
        auto rs = OpenRecordset("select GamePlayedUploaded as u from GamePlayed order by GamePlayedKey");
        for (; !rs->AtEnd(); rs->MoveNext())
            flags.push_back(rs->Value("u").toInt() != 0);
        return flags;
    }
};

} // namespace

TEST_F(UploadTest, EveryPendingPlayOfEveryPlayerIsSentAndMarked)
{
    auto ann = Player("Ann & Bo=1");
    auto cy = Player("Cy");
    Workout(*ann, QDate(2026, 3, 4), {{1, 612}});
    m_now = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
    colGamePlayed practice;
    practice.Add(cy->Key(), 1, 70, 95, 0, ModePractice, 2, 1);

    auto dialog = Dialog("jo+mail@example.org");
    Run(*dialog);
    EXPECT_EQ(m_messages, QStringList{"All games uploaded."});
    EXPECT_EQ(m_progress, (QStringList{"Uploading game 1 of 2", "Uploading game 2 of 2"}));
    EXPECT_EQ(Uploaded(), (std::vector<bool>{true, true}));
    ASSERT_EQ(m_service.requests.size(), 2);
    EXPECT_EQ(m_service.requests[0],
              QString("/kelvara/submit.asp?E=jo%2Bmail%40example.org&PK=%1&PN=Ann%20%26%20Bo%3D1&GN=Number%20Run"
                      "&SC=80&PT=612&TS=04-03-2026&TM=30&AW=0&LV=1&MO=1&WO=1&WT=04%2F03%2F2026")
                  .arg(ann->Key()));
    EXPECT_TRUE(m_service.requests[1].endsWith("&TS=05-03-2026&TM=95&AW=1&LV=2&MO=3&WO=0&WT="));
    EXPECT_EQ(Setting("Email").toString(), "jo+mail@example.org");
    EXPECT_FALSE(dialog->Uploading());

    // Everything sent: nothing more to do, and the address is still saved.
    m_messages.clear();
    dialog->EmailBox()->setText("new@example.org");
    dialog->PressUpload();
    EXPECT_EQ(m_messages, QStringList{"No games to upload."});
    EXPECT_EQ(Setting("Email").toString(), "new@example.org");
}

TEST_F(UploadTest, FailuresStopTheRunAndLeaveLaterPlaysPending)
{
    struct Case {
        std::deque<int> script;
        QString error;
        std::vector<bool> uploaded;
    };
    const Case cases[] = {
        {{500, 500}, "The score service answered with an error code: HTTP/1.1 500 Internal Server Error", {false, false}},
        {{500, 200, 500, 500}, "The score service answered with an error code: HTTP/1.1 500 Internal Server Error",
         {true, false}},
        // the service never answers
        {{LoopbackServer::Hang, LoopbackServer::Hang}, "The score service did not answer in time. (Error: 4)", {false, false}},
    };
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    Workout(*ann, QDate(2026, 3, 5), {{1, 110}});
    for (const Case &c : cases) {
        Sql("update GamePlayed set GamePlayedUploaded = 0");
        m_service.script = c.script;
        m_messages.clear();
        auto dialog = Dialog("a@example.org");
        if (c.script.front() == LoopbackServer::Hang)
            dialog->SetTimeout(300);
        Run(*dialog);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_EQ(m_messages[0], "Error uploading:\n" + c.error +
                                   "\nFor help on this error visit " + PageLinks::SupportAddress());
        // The help is the vendor's, not on the service that could not be reached.
        EXPECT_FALSE(m_messages[0].contains(m_service.Url("/")));
        EXPECT_EQ(Uploaded(), c.uploaded);
        EXPECT_FALSE(dialog->Uploading());
    }
}

TEST_F(UploadTest, WhatStopsARunBeforeItStarts)
{
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    auto dialog = Dialog("");
    dialog->PressUpload();
    EXPECT_EQ(m_messages, QStringList{"Please enter your email address"});
    EXPECT_FALSE(Setting("Email").isValid());

    m_messages.clear();
    WriteIni("Settings", "ScoreService", gSettingsFile, "");
    dialog->EmailBox()->setText("a@example.org");
    dialog->PressUpload();
    ASSERT_EQ(m_messages.size(), 1);
    // Spoken to the user, not of the settings file's keys.
    EXPECT_TRUE(m_messages[0].startsWith("Scores cannot be uploaded yet")) << m_messages[0].toStdString();
    EXPECT_FALSE(m_messages[0].contains("ScoreService") || m_messages[0].contains("Settings"))
        << m_messages[0].toStdString();
    EXPECT_TRUE(m_service.requests.isEmpty());
    EXPECT_EQ(Uploaded(), std::vector<bool>{false});
}

TEST_F(UploadTest, PlaysOfThisRunCountAndTheAddressStaysOutOfTheLog)
{
    static QStringList *log = nullptr;
    QStringList lines;
    log = &lines;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (log)
            *log << m;
    });
    auto ann = Player("Ann");
    ann->GamesPlayed();   // the player's plays as they were before the next one
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    m_service.script = {500, 500};
    auto dialog = Dialog("secret@example.org");
    Run(*dialog);
    qInstallMessageHandler(previous);
    log = nullptr;
    EXPECT_EQ(m_service.requests.size(), 2);
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains("secret")) << line.toStdString();
}

TEST_F(UploadTest, ClosingDuringARunStopsItSilently)
{
    auto ann = Player("Ann");
    Workout(*ann, QDate(2026, 3, 4), {{1, 100}});
    Workout(*ann, QDate(2026, 3, 5), {{1, 110}});
    m_service.script = {LoopbackServer::Hang};
    auto dialog = Dialog("a@example.org");
    dialog->PressUpload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_service.requests.size() == 1; }, 5000));
    EXPECT_TRUE(dialog->Uploading());
    dialog->PressClose();
    dialog.reset();
    QTest::qWait(50);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(m_service.requests.size(), 1);
    EXPECT_EQ(Uploaded(), (std::vector<bool>{false, false}));
}

// A transfer's error code and an answer that is no HTTP answer, in words; other texts as they are.
TEST(UploadErrorWords, CodesAndStatusLinesInWords)
{
    const std::pair<QString, QString> cases[] = {
        {"Error: 1", "Could not connect to the score service. Check that this computer is online. (Error: 1)"},
        {"Error: 3", "Could not connect to the score service. Check that this computer is online. (Error: 3)"},
        // Connected, then cut short or reset: not a matter of being online.
        {"Error: 2", "The score service broke off its answer before it was complete. The games not yet sent "
                     "are kept; try again later. (Error: 2)"},
        {"Error: 4", "The score service did not answer in time. (Error: 4)"},
        {"Error: 1001", "The score service's answer began with more header text than any service sends; it was "
                        "not taken. (Error: 1001)"},
        {"Error: 399", "The score service's answer could not be read. (Error: 399)"},
        {"Unknown error", "The score service's answer could not be read. (Unknown error)"},
        {"HTTP/1.0 404 Not Found", "The score service answered with an error code: HTTP/1.0 404 Not Found"},
        {"Disk full", "Disk full"},
    };
    for (const auto &[error, words] : cases)
        EXPECT_EQ(DescribeUploadError(error), words);
}
